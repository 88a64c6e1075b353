#include "TF_Grupo_Icms_Item.h"

#include "ItemGrupoIcmsRegistro.h"
#include "TF_Grupo_Icms_Detalhe.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/ControlEvents.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/Dialogs.h"
#include "ui/FieldTable.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace orbex::grupo_icms {

TF_Grupo_Icms_Item* F_Grupo_Icms_Item = nullptr;

namespace {

using ui::FieldKind;

template <typename T>
T* exige(const QWidget* form, const QString& nome)
{
    auto* w = form->findChild<T*>(nome);
    if (!w) throw db::Error(QStringLiteral("Controle %1 não encontrado.").arg(nome));
    return w;
}

}  // namespace

TF_Grupo_Icms_Item::TF_Grupo_Icms_Item(QWidget* owner, TF_Grupo_Icms_Detalhe* grupo)
    : TF_DetailGrid2(owner), Grupo(grupo)
{
    setObjectName(QStringLiteral("F_Grupo_Icms_Item"));
    setWindowTitle(QStringLiteral("Item Grupo Icms "));
    criaCabecalho();
    criaAbaGeral();
    FirstTabField = DBEdit4;
    onShow = [this] { FormShow(); };
    resize(760, 666);
}

TF_Grupo_Icms_Item::~TF_Grupo_Icms_Item()
{
    if (F_Grupo_Icms_Item == this) F_Grupo_Icms_Item = nullptr;
}

db::Query& TF_Grupo_Icms_Item::item() const
{
    return *Grupo->Q_Item_Grupo_Icms;
}

