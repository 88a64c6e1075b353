// Screens declared as tables of fields in pages and groups.
#include "uitest.h"
#include "ui/ControlKind.h"
#include "ui/DBCheckBox.h"
#include "ui/DBComboBox.h"
#include "ui/DBEdit.h"
#include "ui/FieldTable.h"
#include "ui/Form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orbex;
using ui::FieldKind;

namespace {

// Two tables of rows go into one group box, and every check then looks the controls up through the
// form by object name. A row's first string becomes that name, and the second its caption.
TEST(FieldTable, PagesGroupsAndRowsBecomeNamedControls)
{
    ui::Form form;
    auto* pages = new QTabWidget(&form);
    pages->setObjectName("PageControl1");
    (new QVBoxLayout(&form))->addWidget(pages);
    QWidget* geral = ui::addPage(pages, "tsGeral", "Geral");
    QGroupBox* funrural = ui::addGroup(geral, "gbFunrural", "Funrural");
    ui::addFields(funrural, nullptr, {
        {"DBEdit1", "Índice", "INDICE"},
        {"chkCalcula", "Calcular Fundesa", "CALCULA", FieldKind::CheckBox},
        {"DBComboBox1", "Tipo", "TIPO", FieldKind::ComboBox, {"Pessoa física", "Pessoa jurídica"}, {"F", "J"}},
    });
    // A second table appends below the first, here in two columns.
    std::vector<ui::FieldRow> many;
    // Numbering continues after DBEdit1 so that no name repeats: 200 rows, DBEdit2 to DBEdit201.
    for (int i = 2; i < 202; ++i) many.push_back({QStringLiteral("DBEdit%1").arg(i), QStringLiteral("Campo %1").arg(i)});
    ui::addFields(funrural, nullptr, many, 2);
    QWidget* outros = ui::addPage(pages, "tsOutros", "Outros");

    EXPECT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(pages->indexOf(outros)), "Outros");
    EXPECT_EQ(ui::controlKind(geral), ui::ControlKind::Page);
    auto* indice = form.component<ui::DBEdit>("DBEdit1");
    ASSERT_NE(indice, nullptr);
    EXPECT_EQ(indice->parentWidget(), funrural);
    EXPECT_EQ(indice->dataField(), "INDICE");
    EXPECT_EQ(form.component<QLabel>("lblDBEdit1")->text(), "Índice");
    // The buddy link is what sends the label's mnemonic to the edit.
    EXPECT_EQ(form.component<QLabel>("lblDBEdit1")->buddy(), indice);
    EXPECT_EQ(form.component<ui::DBCheckBox>("chkCalcula")->text(), "Calcular Fundesa");
    EXPECT_EQ(form.component<QLabel>("lblchkCalcula"), nullptr);  // its caption is its own
    // The values are the codes kept in the field, not the texts that the user picks from.
    EXPECT_EQ(form.component<ui::DBComboBox>("DBComboBox1")->values(), (QStringList{"F", "J"}));

    // Both tables share this one grid, the first item of the group's layout.
    auto* grid = qobject_cast<QGridLayout*>(funrural->layout()->itemAt(0)->layout());
    ASSERT_NE(grid, nullptr);
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(grid->indexOf(form.component<ui::DBEdit>("DBEdit2")), &row, &column, &rowSpan, &columnSpan);
    // The first table used rows 0 to 2, so the second starts at row 3. Labels take the even
    // columns, which puts the first control in column 1 and the next in column 3.
    EXPECT_EQ(std::pair(row, column), std::pair(3, 1));
    grid->getItemPosition(grid->indexOf(form.component<ui::DBEdit>("DBEdit3")), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(std::pair(row, column), std::pair(3, 3));
    grid->getItemPosition(grid->indexOf(form.component<ui::DBEdit>("DBEdit201")), &row, &column, &rowSpan, &columnSpan);
    // DBEdit201 has index 199 in the second table: 199 / 2 = 99 full rows after row 3 gives 102,
    // and the remainder 1 selects the second pair of columns.
    EXPECT_EQ(std::pair(row, column), std::pair(102, 3));
}

}  // namespace
