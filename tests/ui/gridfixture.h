#pragma once
// The sample form's grid over a real query, shown and active: the fixture of the grid tests.
#include "boundform.h"
#include "uitest.h"

namespace orbex::test {

class SampleGridTest : public BoundFormTest {
protected:
    void SetUp() override
    {
        BoundFormTest::SetUp();
        form = std::make_unique<TF_LoteAmostra>();
        form->resize(720, 560);
        form->MainTable->open();
        showActive(form.get());
        grid = form->Grid;
        model = grid->dataModel();
    }
    void TearDown() override
    {
        form.reset();
        BoundFormTest::TearDown();
    }
    QString cellText(int row, int column) { return model->index(row, column).data().toString(); }

    std::unique_ptr<TF_LoteAmostra> form;
    ui::DBGrid* grid = nullptr;
    ui::DataSetModel* model = nullptr;
};

}  // namespace orbex::test