void TF_Grupo_Icms_Item::criaCabecalho()
{
    auto* Panel3 = new QWidget(body());
    Panel3->setObjectName(QStringLiteral("Panel3"));
    bodyLayout()->addWidget(Panel3);
    ui::addFields(Panel3, Grupo->DS_Item_Grupo_Icms,
                  {{QStringLiteral("DBEdit4"), QStringLiteral("Destino"), QStringLiteral("DESTINO")},
                   {QStringLiteral("DBText4"), {}, QStringLiteral("DESCRICAO_DESTINO"), FieldKind::Text},
                   {QStringLiteral("DBEdit2"), QStringLiteral("Natureza Operação"), QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
                   {QStringLiteral("DBText2"), {}, QStringLiteral("NOME"), FieldKind::Text},
                   {QStringLiteral("DBEdit1"), QStringLiteral("Categoria Pedido"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")},
                   {QStringLiteral("DBText1"), {}, QStringLiteral("DESCRICAO_CATEGORIA"), FieldKind::Text},
                   {QStringLiteral("DBEdit3"), QStringLiteral("Situação Tributária"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")},
                   {QStringLiteral("DBText3"), {}, QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"), FieldKind::Text},
                   {QStringLiteral("DBEdit5"), QStringLiteral("Alíquota"), QStringLiteral("ALIQUOTA")}},
                  2);
    DBEdit4 = exige<ui::DBEdit>(this, QStringLiteral("DBEdit4"));
    DBEdit2 = exige<ui::DBEdit>(this, QStringLiteral("DBEdit2"));
    DBEdit1 = exige<ui::DBEdit>(this, QStringLiteral("DBEdit1"));
    DBEdit3 = exige<ui::DBEdit>(this, QStringLiteral("DBEdit3"));
    DBEdit5 = exige<ui::DBEdit>(this, QStringLiteral("DBEdit5"));
    ui::ControlEvents::of(DBEdit4).onExit = [this] { DBEdit4Exit(); };
    ui::ControlEvents::of(DBEdit2).onExit = [this] { DBEdit2Exit(); };
    ui::ControlEvents::of(DBEdit1).onExit = [this] { DBEdit1Exit(); };
    ui::ControlEvents::of(DBEdit3).onExit = [this] { DBEdit3Exit(); };
}

void TF_Grupo_Icms_Item::criaAbaGeral()
{
    PageControl1 = new QTabWidget(body());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    bodyLayout()->addWidget(PageControl1, 1);
    TabGeral = ui::addPage(PageControl1, QStringLiteral("TabGeral"), QStringLiteral("Geral"));
    ui::addFields(TabGeral, Grupo->DS_Item_Grupo_Icms,
                  {{QStringLiteral("DBEdit6"), QStringLiteral("Redução"), QStringLiteral("REDUCAO")},
                   {QStringLiteral("dbcheckDescontaIcmsIsento"), QStringLiteral("Descontar Valor ICMS Isento "),
                    QStringLiteral("DESCONTA_ICMS_ISENTO"), FieldKind::CheckBox, {}, {QStringLiteral("1"), QStringLiteral("0")}},
                   {QStringLiteral("DBEdit22"), QStringLiteral("Alíquota  de Desconto "),
                    QStringLiteral("ALIQUOTA_DESCONTO_ICMS_ISENTO")}},
                  2);
    DBEdit6 = exige<ui::DBEdit>(this, QStringLiteral("DBEdit6"));
    dbcheckDescontaIcmsIsento = exige<ui::DBCheckBox>(this, QStringLiteral("dbcheckDescontaIcmsIsento"));
    DBEdit22 = exige<ui::DBEdit>(this, QStringLiteral("DBEdit22"));
}

void TF_Grupo_Icms_Item::FormShow()
{
    TF_DetailGrid::FormShow();
    PageControl1->setCurrentWidget(TabGeral);
}

void TF_Grupo_Icms_Item::DBEdit4Exit()
{
    db::Query& r = item();
    const QString destino = r.fieldByName(QStringLiteral("DESTINO")).asString().trimmed();
    AtribuiSeDiferente(r, QStringLiteral("DESCRICAO_DESTINO"),
                       destino.isEmpty() ? db::Value()
                                         : host::BuscaValor(QStringLiteral("ORBEX_FIS.REGIAO_UF"), QStringLiteral("descricao"),
                                                            QStringLiteral("UPPER(TRIM(codigo_regiao_uf))"), {}, destino));
}

void TF_Grupo_Icms_Item::DBEdit2Exit()
{
    db::Query& r = item();
    const db::Value codigo = r.fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).value();
    AtribuiSeDiferente(r, QStringLiteral("NOME"),
                       db::isNull(codigo) ? db::Value()
                                          : host::BuscaValor(QStringLiteral("ORBEX_MAT.NATUREZA_OPERACAO"),
                                                             QStringLiteral("nome"),
                                                             QStringLiteral("codigo_natureza_operacao"), {}, codigo));
}

void TF_Grupo_Icms_Item::DBEdit1Exit()
{
    db::Query& r = item();
    const db::Value codigo = r.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).value();
    AtribuiSeDiferente(r, QStringLiteral("DESCRICAO_CATEGORIA"),
                       db::isNull(codigo) ? db::Value()
                                          : host::BuscaValor(QStringLiteral("ORBEX_VEN.CATEGORIA_PEDIDO"),
                                                             QStringLiteral("descricao"),
                                                             QStringLiteral("sequencial_categoria_pedido"),
                                                             QStringLiteral("ativa = 1"), codigo));
}

void TF_Grupo_Icms_Item::DBEdit3Exit()
{
    db::Query& r = item();
    const QString codigo = DBEdit3->text().trimmed();
    const db::Value descricao = codigo.isEmpty()
                                    ? db::Value()
                                    : host::BuscaValor(QStringLiteral("ORBEX_FIS.SITUACAO_TRIBUTARIA"),
                                                       QStringLiteral("descricao"),
                                                       QStringLiteral("codigo_situacao_tributaria"), {}, codigo);
    AtribuiSeDiferente(r, QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"), descricao);
    if (!codigo.isEmpty() && db::isNull(descricao)) {
        DBEdit3->setFocus();
        ui::showError(QStringLiteral("Situação Tributária do ICMS informada não encontrada!"));
        throw db::Abort();
    }
}

bool TF_Grupo_Icms_Item::descontaIcmsIsentoMarcado() const
{
    return dbcheckDescontaIcmsIsento->isEnabled() && dbcheckDescontaIcmsIsento->isChecked();
}

bool TF_Grupo_Icms_Item::podeFocar(const QString& controle) const
{
    auto* w = findChild<QWidget*>(controle);
    return w && w->isEnabled() && w->isVisible();
}

void TF_Grupo_Icms_Item::foca(const QString& controle)
{
    if (auto* w = findChild<QWidget*>(controle)) w->setFocus();
}

void TF_Grupo_Icms_Item::mostraAba(const QString& aba)
{
    if (auto* pagina = PageControl1->findChild<QWidget*>(aba); pagina && PageControl1->indexOf(pagina) >= 0)
        PageControl1->setCurrentWidget(pagina);
}

ContaContabilItem TF_Grupo_Icms_Item::verifica_conta_contabil(const db::Value& conta)
{
    // The account lookup of the presumed-credit retention.
    db::Query q;
    q.setSql(QStringList{QStringLiteral(
        "SELECT c.possui_centro_custo, (SELECT COUNT(1) FROM orbex_fis.conta_contabil_objeto_custo co WHERE "
        "co.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo, c.codigo_conta_contabil FROM "
        "orbex_fis.conta_contabil c WHERE c.conta = :conta AND ((c.codigo_empresa = :codigo_empresa) OR (codigo_empresa "
        "IN (SELECT e.codigo_empresa FROM orbex_fis.filial e WHERE e.codigo_empresa_filial = :codigo_empresa)))")});
    q.paramByName(QStringLiteral("conta")).setAsFloat(conta.toDouble());
    q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(host::EmpresaAtual());
    q.open();
    ContaContabilItem r;
    if (q.isEmpty()) return r;
    r.possui_centro_custo = q.field(0).asFloat();
    r.possui_objeto_custo = q.field(1).asFloat();
    r.codigo_conta_contabil = q.field(2).value();
    if (conta.toDouble() > 0)
        AtribuiSeDiferente(item(), QStringLiteral("CONTA_CONTABIL_RETENCAO"), r.codigo_conta_contabil);
    return r;
}

}  // namespace orbex::grupo_icms
