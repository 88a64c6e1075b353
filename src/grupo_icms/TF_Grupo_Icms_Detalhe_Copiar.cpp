/*
 * Shows a source item beside five editable target fields and writes a new item that takes those
 * values and copies its remaining columns from the stored source. Showing the dialog loads the
 * target from the group editor's current item, and leaving a coded field or picking a value in its
 * search refreshes the description beside it. The copy button tests category, nature of operation
 * and duplicate key, in that order, before anything is written. The insert then passes the item's
 * before-post checks, with a small adapter answering for the item editor, and the group's list is
 * reopened on the source item whether or not it succeeded.
 */
#include "TF_Grupo_Icms_Detalhe_Copiar.h"

#include "ChaveItemGrupoIcms.h"
#include "ContaContabilRetencao.h"
#include "ItemGrupoIcmsRegistro.h"
#include "TF_Grupo_Icms_Detalhe.h"
#include "ValidacaoItemGrupoIcms.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "framework/PesquisaGlobal.h"
#include "framework/TNumEdit.h"
#include "host/Rotinas.h"
#include "ui/Commands.h"
#include "ui/ControlEvents.h"
#include "ui/Dialogs.h"
#include "ui/FieldTable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace orbex::grupo_icms {
namespace {

using ui::FieldKind;

// Key column of the item. It locates the source row after the list is reopened, and it is the one
// column the copy loop must not carry over.
const QString kChaveItem = QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS");

// The four searches put the description first and the code second, because the search buttons ask
// the shared dialog for result column 2. Swapping the columns would write a description into the
// code field.
const QString kPesquisaDestino =
    QStringLiteral("Select descricao \"Descrição\", codigo_regiao_uf \"Região UF\" from orbex_fis.regiao_uf");
const QString kPesquisaCategoria = QStringLiteral(
    "Select descricao \"Descrição\", sequencial_categoria_pedido \"Categoria Pedido\" from orbex_ven.categoria_pedido "
    "where ativa = 1");
const QString kPesquisaNatureza = QStringLiteral(
    "Select nome \"Descrição\", codigo_natureza_operacao \"Natureza Operação\" from orbex_mat.natureza_operacao");
const QString kPesquisaSituacao = QStringLiteral(
    "Select descricao \"Descrição\", codigo_situacao_tributaria \"Situação Tributária\" from "
    "orbex_fis.situacao_tributaria");

const QString kItemExiste = QStringLiteral("Item Grupo ICMS já existe! Por favor, verifique!");
const QString kNaturezaInvalida = QStringLiteral(
    "Natureza Operação inválida! Informe o código numérico da natureza de operação, por exemplo 5102 ou 5.102.");

// The stored source item with every column and description, ready to take a new row that
// the item's insert statement writes.
const QStringList kItemGravado = {QStringLiteral(
    "select * from orbex_ven.v_item_grupo_icms where sequencial_item_grupo_icms = :sequencial_item_grupo_icms")};

// Letters upper-cased as they are typed; `ponto` also turns a typed "." into ",".
void maiusculas(QLineEdit* edit, bool ponto)
{
    // textEdited fires for typing but not for setText, so the setText below does not call this
    // handler again. For the same reason, text loaded by FormShow or picked in a search is left as
    // it came.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, ponto](const QString& texto) {
        QString novo = texto.toUpper();
        if (ponto) novo.replace(QLatin1Char('.'), QLatin1Char(','));
        // Text that needs no change is left alone, because setText would move the cursor and drop
        // the undo history.
        if (novo == texto) return;
        // setText moves the cursor to the end, so its place is kept and restored; otherwise typing
        // in the middle of a code would jump to the end after one letter.
        const int cursor = edit->cursorPosition();
        edit->setText(novo);
        edit->setCursorPosition(cursor);
    });
}

// Thin wrapper that lets callers pass table and column names as plain literals. In this file the
// category lookups pass "ativa = 1" as the condition and the others leave it empty.
db::Value busca(const char* tabela, const char* coluna, const char* chave, const QString& condicao, const db::Value& valor)
{
    return host::BuscaValor(QString::fromLatin1(tabela), QString::fromLatin1(coluna), QString::fromLatin1(chave),
                            condicao, valor);
}

