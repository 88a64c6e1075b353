/*
 * Lets the user insert, change, view or delete a record of a list's query. NovoRegistro and
 * AlteraRegistro keep the caller's query in MainTable, read the restrictions, put the row into
 * insert or edit state and block in showModal until the window closes. The save buttons go through
 * GravaComPendentes to Grava, which posts the row, applies the cached updates, runs OnCommit and
 * commits; closing with changes asks first and may take the same path. Where updating is
 * forbidden, AlteraRegistro sets SaveObjectsNow and FormActivate captures the controls for
 * read-only use, which undoReadOnly reverts before a new record.
 */
#include "DetailGrid.h"

#include "Restricoes.h"
#include "TitleSort.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/BoundControl.h"
#include "ui/Commands.h"
#include "ui/ControlEvents.h"
#include "ui/DBEdit.h"
#include "ui/Dialogs.h"
#include "ui/TranslationTable.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>

namespace orbex::framework {
namespace {

using ui::TextKind;

std::vector<ui::TextRow> translationRows(int flavour)
{
    // The caption names are the objectNames given in the constructor, so a control renamed there
    // must be renamed here too. The texts are Portuguese, Spanish and English.
    std::vector<ui::TextRow> rows = {
        {TextKind::Caption, QStringLiteral("Novo1"), {}, {"&Novo", "&Nuevo", "&New"}},
        {TextKind::Caption, QStringLiteral("Sair1"), {}, {"&Sair", "&Salir", "E&xit"}},
        {TextKind::Caption, QStringLiteral("Adiciona1"), {}, {"&Adiciona", "&Añade", "&Adds"}},
        {TextKind::Caption, QStringLiteral("Exclui1"), {}, {"&Exclui", "&Borra", "&Delete"}},
        {TextKind::Caption, QStringLiteral("Grava1"), {}, {"&Grava", {}, {}}},
        {TextKind::Caption, QStringLiteral("Modifica1"), {}, {"&Modifica", {}, {}}},
        {TextKind::NamedString, QStringLiteral("IDS_0"), {},
         {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"}},
        {TextKind::NamedString, QStringLiteral("IDS_1"), {},
         {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"}},
    };
    // The box texts too, each language in its own column.
    rows.insert(rows.end(), ui::dialogCaptionRows().begin(), ui::dialogCaptionRows().end());
    if (flavour == 5) {  // flavour 2's table holds only the menu items, the strings and the box texts
        rows.push_back({TextKind::Caption, QStringLiteral("B_Novo"), {}, {"&Novo", "&Nuevo", "&New"}});
        rows.push_back({TextKind::Caption, QStringLiteral("B_Sair"), {}, {"&Sair", "&Salir", "E&xit"}});
        rows.push_back({TextKind::Caption, QStringLiteral("B_Grava"), {}, {"&Grava", {}, {}}});
    }
    return rows;
}

bool editing(const db::Query* q)
{
    return q && (q->state() == db::DataSetState::Edit || q->state() == db::DataSetState::Insert);
}

db::Database& connectionOf(db::Query& q)
{
    db::Database* database = q.database();
    // Both callers fetch the connection before their try block, so a missing one raises this error
    // with no transaction started.
    if (!database) throw db::Error(QStringLiteral("Conexão %1 não encontrada.").arg(q.databaseName()));
    return *database;
}

}  // namespace

TF_DetailGrid::TF_DetailGrid(QWidget* owner, int flavour) : TF_Global_Form(owner, flavour)
{
    const bool five = flavour == 5;
    setObjectName(five ? QStringLiteral("F_DetailGrid5") : QStringLiteral("F_DetailGrid2"));
    setOptions(ui::FormOptions{true, true, true, true});
    if (!five)
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint);

    B_Novo = addToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                           five ? QStringLiteral("Gravar e inserir um registro")
                                : QStringLiteral("Grava e insere um novo registro"));
    B_Grava = addToolButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                            five ? QStringLiteral("Gravar e fechar a tela") : QStringLiteral("Grava e fecha a tela"));
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           five ? QStringLiteral("Fechar a janela") : QStringLiteral("Fechar a tela"));
    ui::onClick(B_Novo, [this] { B_NovoClick(); });
    ui::onClick(B_Grava, [this] { B_GravaClick(); });
    ui::onClick(B_Sair, [this] { B_SairClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert),
                            B_Novo);
    Grava1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Grava1"), QStringLiteral("&Grava"),
                             QKeySequence(Qt::CTRL | Qt::Key_S), B_Grava);
    Sair1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                            QKeySequence(Qt::Key_Escape), B_Sair);
    setPopupMenu(PopupMenu1);
    // A click on a disabled button does nothing, so Escape works just while B_Sair is enabled.
    onEscape = [this] { B_Sair->click(); };

    PopupMenu2 = new QMenu;  // without a window yet: its shortcuts stay local to the menu
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    const auto nothing = [] {};
    Adiciona1 = ui::addMenuItem(PopupMenu2, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"),
                                QKeySequence(Qt::Key_Insert), nothing);
    Modifica1 = ui::addMenuItem(PopupMenu2, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                                five ? QKeySequence(Qt::Key_Return) : QKeySequence(Qt::ALT | Qt::Key_Return), nothing);
    Exclui1 = ui::addMenuItem(PopupMenu2, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete), nothing);
    // Reparenting without the flags would turn the popup into a plain child widget. With them it
    // stays a menu, and the form now owns and frees it.
    PopupMenu2->setParent(this, PopupMenu2->windowFlags());

    siLang = new ui::TranslationTable(this, translationRows(flavour));
    siLang->setObjectName(five ? QStringLiteral("siLang_F_DetailGrid5") : QStringLiteral("siLang_F_DetailGrid2"));

    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onActivate = [this] { FormActivate(); };
    onCloseQuery = [this] { return FormCloseQuery(); };
}

