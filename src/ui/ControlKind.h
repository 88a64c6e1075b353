#pragma once
// The kinds of controls that the enabling rules of screens tell apart. Every toolkit class
// maps onto one kind; other layers may map their own classes (a numeric edit, say).
#include <typeinfo>

class QMetaObject;
class QWidget;

namespace orbex::ui {

enum class ControlKind {
    Other,
    Edit,              // plain single-line edit
    DBEdit,            // data-bound single-line edit
    Memo,              // plain multi-line text
    DBMemo,
    CheckBox,
    DBCheckBox,
    RadioButton,
    RadioGroup,
    DBRadioGroup,
    DateEdit,          // plain date edit
    DBDateEdit,
    SpinEdit,
    DBSpinEdit,
    CalcEdit,          // data-bound numeric (calculator) edit
    ComboBox,          // plain drop-down list
    DBComboBox,
    DBLookupComboBox,
    Grid,              // plain grid or list view
    DBGrid,
    Button,            // push and tool buttons
    Label,
    DBText,
    Panel,             // frames, group boxes, plain containers
    PageControl,       // tab widget
    Page,              // one page of a tab widget
};

// The kind of the nearest mapped class among `w`'s class and its bases (kinds match
// descendants too). A page of a tab widget is Page whatever its class.
ControlKind controlKind(const QWidget* w);
// The kind only when `w`'s own class is mapped (descendants do not count); Other otherwise.
ControlKind exactControlKind(const QWidget* w);
// True for the kinds that edit text in one line or several (edits, memos, date, spin,
// calculator, combo and lookup boxes).
bool isTextEditKind(ControlKind kind);

// Maps a class of another layer onto a kind.
void registerControlKind(const QMetaObject* meta, const std::type_info& type, ControlKind kind);
template <typename T>
void registerControlKind(ControlKind kind) { registerControlKind(&T::staticMetaObject, typeid(T), kind); }

}  // namespace orbex::ui