// The item checks read the dialog: the key fields take the focus of the item editor's
// header, and the exempt-ICMS box counts as the item editor would enable it for the new
// tax situation.
class EditorDaCopia : public EditorDoItem {
public:
    // Both references are borrowed, so the adapter must not outlive the dialog or the query.
    // insereCopia keeps it as a local beside the query it checks.
    EditorDaCopia(TF_Grupo_Icms_Detalhe_Copiar& dialogo, db::Query& novo) : d_(dialogo), novo_(novo) {}

    // Answers from the new row rather than from a check box, since the dialog has none. The flag
    // must be 1 and the tax situation must allow the discount: tributação 1 with redução 3 counts,
    // tributação 1 with redução 1 does not, and a code that is not in the table counts as not
    // ticked.
    bool descontaIcmsIsentoMarcado() const override
    {
        if (novo_.fieldByName(QStringLiteral("DESCONTA_ICMS_ISENTO")).asFloat() != 1) return false;
        db::Query q;
        q.setSql({QStringLiteral("select codigo_tipo_reducao, codigo_tipo_tributacao from orbex_fis.situacao_tributaria "
                                 "where codigo_situacao_tributaria = :cst")});
        // The code is read from the new row, where insereCopia has already replaced the source's
        // tax situation, so the answer follows the target.
        q.paramByName(QStringLiteral("cst")).setAsString(novo_.fieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).asString());
        q.open();
        if (q.isEmpty()) return false;
        const double reducao = q.field(0).asFloat(), tributacao = q.field(1).asFloat();
        return tributacao == 2 || reducao == 2 || reducao == 3;
    }
    // A control name with no counterpart here gives false instead of an error, because the checks
    // may name item editor controls that this dialog does not have.
    bool podeFocar(const QString& controle) const override
    {
        QWidget* w = campo(controle);
        return w && w->isEnabled() && w->isVisible();
    }
    // Unlike podeFocar, this does not test whether the field is enabled or visible; it only
    // ignores names that campo cannot map.
    void foca(const QString& controle) override
    {
        if (QWidget* w = campo(controle)) w->setFocus();
    }
    // The dialog has no tabs, so a request to show one has nothing to do.
    void mostraAba(const QString&) override {}
    ContaContabilItem verifica_conta_contabil(const db::Value& conta) override
    {
        // The copy has no cost-object controls of its own.
        return VerificaContaContabilRetencao(novo_, conta, {});
    }

private:
    // Translates the item editor's control names to the fields here. The numbers do not match:
    // DBEdit4 is the destination, DBEdit1 the category, DBEdit2 the nature of operation, DBEdit3
    // the tax situation and DBEdit5 the rate.
    QWidget* campo(const QString& controle) const
    {
        if (controle == QLatin1String("DBEdit4")) return d_.Edit1;
        if (controle == QLatin1String("DBEdit1")) return d_.nEdit2;
        if (controle == QLatin1String("DBEdit2")) return d_.nEdit3;
        if (controle == QLatin1String("DBEdit3")) return d_.Edit2;
        if (controle == QLatin1String("DBEdit5")) return d_.nEdit5;
        return nullptr;
    }
    TF_Grupo_Icms_Detalhe_Copiar& d_;
    db::Query& novo_;
};

}  // namespace

// Besides the one-plus-three digit form, a plain run of one to nine digits is accepted as it
// stands, so "51" gives 51. A misplaced separator such as "51.02" matches neither pattern and
// gives nullopt. Callers must tell the empty value (no nature) from nullopt (unreadable text).
std::optional<db::Value> NaturezaOperacaoDigitada(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) return db::Value();
    // The separator may be a comma because the field turns a typed point into one. The two
    // captured groups are joined without it: "5,102" gives "5" and "102", hence 5102.
    static const QRegularExpression cfop(QStringLiteral("^(\\d)[.,]?(\\d{3})$"));
    // Nine digits at most, so the conversion to a number cannot overflow.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}$"));
    if (const QRegularExpressionMatch m = cfop.match(t); m.hasMatch())
        return db::Value((m.captured(1) + m.captured(2)).toLongLong());
    if (digitos.match(t).hasMatch()) return db::Value(t.toLongLong());
    return std::nullopt;
}

