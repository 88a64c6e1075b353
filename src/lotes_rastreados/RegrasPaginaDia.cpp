// Rules of the lot editor's D.I.A. page: what entering the page and each document allow
// (open or closed GTA, the receipt's slaughter registrations, PERMITE_ALTERAR_DIA, the
// user's insert restriction), the grid's pop-up commands and the documents' total.
#include "TF_LotesRastreadosD7Detalhe.h"

#include "TF_LotesRastreadosD7.h"

#include "db/Field.h"
#include "ui/Commands.h"
#include "ui/DBGrid.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QScopeGuard>
#include <QToolButton>

namespace orbex::lotes_rastreados {

namespace {

const QString SQL_DiaRegistradoAbate = QStringLiteral(
    "select 1 from orbex_pec.registro_abate r, orbex_pec.dia d where r.id_dia = d.id_dia and d.id_dia = :id_dia");

}  // namespace

// The buttons and the grid's pop-up commands run the same handlers; a command whose button
// is disabled does nothing.
void TF_LotesRastreadosD7Detalhe::ligaComandosDia()
{
    DTVDia->setMenu(PopupMenu2);
    const auto liga = [this](QToolButton* botao, QAction* comando, void (TF_LotesRastreadosD7Detalhe::*handler)()) {
        ui::onClick(botao, [this, handler] { (this->*handler)(); });
        connect(comando, &QAction::triggered, this, [botao] {
            if (botao->isEnabled()) botao->click();
        });
    };
    liga(B_Adiciona, Adiciona1, &TF_LotesRastreadosD7Detalhe::B_AdicionaClick);
    liga(B_AlteraDIA, Modifica1, &TF_LotesRastreadosD7Detalhe::B_AlteraDIAClick);
    liga(B_Exclui, Exclui1, &TF_LotesRastreadosD7Detalhe::B_ExcluiClick);
    ui::onClick(b_tranferir, [this] { b_tranferirClick(); });

    lblTotalDia = new QLabel(TabSheet2);
    lblTotalDia->setObjectName(QStringLiteral("lblTotalDia"));
    TabSheet2->layout()->addWidget(lblTotalDia);
    const auto total = [this] { mostraTotalDia(); };
    ui::DataSetModel* modelo = DTVDia->dataModel();
    connect(modelo, &QAbstractItemModel::modelReset, this, total);
    connect(modelo, &QAbstractItemModel::rowsInserted, this, total);
    connect(modelo, &QAbstractItemModel::rowsRemoved, this, total);
    connect(modelo, &ui::DataSetModel::layoutReset, this, total);
    Q_Dia->afterScroll = [this](db::Query&) { regraDocumentoDia(true); };
    travaColunasDia();
}

void TF_LotesRastreadosD7Detalhe::mostraTotalDia()
{
    const int n = Q_Dia->active() ? Q_Dia->recordCount() : 0;
    lblTotalDia->setText(QStringLiteral("Total : ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n));
}

// Entering the D.I.A. page.
void TF_LotesRastreadosD7Detalhe::entraPaginaDia()
{
    entrandoNaPaginaDia = true;
    registroNaEntrada.reset();
    const auto fim = qScopeGuard([this] {
        entrandoNaPaginaDia = false;
        registroNaEntrada.reset();
    });
    // The documents and the receipt's slaughter registrations travel together; the
    // documents' scroll rule runs first, as when they opened alone.
    preparaDia();
    Q_Rastreabilidade->close();
    Q_Rastreabilidade->paramByName(QStringLiteral("ID_RECEBIMENTO_GADO"))
        .setAsFloat(gta().fieldByName(QStringLiteral("ID_RECEBIMENTO_GADO")).asFloat());
    db::Query::openTogether({Q_Dia, Q_Rastreabilidade});
    const bool aberta = !fechada();
    B_Adiciona->setEnabled(aberta && !NO_Insert);
    diaBloqueado = !aberta;
    const bool abatendo = !Q_Rastreabilidade->isEmpty();
    Q_Rastreabilidade->close();
    if (abatendo) {
        const bool permite =
            Lista->Q_Parametros->active() &&
            Lista->Q_Parametros->fieldByName(QStringLiteral("PERMITE_ALTERAR_DIA")).asFloat() == 1;
        diaBloqueado = !permite || !aberta;
        B_Adiciona->setEnabled(!diaBloqueado && !NO_Insert);
        for (QToolButton* b : {B_Exclui, B_AlteraDIA}) b->setEnabled(!diaBloqueado);
    }
    Adiciona1->setEnabled(B_Adiciona->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Modifica1->setEnabled(B_AlteraDIA->isEnabled());
    travaColunasDia();
    regraDocumentoDia(false);
    mostraTotalDia();
}

bool TF_LotesRastreadosD7Detalhe::diaRegistradoNoAbate(const db::Value& idDia)
{
    const double id = db::isNull(idDia) ? 0 : idDia.toDouble();
    if (entrandoNaPaginaDia && registroNaEntrada && !db::isNull(idDia) && registroNaEntrada->first == id)
        return registroNaEntrada->second;
    db::Query q;
    q.setSql(SQL_DiaRegistradoAbate);
    q.paramByName(QStringLiteral("id_dia")).setValue(idDia);
    q.open();
    const bool registrado = !q.isEmpty();
    if (entrandoNaPaginaDia && !db::isNull(idDia)) registroNaEntrada = std::make_pair(id, registrado);
    return registrado;
}

// Only "Desclassificado" and "Código" can be edited in the grid, and only on an unlocked page.
void TF_LotesRastreadosD7Detalhe::travaColunasDia()
{
    // The marks are kept beside the data and stay tickable.
    for (const ui::GridColumn& c : DTVDia->columns()) DTVDia->dataModel()->setColumnReadOnly(c.field, true);
    for (const char* coluna : {"DESCLASSIFICADO", "CODIGO"})
        DTVDia->dataModel()->setColumnReadOnly(QLatin1String(coluna), diaBloqueado);
}

// The rule of the current document: one registered at slaughter cannot be changed, deleted
// or disqualified; on an open, unlocked page the others can, and "Código" only when the
// document is disqualified.
void TF_LotesRastreadosD7Detalhe::regraDocumentoDia(bool rolagem)
{
    if (vDesabilitaScroll || !Q_Dia->active() || Q_Dia->isEmpty()) return;
    if (Q_Dia->state() != db::DataSetState::Browse) return;
    const bool registrado = diaRegistradoNoAbate(Q_Dia->fieldByName(QStringLiteral("ID_DIA")).value());
    ui::DataSetModel& colunas = *DTVDia->dataModel();
    const auto permite = [&](bool pode) {
        for (QToolButton* b : {B_Exclui, B_AlteraDIA}) b->setEnabled(pode);
        Exclui1->setEnabled(pode);
        if (rolagem) Modifica1->setEnabled(pode);
    };
    if (registrado) {
        colunas.setColumnReadOnly(QStringLiteral("DESCLASSIFICADO"), true);
        colunas.setColumnReadOnly(QStringLiteral("CODIGO"), true);
        permite(false);
        return;
    }
    if (fechada() || diaBloqueado) return;
    colunas.setColumnReadOnly(QStringLiteral("DESCLASSIFICADO"), false);
    permite(true);
    colunas.setColumnReadOnly(QStringLiteral("CODIGO"),
                              Q_Dia->fieldByName(QStringLiteral("DESCLASSIFICADO")).asFloat() != 1);
}

}  // namespace orbex::lotes_rastreados
