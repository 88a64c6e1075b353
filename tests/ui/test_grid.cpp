// The dataset grid on a real query: cells, current row both ways, mark column, handlers,
// banded header; and the sample screen's picture for the documentation.
#include "gridfixture.h"
#include "dialogscript.h"
#include "ui/BandedHeader.h"
#include "ui/DBEdit.h"
#include "ui/LanguageDispatcher.h"
#include "ui/TranslationTable.h"
#include "db/Errors.h"

#include <QDir>
#include <QHeaderView>
#include <QImage>

using namespace orbex;
using namespace orbex::test;

namespace {

class Grid : public SampleGridTest {
protected:
    void clickCell(int row, int column)
    {
        // visualRect() is in viewport coordinates, so the click must go to the viewport and not to
        // the grid widget, whose origin also includes the headers.
        const QRect rect = grid->visualRect(model->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Record numbers start at 1 and grid rows at 0: after a click on row 1 this returns 2.
    int recNo() const { return form->MainTable->recNo(); }
};

TEST_F(Grid, ShowsTheColumnsAsDeclared)
{
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 5);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Nome");
    EXPECT_EQ(cellText(0, 1), "1");
    EXPECT_EQ(cellText(2, 2), "Novilhas");
    EXPECT_EQ(cellText(0, 3), "05/11/2026");
    EXPECT_EQ(cellText(1, 4), "");  // Null
    // The role may also carry vertical flags. The mask leaves only the horizontal part to compare.
    EXPECT_EQ(model->index(0, 4).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(model->index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(model->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(grid->columnWidth(2), 160);

    // Declared columns that the query lacks stay empty; invisible ones are hidden.
    grid->setColumns({{"NOME"}, {"SEM_COLUNA", "Falta"}, {"ID", "Código", 0, {}, false}});
    EXPECT_EQ(cellText(0, 0), "Boi gordo");
    EXPECT_EQ(cellText(0, 1), "");
    EXPECT_TRUE(grid->isColumnHidden(2));

    // A closed dataset shows no rows; reopened, they come back.
    form->MainTable->close();
    EXPECT_EQ(model->rowCount(), 0);
    form->MainTable->open();
    EXPECT_EQ(model->rowCount(), 3);
}

TEST_F(Grid, CurrentRowFollowsTheDatasetAndTheReverse)
{
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // First direction: the dataset moves and the grid follows.
    form->MainTable->last();
    EXPECT_EQ(grid->currentIndex().row(), 2);

    // Second direction: the click moves the dataset, and with it the edit bound to the same table.
    clickCell(1, 2);
    EXPECT_EQ(recNo(), 2);
    EXPECT_EQ(form->control<ui::DBEdit>("DBEdit1")->text(), "Vacas");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(recNo(), 3);
}

TEST_F(Grid, ARefusedMoveShowsTheErrorAndStaysOnTheRow)
{
    DialogScript boxes;
    // Throwing before the scroll vetoes the move, so the dataset never leaves record 1.
    form->MainTable->beforeScroll = [](db::Query&) { throw db::Error("Registro bloqueado"); };
    boxes.expectMessage(ui::MessageKind::Error, "Registro bloqueado");
    clickCell(2, 1);
    boxes.verify();
    EXPECT_EQ(recNo(), 1);
    // The view has to return to row 0, or it would show a different current row from the dataset.
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST_F(Grid, MarkColumnTicksTheRowsFlag)
{
    // valueAt() takes the field's position in the query, which need not equal the grid column, so
    // it is looked up by name.
    const int flag = form->MainTable->fieldByName("FLAG").index();
    const QRect cell = grid->visualRect(model->index(1, 0));
    // The check box sits at the cell's left; a click there ticks it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 6, cell.center().y()));
    EXPECT_EQ(model->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(form->MainTable->valueAt(1, flag).toInt(), 1);
    EXPECT_EQ(form->MainTable->valueAt(0, flag).toInt(), 0);
    // Unlike typed text, a tick leaves no row open in edit.
    EXPECT_EQ(form->MainTable->state(), db::DataSetState::Browse);
    EXPECT_TRUE(model->setData(model->index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(form->MainTable->valueAt(1, flag).toInt(), 0);

    // Read-only grids tick nothing.
    grid->setReadOnly(true);
    EXPECT_FALSE(model->flags(model->index(1, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole));
}

TEST_F(Grid, TitleClicksAndDoubleClicksReachTheScreen)
{
    grid->setReadOnly(true);
    QList<int> titles;
    int doubleClicks = 0;
    grid->onTitleClick = [&](int column) { titles << column; };
    grid->onDblClick = [&] { ++doubleClicks; };
    auto* header = grid->horizontalHeader();
    // Aims 10 pixels inside section 2 and at half height, clear of the section's border, where a
    // press would start a resize.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 10, header->height() / 2));
    EXPECT_EQ(titles, QList<int>{2});
    const QRect cell = grid->visualRect(model->index(1, 2));
    // A user's double click is a click followed by the double-click event.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(doubleClicks, 1);
    // The first click of the pair had already made row 1 current, so a double-click handler finds
    // the dataset on that row.
    EXPECT_EQ(recNo(), 2);
    // On a mark cell it ticks instead of reaching the screen.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(2, 0)).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(2, 0)).center());
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(Grid, TypedCellsEditTheRowAndLeavingThePostsIt)
{
    // The dataset is still on the first row. Writing to row 1 has to move it there before editing,
    // hence record 2 in the next check.
    EXPECT_TRUE(model->setData(model->index(1, 2), "Vacas magras", Qt::EditRole));
    EXPECT_EQ(recNo(), 2);
    EXPECT_EQ(form->MainTable->state(), db::DataSetState::Edit);
    // Clicking another row is what posts the change: the state goes from Edit back to Browse.
    clickCell(2, 2);
    EXPECT_EQ(form->MainTable->state(), db::DataSetState::Browse);
    EXPECT_EQ(cellText(1, 2), "Vacas magras");
    // Posting kept the change in the dataset. Only this call sends it to the server, where the
    // query below reads it back.
    form->MainTable->applyUpdates();
    EXPECT_EQ(cell("select nome from orbex_ven.t_lote where id = 2"), "Vacas magras");
}

TEST_F(Grid, ColumnCaptionsFollowTheLanguage)
{
    // The table is owned by the form. Its three texts stand for languages 1 to 3, so language 3
    // gives "Name".
    new ui::TranslationTable(form.get(), {{ui::TextKind::DisplayLabel, "Grid", "NOME", {"Nome", "Nombre", "Name"}}});
    ui::LanguageDispatcher::instance().setLanguage(3);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
    // Also returns the shared dispatcher to Portuguese for the tests that follow.
    ui::LanguageDispatcher::instance().setLanguage(1);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Nome");
}

// The picture of the sample screen in docs/ comes from here.
TEST_F(Grid, BandedHeaderAndSamplePicture)
{
    // Measured first, because setBands() replaces the header.
    const int plainHeight = grid->horizontalHeader()->sizeHint().height();
    // Each band is a caption, a first column and a number of columns: "Lote" covers 0 to 2 and
    // "Abate" 3 and 4, together all five.
    grid->setBands({{"Lote", 0, 3}, {"Abate", 3, 2}});
    auto* banded = qobject_cast<ui::BandedHeader*>(grid->horizontalHeader());
    ASSERT_NE(banded, nullptr);
    EXPECT_GT(banded->sizeHint().height(), plainHeight);
    // Title clicks still arrive through the new header.
    int titles = 0;
    grid->onTitleClick = [&](int) { ++titles; };
    // Five pixels above the bottom edge lies the row of column titles; the bands are drawn above
    // it.
    QTest::mouseClick(banded->viewport(), Qt::LeftButton, {},
                      QPoint(banded->sectionViewportPosition(1) + 5, banded->height() - 5));
    EXPECT_EQ(titles, 1);

    form->MainTable->next();
    // Lets pending layout and paint events run, so the picture shows the second record as current.
    QApplication::processEvents();
    const QImage picture = form->grab().toImage();
    // On a scaled display the image holds more pixels than the form has units: at a ratio of 2 it
    // is twice as wide and high.
    ASSERT_EQ(picture.size(), form->size() * picture.devicePixelRatio());
    const QString path = QDir(qEnvironmentVariable("ORBEX_BINARY_DIR")).filePath("toolkit-sample.png");
    EXPECT_TRUE(picture.save(path));
}

}  // namespace