// Needs a group editor whose item data source already exists, because criaOrigem binds to it at
// once. The target fields are only created here; FormShow fills them when the dialog is shown.
TF_Grupo_Icms_Detalhe_Copiar::TF_Grupo_Icms_Detalhe_Copiar(QWidget* owner, TF_Grupo_Icms_Detalhe* grupo)
    : TF_Single_Form(owner), Grupo(grupo)
{
    setObjectName(QStringLiteral("F_Grupo_Icms_Detalhe_Copiar"));
    setWindowTitle(QStringLiteral("Copiar Item Grupo ICMS"));
    SpeedButton5 = addToolButton(QStringLiteral("SpeedButton5"), QStringLiteral("&Copiar"),
                                 QStringLiteral("Copia o item para o destino informado"));
    ui::onClick(SpeedButton5, [this] { SpeedButton5Click(); });
    criaOrigem();
    criaDestino();
    onShow = [this] { FormShow(); };
    resize(720, 440);
}

// The source side is bound to the group editor's own data source, so it shows the list's current
// row without holding a copy.
void TF_Grupo_Icms_Detalhe_Copiar::criaOrigem()
{
    QGroupBox* origem = ui::addGroup(body(), QStringLiteral("GroupBox1"), QStringLiteral("Origem"));
    ui::addFields(origem, Grupo->DS_Item_Grupo_Icms,
                  {{QStringLiteral("DBText1"), QStringLiteral("Grupo ICMS"), kChaveItem, FieldKind::Text},
                   {QStringLiteral("DBText2"), {}, {}, FieldKind::Text},
                   {QStringLiteral("DBText3"), QStringLiteral("Destino"), QStringLiteral("DESTINO"), FieldKind::Text},
                   {QStringLiteral("DBText4"), {}, QStringLiteral("DESCRICAO_DESTINO"), FieldKind::Text},
                   {QStringLiteral("DBText5"), QStringLiteral("Categoria Pedido"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                    FieldKind::Text},
                   {QStringLiteral("DBText6"), {}, QStringLiteral("DESCRICAO_CATEGORIA"), FieldKind::Text},
                   {QStringLiteral("DBText7"), QStringLiteral("Natureza Operação"), QStringLiteral("CODIGO_NATUREZA_OPERACAO"),
                    FieldKind::Text},
                   {QStringLiteral("DBText8"), {}, QStringLiteral("NOME"), FieldKind::Text},
                   {QStringLiteral("DBText9"), QStringLiteral("Situação Tributária"),
                    QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), FieldKind::Text},
                   {QStringLiteral("DBText10"), {}, QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"), FieldKind::Text},
                   {QStringLiteral("DBText11"), QStringLiteral("Alíquota"), QStringLiteral("ALIQUOTA"), FieldKind::Text},
                   {QStringLiteral("Label13"), QStringLiteral("%"), {}, FieldKind::Text}},
                  2);
}

void TF_Grupo_Icms_Detalhe_Copiar::criaDestino()
{
    QGroupBox* destino = ui::addGroup(body(), QStringLiteral("GroupBox2"), QStringLiteral("Destino"));
    auto* painel = new QWidget(destino);
    destino->layout()->addWidget(painel);
    auto* grade = new QGridLayout(painel);
    int linha = 0;
    // Places a caption in column 0 and its field in column 1 of the row `linha`. Search button and
    // description go to columns 2 and 3 of the same row, so `linha` may only advance once the
    // whole line is built.
    const auto rotulo = [&](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, destino);
        l->setBuddy(campo);
        grade->addWidget(l, linha, 0);
        grade->addWidget(campo, linha, 1);
    };
    const auto descricao = [&](const char* nome) {
        auto* l = new QLabel(destino);
        l->setObjectName(QString::fromLatin1(nome));
        l->setMinimumWidth(260);
        grade->addWidget(l, linha, 3);
        return l;
    };
    // One coded field per line: the button, F3 and a picked value all end in the exit step.
    struct Codificado {
        QWidget* edit;
        // Address of the dialog's button member, which is still null when the entry is written;
        // liga fills it after creating the button.
        QToolButton** botao;
        const char* nome;
        QString sql;
        std::function<void(const QVariant&)> escreve;
        // Run after `escreve`, because setting a field from code does not count as leaving it and
        // the description would otherwise stay that of the old code.
        std::function<void()> saida;
    };
    // Creates the search button of one coded field and wires it: open the search, write the picked
    // code, run the exit step.
    const auto liga = [&](const Codificado& c) {
        auto* b = new QToolButton(destino);
        b->setObjectName(QString::fromLatin1(c.nome));
        b->setText(QStringLiteral("..."));
        // Without this, a click on the button could take the focus from the field and run its exit
        // step before the search opens.
        b->setFocusPolicy(Qt::NoFocus);
        grade->addWidget(b, linha, 2);
        *c.botao = b;
        // The click handler outlives `c`, which is a temporary at each call, so the parts it needs
        // are copied out and captured by value.
        const QString sql = c.sql;
        const auto escreve = c.escreve;
        const auto saida = c.saida;
        QWidget* edit = c.edit;
        // Compares addresses, not buttons: it is true just for the entry that fills B_Categoria,
        // the one search that moves the focus to its field first.
        const bool focaAntes = c.botao == &B_Categoria;
        ui::onClick(b, [sql, escreve, saida, edit, focaAntes] {
            if (focaAntes) edit->setFocus();
            framework::TF_PesquisaGlobal* dialogo = framework::F_PesquisaGlobal;
            if (!dialogo) throw db::Error(QStringLiteral("Pesquisa não disponível."));
            // The search dialog is a shared global that may still hold another screen's query, so
            // it is closed and given its SQL and options again at each use.
            dialogo->Query->close();
            dialogo->Query->setSql(sql);
            dialogo->ResultField = 2;
            dialogo->WordSearch = false;
            const QVariant valor = dialogo->Open();
            // A null result means nothing was picked; the field and its description then stay as
            // they were.
            if (db::isNull(valor)) return;
            escreve(valor);
            saida();
        });
        return b;
    };
    // Makes a key handler that turns a plain F3 into a click on the button, so key and mouse share
    // one path. F3 with Shift, Ctrl or Alt is not handled and returns false.
    const auto f3 = [](QToolButton* b) {
        return [b](QKeyEvent* e) {
            if (e->key() != Qt::Key_F3 || e->modifiers() != Qt::NoModifier) return false;
            b->click();
            return true;
        };
    };

    Edit1 = new QLineEdit(destino);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    maiusculas(Edit1, false);
    rotulo(QStringLiteral("Destino"), Edit1);
    liga({Edit1, &B_Destino, "B_Destino", kPesquisaDestino, [this](const QVariant& v) { Edit1->setText(v.toString()); },
          [this] { Edit1Exit(); }});
    Label14 = descricao("Label14");
    ++linha;

    nEdit2 = new framework::TNumEdit(destino);
    nEdit2->setObjectName(QStringLiteral("nEdit2"));
    nEdit2->setDecimals(0);
    nEdit2->setShowSeparator(true);
    rotulo(QStringLiteral("Categoria Pedido"), nEdit2);
    liga({nEdit2, &B_Categoria, "B_Categoria", kPesquisaCategoria,
          [this](const QVariant& v) { nEdit2->setValue(v.toDouble()); }, [this] { nEdit2Exit(); }});
    Label15 = descricao("Label15");
    ++linha;

    nEdit3 = new QLineEdit(destino);
    nEdit3->setObjectName(QStringLiteral("nEdit3"));
    maiusculas(nEdit3, true);
    rotulo(QStringLiteral("Natureza Operação"), nEdit3);
    liga({nEdit3, &B_Natureza, "B_Natureza", kPesquisaNatureza, [this](const QVariant& v) { nEdit3->setText(v.toString()); },
          [this] { nEdit3Exit(); }});
    Label16 = descricao("Label16");
    ++linha;

    Edit2 = new QLineEdit(destino);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    rotulo(QStringLiteral("Situação Tributária"), Edit2);
    liga({Edit2, &B_Situacao, "B_Situacao", kPesquisaSituacao, [this](const QVariant& v) { Edit2->setText(v.toString()); },
          [this] { Edit2Exit(); }});
    Label17 = descricao("Label17");
    ++linha;

    // The rate has no search, so the percent sign takes the column the other lines use for their
    // button.
    nEdit5 = new framework::TNumEdit(destino);
    nEdit5->setObjectName(QStringLiteral("nEdit5"));
    nEdit5->setDecimals(2);
    nEdit5->setShowSeparator(true);
    rotulo(QStringLiteral("Alíquota"), nEdit5);
    grade->addWidget(new QLabel(QStringLiteral("%"), destino), linha, 2);

    for (QWidget* edit : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(nEdit3), static_cast<QWidget*>(Edit2)})
        edit->setFixedWidth(110);
    nEdit2->setFixedWidth(110);
    nEdit5->setFixedWidth(110);
    ui::ControlEvents::of(Edit1).onExit = [this] { Edit1Exit(); };
    ui::ControlEvents::of(nEdit3).onExit = [this] { nEdit3Exit(); };
    ui::ControlEvents::of(Edit2).onExit = [this] { Edit2Exit(); };
    // TNumEdit brings its own exit and key callbacks, while the plain line edits are hooked
    // through ControlEvents.
    nEdit2->OnExit = [this] { nEdit2Exit(); };
    // f3 captures the button pointer by value, so these lines must come after the liga calls that
    // set the members; earlier they would capture null.
    ui::ControlEvents::of(Edit1).onKey = f3(B_Destino);
    ui::ControlEvents::of(nEdit3).onKey = f3(B_Natureza);
    ui::ControlEvents::of(Edit2).onKey = f3(B_Situacao);
    nEdit2->OnKeyDown = f3(B_Categoria);
    setTabOrder(Edit1, nEdit2);
    setTabOrder(nEdit2, nEdit3);
    setTabOrder(nEdit3, Edit2);
    setTabOrder(Edit2, nEdit5);
}

