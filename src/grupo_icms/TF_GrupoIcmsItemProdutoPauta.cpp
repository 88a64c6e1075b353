/*
 * Lets the user pick one product by code and checks it before the exclusion row is posted. The
 * code is typed in edtProduto or brought back by the search that the button or F3 opens, and both
 * ways end in edtProdutoChange, which shows the description. That lookup is only a help to the
 * user: the rules are enforced in Q_ItemProdutosPautaBeforePost, which looks the code up again and
 * writes the product's key. The row being edited belongs to Pagina's query, and each lookup is
 * limited to the group key that Pagina gives.
 */
#include "TF_GrupoIcmsItemProdutoPauta.h"

#include "ItemGrupoIcmsRegistro.h"
#include "PaginaProdutosPauta.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/CamposCodificados.h"
#include "framework/PesquisaCampos.h"
#include "framework/PesquisaGlobal.h"
#include "ui/Commands.h"
#include "ui/ControlEvents.h"
#include "ui/DBEdit.h"
#include "ui/Dialogs.h"
#include "ui/Exige.h"
#include "ui/FieldTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace orbex::grupo_icms {
namespace {

using ui::FieldKind;

const QString kTitulo = QStringLiteral(".:: Advertência ::.");

// The products of the item's group, by description; the group key is bound.
const QString kPesquisaProduto = QStringLiteral(
    "SELECT /*PRG# 8373*/ Descricao \"Descrição\", Codigo_Produto \"Código\" FROM ORBEX_VEN.Produto P WHERE "
    "SEQUENCIAL_GRUPO_ICMS = :sequencial_grupo_icms ORDER BY P.DESCRICAO");

// The group is part of the condition, so a code that exists only in another group gives no row,
// just like an unknown code.
const QStringList SQL_ProdutoDoGrupo = {QStringLiteral(
    "select p.sequencial_produto, p.descricao from orbex_ven.produto p where p.sequencial_grupo_icms = "
    ":sequencial_grupo_icms and p.codigo_produto = :codigo_produto")};

// Finds another exclusion of the same product in the same item. The row being posted must not
// count as its own duplicate: with id 7, row 7 is left out and row 9 is found. A new row has a
// Null id, and comparing with Null would never be true, so nvl turns it into -1 and the stored
// rows with other ids are compared.
const QStringList SQL_ProdutoJaExcluido = {QStringLiteral(
    "select 1 from orbex_ven.item_grupo_icms_produto_pauta i where i.sequencial_item_grupo_icms = "
    ":sequencial_item_grupo_icms and i.sequencial_produto = :sequencial_produto and "
    "i.id_item_grupo_icms_prod_pauta <> nvl(:id_item_grupo_icms_prod_pauta, -1)")};

// Binds a number that may be Null: the 0 sets the parameter's type before the real value replaces
// it.
void numero(db::Query& q, const char* nome, const db::Value& v)
{
    db::Param& p = q.paramByName(QString::fromLatin1(nome));
    p.setAsFloat(0);
    p.setValue(v);
}

}  // namespace

TF_GrupoIcmsItemProdutoPauta::TF_GrupoIcmsItemProdutoPauta(QWidget* owner, PaginaProdutosPauta* pagina)
    : TF_DetailGrid5(owner), Pagina(pagina)
{
    setObjectName(QStringLiteral("F_GrupoIcmsItemProdutoPauta"));
    setWindowTitle(QStringLiteral("Detalhes Produtos que não incide sobre a Pauta"));
    auto* painel = new QWidget(body());
    painel->setObjectName(QStringLiteral("Panel1"));
    bodyLayout()->addWidget(painel);
    ui::addFields(painel, pagina->DS_ItemProdutosPauta,
                  {{QStringLiteral("edtProduto"), QStringLiteral("Produto"), QStringLiteral("CODIGO_PRODUTO")},
                   {QStringLiteral("DBText1"), {}, QStringLiteral("DESCRICAO_PRODUTO"), FieldKind::Text}},
                  2);
    edtProduto = ui::exige<ui::DBEdit>(this, QStringLiteral("edtProduto"));
    btnProduto = new QToolButton(painel);
    btnProduto->setObjectName(QStringLiteral("btnProduto"));
    btnProduto->setText(QStringLiteral("..."));
    // The button takes no focus, so a click leaves the cursor where it was until btnProdutoClick
    // moves it.
    btnProduto->setFocusPolicy(Qt::NoFocus);
    if (auto* grade = qobject_cast<QGridLayout*>(painel->layout())) {
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        // The cell must be read before removeWidget, because afterwards the layout no longer knows
        // where edtProduto was. The edit and the button then share that cell.
        grade->getItemPosition(grade->indexOf(edtProduto), &linha, &coluna, &linhas, &colunas);
        auto* caixa = new QHBoxLayout;
        grade->removeWidget(edtProduto);
        caixa->addWidget(edtProduto);
        caixa->addWidget(btnProduto);
        grade->addLayout(caixa, linha, coluna);
    }
    ui::onClick(btnProduto, [this] { btnProdutoClick(); });
    ui::ControlEvents& eventos = ui::ControlEvents::of(edtProduto);
    eventos.onChange = [this] { edtProdutoChange(); };
    // Returning true marks F3 as handled. With a modifier such as Shift the key is left to the
    // normal handling.
    eventos.onKey = [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F3 || e->modifiers() != Qt::NoModifier) return false;
        btnProduto->click();
        return true;
    };
    FirstTabField = edtProduto;
    resize(520, 160);
}

