#pragma once
// A record editor written for the tests: two bound edits, a detail grid, an extra tool
// button and a count of its show handler, in either flavour.
#include "framework/DetailGrid.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::test {

template <typename Base>
class TF_TesteDetalhe : public Base {
public:
    TF_TesteDetalhe(QWidget* owner, db::DataSource* fonte) : Base(owner)
    {
        this->setObjectName("F_TesteDetalhe");
        DBEdit1 = new ui::DBEdit(this->body());
        DBEdit1->setObjectName("DBEdit1");
        DBEdit1->setDataSource(fonte);
        DBEdit1->setDataField("CODIGO");
        DBEdit2 = new ui::DBEdit(this->body());
        DBEdit2->setObjectName("DBEdit2");
        DBEdit2->setDataSource(fonte);
        DBEdit2->setDataField("NOME");
        Grid_Itens = new ui::DBGrid(this->body());
        Grid_Itens->setObjectName("Grid_Itens");
        this->bodyLayout()->addWidget(DBEdit1);
        this->bodyLayout()->addWidget(DBEdit2);
        this->bodyLayout()->addWidget(Grid_Itens);
        B_Extra = this->addToolButton("B_Extra", "E&xtra", "Um botão do editor");
        DBEdit1->setFocus();
        this->onShow = [this] {
            framework::TF_DetailGrid::FormShow();
            ++shows;
        };
    }
    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit2;
    ui::DBGrid* Grid_Itens;
    QToolButton* B_Extra;
    int shows = 0;
};

// Replaces the text of a bound edit as a user does: focus, select all, type.
inline void digita(QLineEdit* edit, const QString& texto)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, texto);
}

}  // namespace orbex::test