// The descriptions are taken from the source row too, so opening the dialog runs no lookups.
void TF_Grupo_Icms_Detalhe_Copiar::FormShow()
{
    // The target starts as the source, so the user changes only what differs.
    db::Query& fonte = *Grupo->Q_Item_Grupo_Icms;
    const auto texto = [&fonte](const char* coluna) { return fonte.fieldByName(QString::fromLatin1(coluna)).asString(); };
    const auto numero = [&fonte](const char* coluna) { return fonte.fieldByName(QString::fromLatin1(coluna)).asFloat(); };
    Edit1->setText(texto("DESTINO"));
    Label14->setText(texto("DESCRICAO_DESTINO"));
    nEdit2->setValue(numero("SEQUENCIAL_CATEGORIA_PEDIDO"));
    Label15->setText(texto("DESCRICAO_CATEGORIA"));
    nEdit3->setText(texto("CODIGO_NATUREZA_OPERACAO"));
    Label16->setText(texto("NOME"));
    Edit2->setText(texto("CODIGO_SITUACAO_TRIBUTARIA"));
    Label17->setText(texto("DESCRICAO_SITUACAO_TRIBUTARIA"));
    nEdit5->setValue(numero("ALIQUOTA"));
    Edit1->setFocus();
}

void TF_Grupo_Icms_Detalhe_Copiar::Edit1Exit()
{
    Label14->setText(busca("orbex_fis.regiao_uf", "descricao", "codigo_regiao_uf", {}, Edit1->text()).toString());
}