void TF_GrupoIcmsItemProdutoPauta::edtProdutoChange()
{
    db::Query& q = *Pagina->Q_ItemProdutosPauta;
    const QString codigo = edtProduto->text();
    // An emptied code leaves the description as it is, and nothing is written unless the row is in
    // insert or edit mode.
    if (codigo.isEmpty() || !q.editing()) return;
    db::Query produto;
    produto.setSql(SQL_ProdutoDoGrupo);
    numero(produto, "sequencial_grupo_icms", Pagina->chaveGrupo());
    produto.paramByName(QStringLiteral("codigo_produto")).setAsString(codigo);
    produto.open();
    // A code that matches no product of the group gets a Null description, so a half-typed code
    // does not keep the text of an earlier match.
    AtribuiSeDiferente(q, QStringLiteral("DESCRICAO_PRODUTO"),
                       produto.isEmpty() ? db::Value() : produto.fieldByName(QStringLiteral("DESCRICAO")).value());
}

void TF_GrupoIcmsItemProdutoPauta::btnProdutoClick()
{
    if (edtProduto->isEnabled()) edtProduto->setFocus();
    framework::TF_PesquisaGlobal5* dialogo = framework::F_PesquisaGlobal5;
    // The search dialog is a shared global form that may not exist yet, so this is checked before
    // its query is touched.
    if (!dialogo) throw db::Error(QStringLiteral("Pesquisa não disponível."));
    dialogo->Query->close();
    dialogo->Query->setSql(kPesquisaProduto);
    // The group key is bound on the dialog's own query before Open, since the search text refers
    // to it.
    numero(*dialogo->Query, "sequencial_grupo_icms", Pagina->chaveGrupo());
    // Word search on the first column (the description), operator "contains", the code back.
    const QVariant valor = dialogo->Open(kPesquisaProduto, 2, 1, int(framework::OperadorPesquisa::Contendo),
                                         framework::pgWordSearch);
    db::Query& q = *Pagina->Q_ItemProdutosPauta;
    // A Null result means no product was chosen, and the row stays as it was.
    if (db::isNull(valor) || !q.editing()) return;
    q.fieldByName(QStringLiteral("CODIGO_PRODUTO")).setValue(valor);
    // The description is looked up here explicitly, after the code is in the field, because
    // edtProdutoChange reads the text of the edit.
    edtProdutoChange();
}

// Runs three checks in order: a code is given, it belongs to the group, and the item does not
// exclude it already. Each refusal throws, so a later step can rely on the earlier ones.
void TF_GrupoIcmsItemProdutoPauta::Q_ItemProdutosPautaBeforePost(db::Query& q)
{
    // Shows the message, puts the cursor back on the code when it can take it, and aborts the
    // post. It does not return to its caller.
    const auto recusa = [this](const QString& mensagem) {
        ui::showError(mensagem, kTitulo);
        if (edtProduto->isVisible() && edtProduto->isEnabled()) edtProduto->setFocus();
        throw db::Abort();
    };
    const QString codigo = q.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
    if (codigo.isEmpty()) recusa(QStringLiteral("Por favor informe um produto!"));
    db::Query produto;
    produto.setSql(SQL_ProdutoDoGrupo);
    numero(produto, "sequencial_grupo_icms", Pagina->chaveGrupo());
    produto.paramByName(QStringLiteral("codigo_produto")).setAsString(codigo);
    produto.open();
    if (produto.isEmpty()) recusa(QStringLiteral("O produto informado não pertence a este Grupo de Icms!"));
    const db::Value sequencial = produto.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value();
    db::Query repetido;
    repetido.setSql(SQL_ProdutoJaExcluido);
    numero(repetido, "sequencial_item_grupo_icms", q.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")).value());
    numero(repetido, "sequencial_produto", sequencial);
    numero(repetido, "id_item_grupo_icms_prod_pauta", q.fieldByName(QStringLiteral("ID_ITEM_GRUPO_ICMS_PROD_PAUTA")).value());
    repetido.open();
    if (!repetido.isEmpty())
        recusa(QStringLiteral("O produto informado já está entre os produtos que não incidem sobre a Pauta deste item!"));
    // The stored link is the product's key, not the typed code. It is set only after the checks,
    // so a refused row does not take the key of the rejected product.
    q.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(sequencial);
    AtribuiSeDiferente(q, QStringLiteral("DESCRICAO_PRODUTO"), produto.fieldByName(QStringLiteral("DESCRICAO")).value());
}

}  // namespace orbex::grupo_icms
