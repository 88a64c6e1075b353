#pragma once
// Data-bound date edit: "dd/mm/yyyy" typed into a mask; an empty mask is Null.
#include "DBEdit.h"

namespace orbex::ui {

class DBDateEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);
};

}  // namespace orbex::ui
