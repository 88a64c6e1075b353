/*
 * Classifies widgets into ControlKind values through two lookup tables filled from one built-in
 * list. controlKind climbs the Qt class chain until a mapped class turns up, so subclasses inherit
 * a kind; exactControlKind looks up only the object's own C++ type. Both test for a tab page
 * first, and answer Other for null or an unmapped class. registerControlKind adds to both tables,
 * which keeps the two lookups in step.
 */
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

#include <typeindex>
#include <vector>

namespace orbex::ui {
namespace {

// Holds both keys of a class: the meta-object for the climb through base classes, the type_info
// for the exact match.
struct Mapping {
    const QMetaObject* meta;
    const std::type_info* type;
    ControlKind kind;
};

template <typename T>
Mapping map(ControlKind kind) { return {&T::staticMetaObject, &typeid(T), kind}; }

std::vector<Mapping>& mappings()
{
    // Order does not matter, as each class is looked up by its own key. Broad classes such as
    // QFrame catch descendants without a nearer entry: a QLabel is also a QFrame but yields Label.
    static std::vector<Mapping> all{
        map<QLineEdit>(ControlKind::Edit),
        map<DBEdit>(ControlKind::DBEdit),
        map<QPlainTextEdit>(ControlKind::Memo),
        map<QTextEdit>(ControlKind::Memo),
        map<DBMemo>(ControlKind::DBMemo),
        map<QCheckBox>(ControlKind::CheckBox),
        map<DBCheckBox>(ControlKind::DBCheckBox),
        map<QRadioButton>(ControlKind::RadioButton),
        map<RadioGroup>(ControlKind::RadioGroup),
        map<DBRadioGroup>(ControlKind::DBRadioGroup),
        map<QDateEdit>(ControlKind::DateEdit),
        map<DBDateEdit>(ControlKind::DBDateEdit),
        map<QAbstractSpinBox>(ControlKind::SpinEdit),
        map<DBSpinEdit>(ControlKind::DBSpinEdit),
        map<QComboBox>(ControlKind::ComboBox),
        map<DBComboBox>(ControlKind::DBComboBox),
        map<DBLookupComboBox>(ControlKind::DBLookupComboBox),
        map<QAbstractItemView>(ControlKind::Grid),
        map<DBGrid>(ControlKind::DBGrid),
        map<QAbstractButton>(ControlKind::Button),
        map<QLabel>(ControlKind::Label),
        map<DBText>(ControlKind::DBText),
        map<QFrame>(ControlKind::Panel),
        map<QGroupBox>(ControlKind::Panel),
        map<QTabWidget>(ControlKind::PageControl),
    };
    return all;
}

// By Qt class (kinds match descendants) and by C++ type (exact kinds).
QHash<const QMetaObject*, ControlKind>& kinds()
{
    // Filled from the list on first use, so a kind registered through kinds() is added on top and
    // not overwritten later.
    static QHash<const QMetaObject*, ControlKind> byMeta = [] {
        QHash<const QMetaObject*, ControlKind> h;
        for (const auto& m : mappings()) h.insert(m.meta, m.kind);
        return h;
    }();
    return byMeta;
}

QHash<std::type_index, ControlKind>& exactKinds()
{
    static QHash<std::type_index, ControlKind> byType = [] {
        QHash<std::type_index, ControlKind> h;
        for (const auto& m : mappings()) h.insert(std::type_index(*m.type), m.kind);
        return h;
    }();
    return byType;
}

bool isPage(const QWidget* w)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so a page is recognised by parent and
    // grandparent; a stacked widget on its own does not count.
    auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget());
    return stack && qobject_cast<const QTabWidget*>(stack->parentWidget());
}

}  // namespace

ControlKind controlKind(const QWidget* w)
{
    if (!w) return ControlKind::Other;
    if (isPage(w)) return ControlKind::Page;
    // The most derived class comes first, so the nearest mapping wins. A QPushButton has no
    // built-in entry; its base QAbstractButton gives Button.
    for (const QMetaObject* type = w->metaObject(); type; type = type->superClass())
        if (auto it = kinds().constFind(type); it != kinds().constEnd()) return *it;
    return ControlKind::Other;
}

ControlKind exactControlKind(const QWidget* w)
{
    if (!w) return ControlKind::Other;
    if (isPage(w)) return ControlKind::Page;
    // typeid(*w) reads the runtime type. With the built-in list alone a QPushButton gives Other
    // here, though controlKind says Button.
    return exactKinds().value(std::type_index(typeid(*w)), ControlKind::Other);
}

bool isTextEditKind(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Edit: case ControlKind::DBEdit: case ControlKind::Memo: case ControlKind::DBMemo:
    case ControlKind::DateEdit: case ControlKind::DBDateEdit: case ControlKind::SpinEdit:
    // CalcEdit is not in the built-in list; it has to come from registerControlKind.
    case ControlKind::DBSpinEdit: case ControlKind::CalcEdit: case ControlKind::ComboBox:
    case ControlKind::DBComboBox: case ControlKind::DBLookupComboBox:
        return true;
    default:
        return false;
    }
}

void registerControlKind(const QMetaObject* meta, const std::type_info& type, ControlKind kind)
{
    // insert replaces an existing entry, so registering a class again changes its kind.
    kinds().insert(meta, kind);
    exactKinds().insert(std::type_index(type), kind);
}

}  // namespace orbex::ui