void TF_DetailGrid::FormCreate()
{
    TF_Global_Form::FormCreate();
    // An editor must set its own OnCommit after this step, or this empty one replaces it.
    OnCommit = [](bool) {};
    if (flavour() == 5) {
        if (!FirstTabField) FirstTabField = focusWidget();
    } else {
        SavedObjectsCount = 0;
    }
}

void TF_DetailGrid::FormShow()
{
    if (!FirstTabField) return;
    if (flavour() == 5) {
        if (FirstTabField->isVisible() && FirstTabField->isEnabled()) FirstTabField->setFocus();
        return;
    }
    ui::guarded([this] {  // flavour 2 ignores a control that cannot take the focus
        if (FirstTabField->isEnabled() && FirstTabField->isVisible()) FirstTabField->setFocus();
    });
}

void TF_DetailGrid::FormActivate()
{
    if (!SaveObjectsNow) return;
    if (!isVisible()) show();
    // A second read-only use before any NovoRegistro: give the real states back first,
    // so that the table keeps them and not the disabled ones.
    undoReadOnly();
    SavedObjects = captureReadOnly(this, onShow, QStringLiteral("B_Sair"), QStringLiteral("Sair1"));
    SavedObjectsCount = int(SavedObjects.size());
    // Cleared so that a later activation, such as after a message box, does not capture again and
    // record the disabled states as the real ones.
    SaveObjectsNow = false;
}

bool TF_DetailGrid::FormCloseQuery()
{
    if (!MainTable || NO_Update) return true;
    // Runs before the tests below, so text still being typed reaches its field and counts as a
    // change. A refused value leaves as an exception, and the question is not asked.
    if (flavour() == 5 && editing(MainTable)) ExecutaOnExit();
    const bool pendentes = TemPendentes && TemPendentes();
    // Pending steps alone are enough to ask. Otherwise the query must use cached updates and
    // either have some pending or be reported as altered by RegistroAlterado.
    if (!pendentes) {
        if (!MainTable->cachedUpdates()) return true;
        if (!MainTable->updatesPending() && !host::RegistroAlterado(MainTable)) return true;
    }
    switch (ui::confirmWithCancel(namedString(QStringLiteral("IDS_1"),
                                              QStringLiteral("Dados alterados. Deseja gravar o registro?")))) {
    case ui::Answer::Yes:
        GravaComPendentes(flavour() == 5);  // a failure keeps the window open
        return true;
    case ui::Answer::No:
        Cancela();
        return true;
    default:
        return false;
    }
}

QString TF_DetailGrid::namedString(const QString& name, const QString& portuguese) const
{
    return flavour() == 5 ? siLang->string(name) : portuguese;
}

void TF_DetailGrid::leRestricoes()
{
    const Restricoes r = LeRestricoes();
    NO_Insert = r.NO_Insert;
    NO_Update = r.NO_Update;
    NO_Delete = r.NO_Delete;
}

