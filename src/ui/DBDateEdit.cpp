/*
 * Adds a date mask to DBEdit, which does all the binding.
 */
#include "DBDateEdit.h"

namespace orbex::ui {

DBDateEdit::DBDateEdit(QWidget* parent) : DBEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
}

}  // namespace orbex::ui
