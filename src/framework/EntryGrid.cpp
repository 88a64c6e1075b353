/*
 * Runs a list window in two flavours, with toolbar, popup menu, printing, sorting by column title
 * and filtering of its query. The shared base builds the controls, and the show steps of each
 * flavour read the restrictions and open the query. Flavour 5 creates MainTable itself and keeps
 * its filter criteria as rows of Q_Criterio_Filtro2, copied to and from the dialog. Flavour 2
 * works on a query it does not create and remembers the starting statement, criteria, order and
 * extra condition as values, which filtra feeds to a new dialog before it rewrites and reopens the
 * query.
 */
#include "EntryGrid.h"

#include "ImprimeListagem.h"
#include "Restricoes.h"
#include "TF_FiltroGlobal.h"
#include "TF_FiltroGlobal2.h"
#include "TitleSort.h"
#include "db/Errors.h"
#include "ui/Commands.h"
#include "ui/DBGrid.h"
#include "ui/TranslationTable.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>

namespace orbex::framework {
namespace {

using ui::TextKind;

const QString kFiltroIndisponivel = QStringLiteral("Filtro não disponível nesta versão.");

std::vector<ui::TextRow> entryGrid5Texts()
{
    // One set of texts for a button and its menu item keeps the two captions alike. A null item,
    // as for B_Localiza, adds the button's row alone.
    const auto both = [](std::vector<ui::TextRow>& rows, const char* button, const char* item,
                         std::array<QString, 3> texts) {
        rows.push_back({TextKind::Caption, QString::fromLatin1(button), {}, texts});
        if (item) rows.push_back({TextKind::Caption, QString::fromLatin1(item), {}, texts});
    };
    std::vector<ui::TextRow> rows;
    both(rows, "B_Novo", "Novo1", {"&Novo", "&Nuevo", "&New"});
    both(rows, "B_Altera", "Altera1", {"&Altera", "&Edita", "&Edit"});
    both(rows, "B_Exclui", "Exclui1", {"&Exclui", "&Borra", "&Delete"});
    both(rows, "B_Localiza", nullptr, {"&Localiza", "En&contra", "&Find"});
    both(rows, "B_Filtro", "Filtro1", {"&Filtro", "&Filtro", "&Filter"});
    both(rows, "B_Print", "Imprime1", {"&Imprime", "&Imprime", "&Print"});
    both(rows, "B_Sair", "Sair1", {"&Sair", "&Salir", "E&xit"});
    rows.push_back({TextKind::NamedString, QStringLiteral("IDS_0"), {}, {"Listagem ", "Listado", "Report"}});
    // Both iterators must belong to one container, so this relies on dialogCaptionRows() returning
    // a reference to a shared list and not a fresh copy.
    rows.insert(rows.end(), ui::dialogCaptionRows().begin(), ui::dialogCaptionRows().end());
    return rows;
}

// The condition 1 = 0 yields no rows, yet the query still has its five columns. The padded blanks
// set the widths: operador holds 15 characters, and the longest operator word, MAIOR IGUAL, needs
// 11.
const QStringList kCriterioSql = {
    QStringLiteral("select  rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador, rpad(' ',40) valor1, "
                   "rpad(' ',40) valor2 from dual where 1 = 0")};

// A button the module made invisible keeps its state.
void enable(QToolButton* button, bool on)
{
    // isHidden tells that the button itself was hidden. isVisible would also be false while the
    // window is not on screen, and the state would then be skipped.
    if (!button->isHidden()) button->setEnabled(on);
}

}  // namespace

TF_EntryGrid::TF_EntryGrid(QWidget* owner, int flavour) : TF_Global_Form(owner, flavour)
{
    const bool five = flavour == 5;
    B_Novo = addToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = addToolButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                             QStringLiteral("Altera o registro corrente"));
    B_Exclui = addToolButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                             QStringLiteral("Exclui o registro corrente"));
    if (five) {
        B_Localiza = addToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                   QStringLiteral("Localiza um registro"));
        B_Pesquisa_Principal = addToolButton(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"), {});
        setToolButtonVisible(B_Pesquisa_Principal, false);
    }
    B_Filtro = addToolButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = addToolButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                            QStringLiteral("Imprime relatório de conferência"));
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           five ? QStringLiteral("Fechar a janela") : QStringLiteral("Fechar a tela"));
    ui::onClick(B_Novo, [this] { B_NovoClick(); });
    ui::onClick(B_Altera, [this] { B_AlteraClick(); });
    ui::onClick(B_Exclui, [this] { B_ExcluiClick(); });
    ui::onClick(B_Filtro, [this] { B_FiltroClick(); });
    ui::onClick(B_Print, [this] { B_PrintClick(); });
    ui::onClick(B_Sair, [this] { B_SairClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert),
                            B_Novo);
    Altera1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Altera1"), QStringLiteral("&Altera"),
                              QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera);
    Exclui1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui);
    Filtro1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Filtro1"), QStringLiteral("&Filtro"),
                              QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro);
    Imprime1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                               QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    Sair1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                            QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);
    setPopupMenu(PopupMenu1);
    // Goes through the button, so the key takes the same way out as the mouse, and a disabled
    // B_Sair holds Escape back too.
    onEscape = [this] { B_Sair->click(); };
}

