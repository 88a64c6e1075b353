// The toolbox routines that switch controls between editable and read-only.
#include "HostTest.h"
#include "ui/LanguageDispatcher.h"

#include "db/DataSource.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/DBEdit.h"
#include "ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orbex;
using orbex::test::HostTest;

namespace {

// Checks the host routines that switch controls between editable and read-only, and the order
// category check that answers with a message box. The panel and single-control tests build unshown
// Qt widgets and read their state back, with no database involved. The deferral test binds an edit
// to a live query through a data source, because that routine changes the field's value as well as
// the control. The category test scripts the expected boxes first and then looks at the result and
// at the dialog problems collected.
TEST(RotinasControles, HabilitaControlesAppliesTheRuleOfEachKind)
{
    QWidget panel;
    auto* edit = new QLineEdit(&panel);
    auto* dbEdit = new ui::DBEdit(&panel);
    auto* memo = new QPlainTextEdit(&panel);
    auto* button = new QPushButton(&panel);
    auto* check = new QCheckBox(&panel);
    auto* label = new QLabel(&panel);
    auto* combo = new QComboBox(&panel);
    auto* group = new QGroupBox(&panel);
    auto* nested = new QLineEdit(group);
    auto* nestedCheck = new QCheckBox(group);

    host::HabilitaControles(&panel, false);
    // The nested edit passes isEnabled() only if the group box stays enabled too, since Qt reports
    // a child of a disabled parent as disabled.
    for (QLineEdit* e : {edit, static_cast<QLineEdit*>(dbEdit), nested}) {
        EXPECT_TRUE(e->isReadOnly());
        EXPECT_TRUE(e->isEnabled()) << "single-line edits stay enabled";
    }
    for (QWidget* w : {static_cast<QWidget*>(memo), static_cast<QWidget*>(button), static_cast<QWidget*>(check),
                       static_cast<QWidget*>(nestedCheck)})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    // A memo is blocked here by disabling it, the reverse of the single-line edits, so its
    // read-only flag must stay clear.
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(combo->isEnabled()) << "plain combo boxes are left as they are";
    EXPECT_TRUE(group->isEnabled());

    host::HabilitaControles(&panel, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_FALSE(nested->isReadOnly());
    EXPECT_TRUE(memo->isEnabled());
    EXPECT_TRUE(nestedCheck->isEnabled());
}

// The single-control routine follows other rules than the panel one: a memo becomes read-only here
// instead of disabled, and focus policy and background change as well.
TEST(RotinasControles, HabilitaCampoOnlyForItsKinds)
{
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* memo = new QPlainTextEdit(&form);
    auto* check = new QCheckBox(&form);
    // Starting disabled lets the next call show that making the edit read-only does not touch its
    // enabled state, while the later call with true has to enable it.
    edit->setEnabled(false);

    host::HabilitaCampo(edit, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(edit->isEnabled()) << "disabling leaves the enabled state alone";
    // ClickFocus takes the edit out of the tab order but still lets the mouse reach it, for
    // instance to copy its text.
    EXPECT_EQ(edit->focusPolicy(), Qt::ClickFocus);
    EXPECT_NE(edit->palette().color(QPalette::Base), QColor(Qt::white));

    host::HabilitaCampo(memo, false);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->focusPolicy(), Qt::StrongFocus) << "memos stay in the tab order";

    host::HabilitaCampo(edit, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));

    check->setEnabled(true);
    host::HabilitaCampo(check, false);
    EXPECT_TRUE(check->isEnabled());
    // Compared with a fresh check box because the widget style decides a button's default focus
    // policy.
    EXPECT_EQ(check->focusPolicy(), QCheckBox().focusPolicy()) << "other kinds are untouched";
}

// With -1 as the flag the tax situation code decides; with an empty code the flag decides. When
// there is no deferral the edit is disabled and its bound field set to 0, which is why the query
// must be in edit state.
TEST_F(HostTest, HabilitaDiferimentoFollowsTheTaxSituation)
{
    pg->exec("create table orbex_ven.t_item (id numeric, difer numeric)");
    pg->exec("insert into orbex_ven.t_item values (1, 5)");
    // Declared in this order so that the edit is destroyed before its data source, and the source
    // before the query.
    db::Query q;
    q.setSql("select id, difer from orbex_ven.t_item");
    db::DataSource source;
    source.setDataSet(&q);
    ui::DBEdit edit;
    edit.setDataSource(&source);
    edit.setDataField("DIFER");
    q.open();
    q.edit();

    host::HabilitaDiferimento("051", &edit, -1);  // defers
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_EQ(q.fieldByName("DIFER").asFloat(), 5);
    // Code 000 does not defer, so the 5 that survived the call with 051 becomes 0.
    host::HabilitaDiferimento("000", &edit, -1);
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_EQ(q.fieldByName("DIFER").asFloat(), 0);
    host::HabilitaDiferimento("", &edit, 1);  // the flag given
    EXPECT_TRUE(edit.isEnabled());
    // A code with no row, or without its flag, is told in the user's language.
    pg->exec("insert into orbex_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, diferimento) "
             "values ('998', 'Sem indicação', null)");
    // 999 stands for a code without a row and 998 for a row whose flag is null; both give the same
    // message, with the code filled in.
    const struct {
        int language;
        const char* cst;
        QString message;
    } semDiferimento[] = {
        {1, "999", "A situação tributária 999 não está cadastrada ou não informa se há diferimento."},
        {1, "998", "A situação tributária 998 não está cadastrada ou não informa se há diferimento."},
        {2, "999", "La situación tributaria 999 no está registrada o no informa si hay diferimiento."},
        {3, "998", "The tax situation 998 is not registered or does not say whether it defers."},
    };
    for (const auto& c : semDiferimento) {
        ui::LanguageDispatcher::instance().setLanguage(c.language);
        try {
            host::HabilitaDiferimento(c.cst, &edit, -1);
            ADD_FAILURE() << c.cst << " raised nothing";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // The dispatcher is a single shared instance, so a language left at 3 would carry over into
    // later tests.
    ui::LanguageDispatcher::instance().setLanguage(1);
    EXPECT_TRUE(edit.isEnabled()) << "a refused code changes nothing";
    q.cancel();
    // After cancel() the query is no longer editing, so a call that would clear the field raises
    // an error.
    EXPECT_THROW(host::HabilitaDiferimento("000", &edit, 0), db::Error);  // not editing
}

// Categories 0 and 1 pass without a box being scripted. Category 4 is refused as deactivated with
// an error, and 99 as unregistered with a warning.
TEST_F(HostTest, CategoriaPedidoAtivaTellsTheUser)
{
    ui::ScriptedDialogs dialogs;
    EXPECT_TRUE(host::CategoriaPedidoAtiva(0));
    EXPECT_TRUE(host::CategoriaPedidoAtiva(1));
    // Scripted ahead of the call, because the box has to be answered while the routine is still
    // running.
    dialogs.expectMessage(ui::MessageKind::Error, "Atenção! Esta categoria está desativada!", ui::Answer::Ok, "Atenção");
    EXPECT_FALSE(host::CategoriaPedidoAtiva(4));
    dialogs.expectMessage(ui::MessageKind::Warning, "Categoria não cadastrada!", ui::Answer::Ok, "Atenção");
    EXPECT_FALSE(host::CategoriaPedidoAtiva(99));
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
}

}  // namespace