// Zero stands for no category here and starts no lookup. Otherwise only an active category is
// matched, as in the search list.
void TF_Grupo_Icms_Detalhe_Copiar::nEdit2Exit()
{
    if (nEdit2->Value() == 0) return;
    Label15->setText(busca("orbex_ven.categoria_pedido", "descricao", "sequencial_categoria_pedido",
                           QStringLiteral(" ativa = 1 "), nEdit2->Value())
                         .toString());
}

void TF_Grupo_Icms_Detalhe_Copiar::nEdit3Exit()
{
    const QString t = nEdit3->text().trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) return;
    // A code that is no number has no description (the copy refuses it).
    const std::optional<db::Value> codigo = NaturezaOperacaoDigitada(t);
    Label16->setText(codigo ? busca("orbex_mat.natureza_operacao", "nome", "codigo_natureza_operacao", {}, *codigo).toString()
                            : QString());
}

void TF_Grupo_Icms_Detalhe_Copiar::Edit2Exit()
{
    Label17->setText(
        busca("orbex_fis.situacao_tributaria", "descricao", "codigo_situacao_tributaria", {}, Edit2->text()).toString());
}

// Runs the checks from cheap to costly and stops at the first refusal, with the dialog still open
// and the entries kept. Nothing is written before insereCopia.
void TF_Grupo_Icms_Detalhe_Copiar::SpeedButton5Click()
{
    // 1. The category.
    if (!host::CategoriaPedidoAtiva(nEdit2->Value())) {
        nEdit2->setFocus();
        return;
    }
    // Parsed once, and the same value serves the duplicate test and the insert, so "5.102" and
    // "5102" count as the same key.
    const std::optional<db::Value> natureza = NaturezaOperacaoDigitada(nEdit3->text());
    if (!natureza) {
        ui::showError(kNaturezaInvalida);
        nEdit3->setFocus();
        return;
    }
    // 2. The whole key of the rule, as the item save tests it.
    db::Query& fonte = *Grupo->Q_Item_Grupo_Icms;
    // A blank tax situation enters the key as a null value, not as an empty string.
    const db::Value situacao = Edit2->text().trimmed().isEmpty() ? db::Value() : db::Value(Edit2->text().trimmed());
    if (ExisteItemComMesmaChave({fonte.fieldByName(QStringLiteral("SEQUENCIAL_GRUPO_ICMS")).value(), db::Value(),
                                 Edit1->text(), nEdit2->Value(), *natureza, situacao})) {
        ui::showInformation(kItemExiste);
        return;
    }
    // 3 to 5.
    insereCopia(*natureza);
    // Reached only when the insert succeeded; an exception from insereCopia skips it and leaves
    // the dialog open for a correction.
    close();
}