void TF_EntryGrid::leRestricoes()
{
    // Both FormShow methods call this before they set the button states, so changed rights take
    // effect the next time the window shows.
    const Restricoes r = LeRestricoes();
    NO_Insert = r.NO_Insert;
    NO_Update = r.NO_Update;
    NO_Delete = r.NO_Delete;
}

QString TF_EntryGrid::tituloListagem() const
{
    // Looked up by name because the flavour 5 constructor creates the table; flavour 2 finds none
    // and falls back to the Portuguese text.
    const auto* table = findChild<ui::TranslationTable*>(QStringLiteral("siLang_F_EntryGrid5"));
    return (table ? table->string(QStringLiteral("IDS_0")) : QStringLiteral("Listagem ")) + windowTitle();
}

void TF_EntryGrid::B_PrintClick()
{
    imprimeListagemDaLista(flavour() == 5 ? 5 : 2, Grid, cxGridTV, cxGridBandTV, tituloListagem(), this);
}

// --- flavour 5 ---

TF_EntryGrid5::TF_EntryGrid5(QWidget* owner) : TF_EntryGrid(owner, 5)
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    // Enter: next column in a grid, next control elsewhere (memos included).
    setOptions(ui::FormOptions{true, true, false, true});
    MainTable = new db::Query(this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateObject(&UPD_MainTable);
    MainTable->afterOpen = [this](db::Query&) { MainTableAfterOpen(); };
    MainTable->afterPost = [this](db::Query&) { MainTableAfterPost(); };
    MainTable->afterDelete = [this](db::Query&) { MainTableAfterDelete(); };
    DS_MainTable = new db::DataSource(this);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    DS_MainTable->setDataSet(MainTable);

    Q_Criterio_Filtro2 = new db::Query(this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    Q_Criterio_Filtro2->setSql(kCriterioSql);
    Q_Criterio_Filtro2->setCachedUpdates(true);
    // The criteria rows have no table behind them. Bare SQL comments fill the three statements, so
    // rows can be changed, added and removed with nothing for the server to do.
    Upd_Criterio.modifySql = {QStringLiteral("/* inserido para permitir alterar */")};
    Upd_Criterio.insertSql = {QStringLiteral("/* inserido para permitir inserir */")};
    Upd_Criterio.deleteSql = {QStringLiteral("/* inserido para permitir excluir */")};
    Q_Criterio_Filtro2->setUpdateObject(&Upd_Criterio);

    ui::onClick(B_Localiza, [this] { B_LocalizaClick(); });
    siLang_F_EntryGrid5 = new ui::TranslationTable(this, entryGrid5Texts());
    siLang_F_EntryGrid5->setObjectName(QStringLiteral("siLang_F_EntryGrid5"));

    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction&) { FormClose(); };
    onDestroy = [this] { MainTable->close(); };
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    MainTable->afterOpen = nullptr;  // the buttons go before the query
    // The query is a child object and is freed after this body, so it is closed here while the
    // members it refers to, such as its update object, still exist.
    MainTable->close();
}

