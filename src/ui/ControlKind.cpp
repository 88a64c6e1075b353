#include "ControlKind.h"

#include "DBCheckBox.h"
#include "DBComboBox.h"
#include "DBDateEdit.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DBMemo.h"
#include "DBRadioGroup.h"
#include "DBSpinEdit.h"
#include "DBText.h"
#include "RadioGroup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace orbex::ui {
namespace {

QHash<const QMetaObject*, ControlKind>& kinds()
{
    static QHash<const QMetaObject*, ControlKind> map{
        {&QLineEdit::staticMetaObject, ControlKind::Edit},
        {&DBEdit::staticMetaObject, ControlKind::DBEdit},
        {&QPlainTextEdit::staticMetaObject, ControlKind::Memo},
        {&QTextEdit::staticMetaObject, ControlKind::Memo},
        {&DBMemo::staticMetaObject, ControlKind::DBMemo},
        {&QCheckBox::staticMetaObject, ControlKind::CheckBox},
        {&DBCheckBox::staticMetaObject, ControlKind::DBCheckBox},
        {&QRadioButton::staticMetaObject, ControlKind::RadioButton},
        {&RadioGroup::staticMetaObject, ControlKind::RadioGroup},
        {&DBRadioGroup::staticMetaObject, ControlKind::DBRadioGroup},
        {&QDateEdit::staticMetaObject, ControlKind::DateEdit},
        {&DBDateEdit::staticMetaObject, ControlKind::DBDateEdit},
        {&QAbstractSpinBox::staticMetaObject, ControlKind::SpinEdit},
        {&DBSpinEdit::staticMetaObject, ControlKind::DBSpinEdit},
        {&QComboBox::staticMetaObject, ControlKind::ComboBox},
        {&DBComboBox::staticMetaObject, ControlKind::DBComboBox},
        {&DBLookupComboBox::staticMetaObject, ControlKind::DBLookupComboBox},
        {&QAbstractItemView::staticMetaObject, ControlKind::Grid},
        {&DBGrid::staticMetaObject, ControlKind::DBGrid},
        {&QAbstractButton::staticMetaObject, ControlKind::Button},
        {&QLabel::staticMetaObject, ControlKind::Label},
        {&DBText::staticMetaObject, ControlKind::DBText},
        {&QFrame::staticMetaObject, ControlKind::Panel},
        {&QGroupBox::staticMetaObject, ControlKind::Panel},
        {&QTabWidget::staticMetaObject, ControlKind::PageControl},
    };
    return map;
}

bool isPage(const QWidget* w)
{
    auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget());
    return stack && qobject_cast<const QTabWidget*>(stack->parentWidget());
}

}  // namespace

ControlKind controlKind(const QWidget* w)
{
    if (!w) return ControlKind::Other;
    if (isPage(w)) return ControlKind::Page;
    for (const QMetaObject* type = w->metaObject(); type; type = type->superClass())
        if (auto it = kinds().constFind(type); it != kinds().constEnd()) return *it;
    return ControlKind::Other;
}

ControlKind exactControlKind(const QWidget* w)
{
    if (!w) return ControlKind::Other;
    if (isPage(w)) return ControlKind::Page;
    return kinds().value(w->metaObject(), ControlKind::Other);
}

bool isTextEditKind(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Edit: case ControlKind::DBEdit: case ControlKind::Memo: case ControlKind::DBMemo:
    case ControlKind::DateEdit: case ControlKind::DBDateEdit: case ControlKind::SpinEdit:
    case ControlKind::DBSpinEdit: case ControlKind::CalcEdit: case ControlKind::ComboBox:
    case ControlKind::DBComboBox: case ControlKind::DBLookupComboBox:
        return true;
    default:
        return false;
    }
}

void registerControlKind(const QMetaObject* type, ControlKind kind) { kinds().insert(type, kind); }

}  // namespace orbex::ui