void TF_DetailGrid::undoReadOnly()
{
    // With nothing captured this merely resets the flags, so callers need not test first.
    if (!SavedObjects.empty()) restoreSaved(SavedObjects, onShow);
    SavedObjects.clear();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

void TF_DetailGrid::cancelaEstadoPendente()
{
    // A saved row has already been posted. One still in edit or insert state here was left
    // unsaved, and the list must not get its query back like that.
    if (editing(MainTable)) MainTable->cancel();
}

void TF_DetailGrid::NovoRegistro(db::Query* MTable)
{
    MainTable = MTable;
    leRestricoes();
    restricoesLidas = true;
    const auto fim = qScopeGuard([this] { restricoesLidas = false; });
    undoReadOnly();
    Novo();
    showModal();
    cancelaEstadoPendente();
}

void TF_DetailGrid::AlteraRegistro(db::Query* MTable)
{
    MainTable = MTable;
    leRestricoes();
    restricoesLidas = true;
    const auto fim = qScopeGuard([this] { restricoesLidas = false; });
    // If onShow is empty while a capture is still held, the handler kept in the first saved entry
    // is put back, so the editor's show steps run again.
    if (!onShow && !SavedObjects.empty()) onShow = SavedObjects.front().OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    showModal();
    cancelaEstadoPendente();
}

void TF_DetailGrid::ConsultaRegistro(db::Query* MTable)
{
    MainTable = MTable;
    // QAction and QToolButton have QObject as their common base, and both have the enabled
    // property, so one loop serves them.
    QList<QObject*> controls{B_Grava, B_Novo, Grava1, Novo1};
    QList<bool> before;
    for (QObject* c : controls) {
        before << c->property("enabled").toBool();
        c->setProperty("enabled", false);
    }
    showModal();
    // Flavour 5 gives back the earlier states; flavour 2 enables all four, whatever they were
    // before.
    for (int i = 0; i < controls.size(); ++i) controls[i]->setProperty("enabled", flavour() == 5 ? before[i] : true);
}

void TF_DetailGrid::excluiRegistro(db::Query* MTable, int answer)
{
    if (answer != mrYes) return;
    MainTable = MTable;
    db::Database& database = connectionOf(*MainTable);
    // A transaction that is already open is joined, yet the commit or rollback below ends it too.
    if (!database.inTransaction()) database.startTransaction();
    try {
        MainTable->deleteRecord();
        MainTable->applyUpdates();
        if (OnCommit) OnCommit(true);
        // Tested again because OnCommit may have ended the transaction itself.
        if (database.inTransaction()) database.commit();
    } catch (...) {
        if (database.inTransaction()) database.rollback();
        Cancela();
        throw;
    }
    // Comes after the database commit, so that a failure up to that point can still drop the
    // cached delete through Cancela.
    MainTable->commitUpdates();
}

void TF_DetailGrid5::ExcluiRegistro(db::Query* MTable, bool Pergunta, int Retorno)
{
    if (Pergunta) Retorno = ui::confirm(siLang->string(QStringLiteral("IDS_0"))) ? mrYes : mrNo;
    excluiRegistro(MTable, Retorno);
}

void TF_DetailGrid2::ExcluiRegistro(db::Query* MTable)
{
    excluiRegistro(MTable, ui::confirm(QStringLiteral("Deseja excluir registro?")) ? mrYes : mrNo);
}

void TF_DetailGrid::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid::Altera()
{
    MainTable->edit();
}

void TF_DetailGrid::Grava()
{
    // Flavour 5 runs this step outside Grava, in GravaComPendentes or FormCloseQuery, and must not
    // run it twice.
    if (flavour() == 2) ExecutaOnExit();
    db::Database& database = connectionOf(*MainTable);
    if (!database.inTransaction()) database.startTransaction();
    try {
        // The post moves the current row's edits into the cache and applyUpdates sends the cache
        // to the server. In the other order these edits would not be sent.
        MainTable->post();
        MainTable->applyUpdates();
        if (OnCommit) OnCommit(false);
        if (database.inTransaction()) database.commit();
    } catch (...) {
        if (database.inTransaction()) database.rollback();
        Altera();  // the user corrects the row and tries again
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid::Cancela()
{
    MainTable->cancelUpdates();
}

void TF_DetailGrid::ExecutaOnExit()
{
    QWidget* focused = focusWidget();
    if (!focused) return;
    ui::ControlEvents* events = nullptr;
    ui::Handler exitHandler;
    if (qobject_cast<ui::DBEdit*>(focused)) {
        events = &ui::ControlEvents::of(focused);
        // Taken off so that clearFocus below does not fire it. It is called by hand instead, where
        // its exception can reach the caller and stop the save.
        exitHandler = std::exchange(events->onExit, nullptr);
    }
    const auto reattach = [&] {
        if (events) events->onExit = exitHandler;
        if (focused->isVisible() && focused->isEnabled()) focused->setFocus();
    };
    try {
        // Leaving the control hands the text being typed to its field.
        focused->clearFocus();
        // A value the control refuses raises Abort, so neither the exit handler nor the save runs.
        if (auto* bound = dynamic_cast<ui::BoundControl*>(focused); bound && !bound->commit()) throw db::Abort();
        if (exitHandler) exitHandler();
    } catch (...) {
        // Handler and focus go back before the error travels on, so the user is still in the field
        // that caused it.
        reattach();
        throw;
    }
    reattach();
}

void TF_DetailGrid::GravaComPendentes(bool saidaExecutada)
{
    // Asked before the record is posted. A refusal leaves as Abort, so neither Grava nor the
    // caller's next step, Novo or close, is reached.
    if (GravaPendentes && !GravaPendentes()) throw db::Abort();
    if (flavour() == 5 && !saidaExecutada) ExecutaOnExit();
    Grava();
}

void TF_DetailGrid::B_NovoClick()
{
    GravaComPendentes(false);
    Novo();
    // The window is already open, so the show steps are called by hand for the new record.
    if (onShow) onShow();
}

void TF_DetailGrid::B_GravaClick()
{
    GravaComPendentes(false);
    close();
}

void TF_DetailGrid::CliqueTitulo(ui::DBGrid& grid, int column)
{
    // The member hides the free function of the same name; without the namespace it would call
    // itself.
    framework::CliqueTitulo(grid, column);
}

}  // namespace orbex::framework