void TF_EntryGrid5::FormShow()
{
    // Reopening a query that returns no rows throws away the criteria of the last showing, so the
    // filter dialog starts blank.
    Q_Criterio_Filtro2->close();
    Q_Criterio_Filtro2->open();
    // Lets the window paint before a slow open. User input is held back, so no click arrives
    // before the restrictions are read.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    leRestricoes();
    if (!MainTable->active()) MainTable->open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose()
{
    Q_Criterio_Filtro2->close();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    enable(B_Novo, !NO_Insert);
    const bool rows = MainTable->active() && !MainTable->isEmpty();
    // NO_Update does not count here: the record editor can still open the row, and its
    // AlteraRegistro then asks for the read-only state.
    enable(B_Altera, rows);
    enable(B_Exclui, rows && !NO_Delete);
    enable(B_Print, rows);
    // The menu copies what the buttons ended up with, so the untouched state of a hidden button
    // carries over to its item.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::CliqueTitulo(ui::DBGrid& grid, int column)
{
    // Without the namespace the member would call itself instead of the free function.
    framework::CliqueTitulo(grid, column);
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::DBGrid& pGrid)
{
    framework::CliqueTituloCxGrid(pGrid);
}

void TF_EntryGrid5::B_LocalizaClick()
{
    if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void TF_EntryGrid5::B_FiltroClick()
{
    std::unique_ptr<TF_FiltroGlobal2> dialogo(ui::createForm<TF_FiltroGlobal2>(this));
    F_FiltroGlobal2 = dialogo.get();
    // Declared after dialogo, so it runs first on the way out: the pointer is cleared before the
    // dialog is freed, also on an exception.
    const auto solta = qScopeGuard([this] { F_FiltroGlobal2 = nullptr; });
    // The dialog edits its own copy of the rows. They come back below just when OK is set, so a
    // cancelled dialog leaves the list's criteria as they were.
    CopiaCriterios(*dialogo->Q_Criterio, *Q_Criterio_Filtro2);
    dialogo->Filtro(*MainTable);
    if (dialogo->OK) CopiaCriterios(*Q_Criterio_Filtro2, *dialogo->Q_Criterio);
}

// --- flavour 2 ---

// The dialog belongs to no window: the list frees it once it has read its answers.
CriaFiltroGlobal TF_EntryGrid2::criaFiltroGlobal = [] {
    return std::unique_ptr<FiltroGlobal>(ui::createForm<TF_FiltroGlobal>(nullptr));
};

TF_EntryGrid2::TF_EntryGrid2(QWidget* owner) : TF_EntryGrid(owner, 2)
{
    setObjectName(QStringLiteral("F_EntryGrid2"));
    Permisses1 = PopupMenu1->addAction(QStringLiteral("Permissões"));
    Permisses1->setObjectName(QStringLiteral("Permisses1"));
    // FormShow does not touch this button, so it stays off until other code turns it on.
    B_Print->setEnabled(false);
    // Enter always moves to the next control, in grids too.
    onKeyPress = [this](QKeyEvent* event) {
        if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || event->modifiers() != Qt::NoModifier)
            return false;
        focusNextChild();
        return true;
    };
    onShow = [this] { FormShow(); };
}

void TF_EntryGrid2::FormShow()
{
    // Another query may have been named for filtering before the window shows; otherwise the main
    // one is used. Both may be null, and filtra then refuses to run.
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    // filtra hands this text to the dialog, not the current one, so a new filter replaces the last
    // instead of piling up on it.
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->sqlText();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    leRestricoes();
    B_Novo->setEnabled(!NO_Insert);
    // Without update rights the button stays usable, and its caption says that the record is
    // merely shown.
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    if (MainTable && !MainTable->active()) MainTable->open();
}

void TF_EntryGrid2::OnCliqueTitulo(ui::DBGrid& grid, int column)
{
    const QString ordem = ordenaPorTitulo(grid, column, true);
    // The order is kept for the next filter. A grid on some other query must not change it, as its
    // columns need not exist in the filtered statement.
    if (grid.dataSource() && grid.dataSource()->dataSet() == MainTableFiltro) ULTIMO_ORDER_BY_Filtro = ordem;
}

void TF_EntryGrid2::B_FiltroClick()
{
    filtra(false, nullptr);
}

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao)
{
    filtra(true, &Condicao);
}

void TF_EntryGrid2::filtra(bool oculto, const QString* condicaoExtra)
{
    if (!criaFiltroGlobal) throw db::Error(kFiltroIndisponivel);
    if (!MainTableFiltro) throw db::Error(QStringLiteral("A lista não tem consulta para filtrar."));
    const QString antes = MainTableFiltro->sqlText();
    std::unique_ptr<FiltroGlobal> dialogo = criaFiltroGlobal();
    dialogo->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialogo->Criterio = ULTIMO_CRITERIO_Filtro;
    // B_FiltroClick passes null, so a condition set earlier through AplicaFiltro stays in force
    // when the user filters again.
    dialogo->CONDICAO_EXTRA = condicaoExtra ? *condicaoExtra : ULTIMA_CONDICAO_EXTRA;
    dialogo->OrderBy = ULTIMO_ORDER_BY_Filtro;
    const QString novo = dialogo->Filtro(*MainTableFiltro, oculto);
    // The answers are copied out because the dialog is freed before the query runs again.
    const std::vector<ParametroFiltro> parametros = dialogo->Parametros;
    const QString criterio = dialogo->Criterio, ordem = dialogo->OrderBy, extra = dialogo->CONDICAO_EXTRA;
    dialogo.reset();
    if (novo.compare(antes, Qt::CaseInsensitive) == 0) return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    if (condicaoExtra) ULTIMA_CONDICAO_EXTRA = extra;
    ui::WaitCursor wait;
    MainTableFiltro->close();
    MainTableFiltro->setSql(novo);
    for (const ParametroFiltro& p : parametros) {
        // The parameters belong to the new text, so they get their type and value after setSql and
        // before open.
        db::Param& param = MainTableFiltro->paramByName(p.nome);
        param.setDataType(p.tipo);
        param.setValue(p.valor);
    }
    MainTableFiltro->open();
}

// Reads the current row again by its key column and writes the values into MainTable without
// changing the real table. They pass through the usual edit, post and apply steps while a
// statement that changes nothing stands in for the update.
void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica)
{
    db::UpdateSql* upd = MainTable->updateObject();
    if (!upd) throw db::Error(QStringLiteral("A consulta principal não tem instruções de atualização."));
    const QStringList modify = upd->modifySql;
    db::Query leitura;
    // For a key ID this gives SELECT * FROM ( statement ) WHERE ID = :pChaveUnica, so the key must
    // be a column that the statement returns.
    leitura.setSql(QStringList{QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" )"),
                               QStringLiteral(" WHERE ") + pChaveUnica + QStringLiteral(" = :pChaveUnica")});
    const db::Field& chave = MainTable->fieldByName(pChaveUnica);
    // The inner statement's parameters come first in the text and are matched to MainTable's by
    // position. With one of them, index 0 takes its type and value and index 1 is the key.
    for (int i = 0; i < leitura.params().count(); ++i) {
        db::Param& p = leitura.params()[i];
        if (p.name().compare(QStringLiteral("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            p.setDataType(chave.dataType());
            p.setValue(chave.value());
        } else if (i < MainTable->params().count()) {
            p.setDataType(MainTable->params()[i].dataType());
            p.setValue(MainTable->params()[i].value());
        }
    }
    const auto restore = [&] { upd->modifySql = modify; };
    try {
        leitura.open();
        // If the row is no longer found, MainTable keeps the values it has.
        if (!leitura.isEmpty()) {
            // applyUpdates sends this instead of the real update; it sets the one row of DUAL to
            // its own value.
            upd->modifySql = {QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY")};
            MainTable->edit();
            // Columns are paired by position, which holds while both queries return the same
            // columns in the same order.
            for (int c = 0; c < MainTable->fieldCount() && c < leitura.fieldCount(); ++c)
                MainTable->field(c).setValue(leitura.field(c).value());
            MainTable->post();
            MainTable->applyUpdates();
            MainTable->commitUpdates();
        }
    } catch (...) {
        // Later saves use the same update object. If the statement did not come back after a
        // failure, their changes would go to DUAL and be lost.
        restore();
        throw;
    }
    restore();
}

// --- routines ---

void CopiaCriterios(db::Query& destino, db::Query& origem)
{
    // Reopening empties destino, provided that its own statement returns no rows, as kCriterioSql
    // does. An empty origem therefore leaves it empty.
    destino.close();
    destino.open();
    origem.first();
    while (!origem.eof()) {
        destino.append();
        for (int c = 0; c < destino.fieldCount() && c < origem.fieldCount(); ++c)
            destino.field(c).setValue(origem.field(c).value());
        destino.post();
        origem.next();
    }
}

void OrdenaColuna(ui::DBGrid& grid, int column)
{
    const QString ordem = ordenaPorTitulo(grid, column, false);
    db::Query* q = grid.dataSource() ? grid.dataSource()->dataSet() : nullptr;
    // A list may own the query, directly or through other objects, so the chain of parents is
    // searched for one that filters this query.
    for (QObject* o = q; o; o = o->parent())
        if (auto* lista = qobject_cast<TF_EntryGrid2*>(o); lista && lista->MainTableFiltro == q)
            lista->ULTIMO_ORDER_BY_Filtro = ordem;
    // The query may also belong to something outside the list, so the window that holds the grid
    // is tried too. If both ways lead to the same list, it just gets the same order twice.
    if (auto* lista = qobject_cast<TF_EntryGrid2*>(grid.window()); lista && lista->MainTableFiltro == q)
        lista->ULTIMO_ORDER_BY_Filtro = ordem;
}

}  // namespace orbex::framework