// Builds the new row in a query of its own, so the group's list never holds a half-made copy. The
// stored row is read again because it must carry the full set of columns the insert statement
// writes.
void TF_Grupo_Icms_Detalhe_Copiar::insereCopia(const db::Value& natureza)
{
    db::Query& lista = *Grupo->Q_Item_Grupo_Icms;
    // Taken as a value before anything else, since the guard needs it after the list has been
    // closed.
    const db::Value origem = lista.fieldByName(kChaveItem).value();
    // Runs on every way out, exceptions included. On success the reopened list contains the new
    // item, yet the cursor returns to the source.
    const auto reabre = qScopeGuard([&lista, origem] {
        lista.close();
        lista.open();
        lista.locate(kChaveItem, origem);
    });

    db::UpdateSql upd;
    upd.insertSql = SQL_InsertItemGrupoIcms();
    db::Query novo;
    novo.setSql(kItemGravado);
    // The post stays in the cache, and applyUpdates sends it through the insert statement in
    // `upd`. That keeps the database write inside the transaction opened below.
    novo.setCachedUpdates(true);
    novo.setUpdateObject(&upd);
    novo.paramByName(QStringLiteral("sequencial_item_grupo_icms")).setAsFloat(origem.toDouble());
    novo.open();
    // An item that is not in the database, for example one deleted meanwhile, cannot be copied;
    // the error is raised before any row is appended.
    if (novo.isEmpty()) throw db::Error(QStringLiteral("Item de origem %1 não encontrado.").arg(origem.toString()));
    // The values must be read before append, which makes the new blank row the current one. Both
    // loops walk the same query, so index i means the same column in each.
    QList<db::Value> valores;
    for (int i = 0; i < novo.fieldCount(); ++i) valores << novo.field(i).value();
    novo.append();
    for (int i = 0; i < novo.fieldCount(); ++i)
        if (novo.field(i).fieldName().compare(kChaveItem, Qt::CaseInsensitive) != 0) novo.field(i).setValue(valores[i]);

    const auto campo = [&novo](const char* nome) -> db::Field& { return novo.fieldByName(QString::fromLatin1(nome)); };
    // The new row gets its own key from the sequence; the loop above skipped this column, so the
    // source's key never reaches the copy.
    campo("SEQUENCIAL_ITEM_GRUPO_ICMS").setValue(host::ProximoSequencial(QStringLiteral("orbex_ven.sq_item_grupo_icms")));
    // Normalized like the key expression of the lookup below, upper(trim(...)): " ms " is stored
    // as "MS" and finds its region.
    const QString destino = Edit1->text().trimmed().toUpper();
    const QString cst = Edit2->text().trimmed();
    campo("DESTINO").setAsString(destino);
    campo("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(nEdit2->Value());
    campo("CODIGO_NATUREZA_OPERACAO").setValue(natureza);
    campo("CODIGO_SITUACAO_TRIBUTARIA").setAsString(cst);
    campo("ALIQUOTA").setValue(nEdit5->Value());
    // The descriptions the item checks read follow the new codes.
    campo("DESCRICAO_DESTINO").setValue(busca("orbex_fis.regiao_uf", "descricao", "upper(trim(codigo_regiao_uf))", {}, destino));
    campo("DESCRICAO_CATEGORIA").setValue(busca("orbex_ven.categoria_pedido", "descricao", "sequencial_categoria_pedido",
                                                QStringLiteral("ativa = 1"), nEdit2->Value()));
    // Without a nature of operation the name is cleared, otherwise the source's name would stay
    // beside an empty code.
    campo("NOME").setValue(db::isNull(natureza) ? db::Value()
                                                : busca("orbex_mat.natureza_operacao", "nome", "codigo_natureza_operacao",
                                                        {}, natureza));
    campo("DESCRICAO_SITUACAO_TRIBUTARIA")
        .setValue(busca("orbex_fis.situacao_tributaria", "descricao", "codigo_situacao_tributaria", {}, cst));
    // The taxation type belongs to the tax situation, so it is looked up again; the value copied
    // from the source could contradict the new code.
    campo("CODIGO_TIPO_TRIBUTACAO")
        .setValue(busca("orbex_fis.situacao_tributaria", "codigo_tipo_tributacao", "codigo_situacao_tributaria", {}, cst));

    EditorDaCopia editor(*this, novo);
    const ConfiguracaoGrupoIcms config = Grupo->configuracao();
    // Must be set before post, which triggers it. The configuration is captured by value and the
    // editor by reference, which works because post is called while both are in scope.
    novo.beforePost = [&editor, config](db::Query& q) { Q_Item_Grupo_IcmsBeforePost(q, config, &editor); };
    db::Database* database = novo.database();
    if (!database) throw db::Error(QStringLiteral("Conexão Data_Base não encontrada."));
    // A transaction that is already open belongs to the caller, who then decides on commit or
    // rollback. Only one started here is ended here.
    const bool propria = !database->inTransaction();
    if (propria) database->startTransaction();
    try {
        novo.post();
        novo.applyUpdates();
        if (propria) database->commit();
    } catch (...) {
        // The second test covers a failure that has already ended the transaction. The rethrow
        // lets the caller keep the dialog open and the error be shown.
        if (propria && database->inTransaction()) database->rollback();
        throw;
    }
    // Comes after the database work; a failed insert has already left through the rethrow and
    // never gets here.
    novo.commitUpdates();
}

}  // namespace orbex::grupo_icms
