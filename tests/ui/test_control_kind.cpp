// Every control class maps onto the kind the enabling rules of screens look at.
#include "ui/ControlKind.h"
#include "ui/DBCheckBox.h"
#include "ui/DBComboBox.h"
#include "ui/DBDateEdit.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBMemo.h"
#include "ui/DBRadioGroup.h"
#include "ui/DBSpinEdit.h"
#include "ui/DBText.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

using namespace orbex::ui;

namespace {

// A screen's own subclass: kinds match descendants, exact kinds do not.
class CodeEdit : public DBEdit {
public:
    using DBEdit::DBEdit;
};

// Q_OBJECT in a .cpp file needs the .moc include at the end of the file; without it the class
// would not link.
class CalcEdit : public QLineEdit {
    Q_OBJECT
};

// Never registered: an edit of another layer that keeps the kind of its Qt base.
class OutroEdit : public QLineEdit {
    Q_OBJECT
};

TEST(ControlKind, EachClassHasItsKind)
{
    // Parent of the widgets made below, so they are all freed when the test ends.
    QWidget screen;
    QTabWidget* pages = new QTabWidget(&screen);
    // Created without a parent because addTab takes it over. It is a plain QWidget, so its place
    // in the tab widget is what makes it a Page; the last case, a QWidget directly on the screen,
    // is Other.
    QWidget* page = new QWidget;
    pages->addTab(page, "Geral");
    struct Case {
        QWidget* widget;
        ControlKind kind, exact;
    };
    // QLabel, QPlainTextEdit and QTableView all descend from QFrame, yet only the bare frame may
    // come out as Panel, so the more specific class has to win. Spin boxes, table views and
    // buttons of plain Qt have a kind but no exact one, so code that asks for the exact kind sees
    // them as Other.
    const Case cases[] = {
        {new QLineEdit(&screen), ControlKind::Edit, ControlKind::Edit},
        {new DBEdit(&screen), ControlKind::DBEdit, ControlKind::DBEdit},
        {new CodeEdit(&screen), ControlKind::DBEdit, ControlKind::Other},
        {new QPlainTextEdit(&screen), ControlKind::Memo, ControlKind::Memo},
        {new DBMemo(&screen), ControlKind::DBMemo, ControlKind::DBMemo},
        {new QCheckBox(&screen), ControlKind::CheckBox, ControlKind::CheckBox},
        {new DBCheckBox(&screen), ControlKind::DBCheckBox, ControlKind::DBCheckBox},
        {new RadioGroup(&screen), ControlKind::RadioGroup, ControlKind::RadioGroup},
        {new DBRadioGroup(&screen), ControlKind::DBRadioGroup, ControlKind::DBRadioGroup},
        {new QDateEdit(&screen), ControlKind::DateEdit, ControlKind::DateEdit},
        {new DBDateEdit(&screen), ControlKind::DBDateEdit, ControlKind::DBDateEdit},
        {new QSpinBox(&screen), ControlKind::SpinEdit, ControlKind::Other},
        {new DBSpinEdit(&screen), ControlKind::DBSpinEdit, ControlKind::DBSpinEdit},
        {new QComboBox(&screen), ControlKind::ComboBox, ControlKind::ComboBox},
        {new DBComboBox(&screen), ControlKind::DBComboBox, ControlKind::DBComboBox},
        {new DBLookupComboBox(&screen), ControlKind::DBLookupComboBox, ControlKind::DBLookupComboBox},
        {new QTableView(&screen), ControlKind::Grid, ControlKind::Other},
        {new DBGrid(&screen), ControlKind::DBGrid, ControlKind::DBGrid},
        {new QPushButton(&screen), ControlKind::Button, ControlKind::Other},
        {new QToolButton(&screen), ControlKind::Button, ControlKind::Other},
        {new QLabel(&screen), ControlKind::Label, ControlKind::Label},
        {new DBText(&screen), ControlKind::DBText, ControlKind::DBText},
        {new QGroupBox(&screen), ControlKind::Panel, ControlKind::Panel},
        {new QFrame(&screen), ControlKind::Panel, ControlKind::Panel},
        {pages, ControlKind::PageControl, ControlKind::PageControl},
        {page, ControlKind::Page, ControlKind::Page},
        {new QWidget(&screen), ControlKind::Other, ControlKind::Other},
    };
    for (const auto& c : cases) {
        // CodeEdit declares no Q_OBJECT and is traced under the name of a base class. For the same
        // reason the exact kind cannot rest on the meta-object alone, which does not tell CodeEdit
        // from DBEdit.
        SCOPED_TRACE(c.widget->metaObject()->className());
        EXPECT_EQ(controlKind(c.widget), c.kind);
        EXPECT_EQ(exactControlKind(c.widget), c.exact);
    }
}

TEST(ControlKind, OtherLayersMapTheirOwnClasses)
{
    // The registration lasts for the process, so the class left unregistered shows the
    // fallback, also when the test runs again in the same process.
    OutroEdit outro;
    // With no entry of its own, the class takes the kind of QLineEdit, the nearest base that has
    // one.
    EXPECT_EQ(controlKind(&outro), ControlKind::Edit);
    CalcEdit calc;
    // The object exists before its class is registered and still gets the new kind, so the kind is
    // looked up on each call and not fixed at construction.
    registerControlKind<CalcEdit>(ControlKind::CalcEdit);
    EXPECT_EQ(controlKind(&calc), ControlKind::CalcEdit);
    // Registering a class makes it an exact match as well, unlike CodeEdit above, which only
    // inherits its kind.
    EXPECT_EQ(exactControlKind(&calc), ControlKind::CalcEdit);
    // The registered kind counts as a text edit, so rules written for text edits cover it, while a
    // check box stays outside them.
    EXPECT_TRUE(isTextEditKind(ControlKind::CalcEdit));
    EXPECT_FALSE(isTextEditKind(ControlKind::DBCheckBox));
}

}  // namespace

#include "test_control_kind.moc"
