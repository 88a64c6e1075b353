// Dataset events in the original client's order, control notifications and data sources.
#include "db_fixture.h"

#include "db/DataSource.h"

#include <QSignalSpy>

using namespace orbex::db;
using namespace orbex::test;

namespace {

// Records every dataset event, and the data source's updateData, by name in one list, so a test
// can compare the exact order across both objects. The handlers are set before the dataset is
// opened, so the events of the opening are recorded as well. A test may replace a handler, and
// that event then no longer reaches the list.
class DbEvents : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        q = items();
        // Builds one handler per event. The handler keeps only the pointer to the name, which
        // stays valid because the names passed are string literals.
        auto log = [this](const char* name) {
            return [this, name](Query&) { events.push_back(name); };
        };
        q->beforeOpen = log("beforeOpen");
        q->afterOpen = log("afterOpen");
        q->beforeClose = log("beforeClose");
        q->afterClose = log("afterClose");
        q->beforeInsert = log("beforeInsert");
        q->afterInsert = log("afterInsert");
        q->beforeEdit = log("beforeEdit");
        q->afterEdit = log("afterEdit");
        q->beforePost = log("beforePost");
        q->afterPost = log("afterPost");
        q->beforeCancel = log("beforeCancel");
        q->afterCancel = log("afterCancel");
        q->beforeDelete = log("beforeDelete");
        q->afterDelete = log("afterDelete");
        q->beforeScroll = log("beforeScroll");
        q->afterScroll = log("afterScroll");
        // Setting the default fires a field change of its own, so "change QTD" follows
        // "onNewRecord(insert)" in the list.
        q->onNewRecord = [this](Query& d) {
            events.push_back(d.state() == DataSetState::Insert ? "onNewRecord(insert)" : "onNewRecord(?)");
            d.fieldByName("QTD").setAsInteger(1);  // a default
        };
        q->onFieldChange = [this](Field& f) { events.push_back("change " + f.fieldName().toStdString()); };
        source.setDataSet(q.get());
        QObject::connect(&source, &DataSource::updateData, [this] { events.push_back("updateData"); });
    }
    // Returns the list and empties it in one step, so each check sees only what happened since the
    // previous one.
    std::vector<std::string> take() { return std::exchange(events, {}); }

    std::unique_ptr<Query> q;
    DataSource source;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(DbEvents, FireInTheOriginalOrder)
{
    q->open();
    EXPECT_EQ(take(), (Events{"beforeOpen", "afterOpen", "afterScroll"}));
    q->next();
    EXPECT_EQ(take(), (Events{"beforeScroll", "afterScroll"}));
    q->edit();
    q->fieldByName("NOME").setAsString("x");
    EXPECT_EQ(take(), (Events{"beforeEdit", "afterEdit", "change NOME"}));
    q->post();
    // updateData comes before beforePost, so controls can hand over pending input before the
    // handler looks at the row.
    EXPECT_EQ(take(), (Events{"updateData", "beforePost", "afterPost"}));
    q->insert();
    EXPECT_EQ(take(), (Events{"beforeInsert", "beforeScroll", "onNewRecord(insert)", "change QTD", "afterInsert",
                              "afterScroll"}));
    EXPECT_EQ(q->recNo(), 2) << "insert puts the new row before the current one";
    // Only defaults were set: moving away drops the row.
    q->next();
    // The default set in onNewRecord does not count as a modification, so the move cancels the row
    // instead of posting it.
    EXPECT_EQ(take(), (Events{"updateData", "beforeCancel", "afterCancel", "beforeScroll", "afterScroll"}));
    EXPECT_EQ(q->recordCount(), 3);
    q->append();
    q->fieldByName("ID").setAsInteger(9);
    take();
    q->prior();  // a modified row is posted before moving
    // updateData comes twice: the move asks once, as it did for the dropped row above, and the
    // post it leads to asks again, as a direct post does.
    EXPECT_EQ(take(), (Events{"updateData", "updateData", "beforePost", "afterPost", "beforeScroll", "afterScroll"}));
    EXPECT_EQ(q->recordCount(), 4);
    q->deleteRecord();
    // The deletion moves the cursor to another row, so the scroll pair is interleaved with the
    // delete pair.
    EXPECT_EQ(take(), (Events{"beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}));
    q->close();
    EXPECT_EQ(take(), (Events{"beforeClose", "afterClose"}));
}

TEST_F(DbEvents, HandlerThatThrowsRefusesTheAction)
{
    q->open();
    q->beforePost = [](Query&) { throw Abort(); };
    q->edit();
    q->fieldByName("NOME").setAsString("x");
    EXPECT_THROW(q->post(), Abort);
    EXPECT_EQ(q->state(), DataSetState::Edit);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "x");
    // Leaves Edit before the append below; a modified row would be posted by the move and meet the
    // beforePost that still throws.
    q->cancel();
    q->onNewRecord = [](Query&) { throw Abort(); };
    take();
    EXPECT_THROW(q->append(), Abort);
    // The refusal comes after the insert has begun, so the two "before" events are recorded but no
    // "after" event follows. The half-made row is gone again, with the dataset back in Browse and
    // three rows.
    EXPECT_EQ(take(), (Events{"beforeInsert", "beforeScroll"}));
    EXPECT_EQ(q->state(), DataSetState::Browse);
    EXPECT_EQ(q->recordCount(), 3);
    q->beforeDelete = [](Query&) { throw Abort(); };
    EXPECT_THROW(q->deleteRecord(), Abort);
    EXPECT_EQ(q->recordCount(), 3);
    q->beforeOpen = [](Query&) { throw Abort(); };
    q->close();
    EXPECT_THROW(q->open(), Abort);
    EXPECT_FALSE(q->active());
}

TEST_F(DbEvents, FieldValidationSeesTheNewValueAndARefusalKeepsTheOldOne)
{
    q->open();
    const QString antes = q->fieldByName("NOME").asString();
    // The validator reads the new value through the field itself, before it is accepted. When it
    // throws, the field goes back to the old value and stays unmodified.
    q->onFieldValidate = [](Field& f) {
        if (f.asString() == "proibido") throw Error("valor recusado");
    };
    q->edit();
    take();
    EXPECT_THROW(q->fieldByName("NOME").setAsString("proibido"), Error);
    EXPECT_EQ(q->fieldByName("NOME").asString(), antes);
    EXPECT_FALSE(q->fieldByName("NOME").modified());
    EXPECT_TRUE(take().empty()) << "a refused value notifies nobody";
    q->fieldByName("NOME").setAsString("aceito");
    EXPECT_EQ(q->fieldByName("NOME").asString(), "aceito");
    EXPECT_EQ(take(), (Events{"change NOME"}));
}

TEST_F(DbEvents, DisabledControlsGetOneRefreshAfterwards)
{
    QSignalSpy data(&source, &DataSource::dataChanged);
    QSignalSpy state(&source, &DataSource::stateChanged);
    QSignalSpy layout(&source, &DataSource::layoutChanged);
    QSignalSpy record(&source, &DataSource::recordChanged);
    q->open();
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(state.count(), 1);
    data.clear();
    // The calls nest: two disables need two enables before the controls hear anything.
    q->disableControls();
    q->disableControls();
    for (q->first(); !q->eof(); q->next()) {
        q->edit();
        q->fieldByName("QTD").setAsInteger(0);
        q->post();
    }
    q->enableControls();
    EXPECT_EQ(data.count(), 0) << "still disabled once";
    q->enableControls();
    // One signal stands for all the moves, edits and posts over three rows.
    EXPECT_EQ(data.count(), 1);
    EXPECT_EQ(record.count(), 0);
    // The list was never emptied in this test, so this covers the three posts in the loop:
    // disabled controls are not asked for input either.
    EXPECT_TRUE(std::find(events.begin(), events.end(), "updateData") == events.end());
    // One from the opening and one from the final enableControls; the edits and posts in between
    // add none.
    EXPECT_EQ(state.count(), 2) << "one refresh of the state after the edits";

    q->edit();
    q->fieldByName("NOME").setAsString("y");
    ASSERT_EQ(record.count(), 2);
    // The first index picks the emission, the second its argument. A null field means that the
    // whole row is to be read again.
    EXPECT_EQ(record.at(0).at(0).value<Field*>(), nullptr) << "edit: the whole row";
    EXPECT_EQ(record.at(1).at(0).value<Field*>(), &q->fieldByName("NOME"));
}

TEST_F(DbEvents, DataSourceForwardsWhileEnabledAndOutlivesEitherSide)
{
    QSignalSpy data(&source, &DataSource::dataChanged);
    q->open();
    source.setEnabled(false);
    // Cleared after disabling, so the zero below is about the move alone.
    data.clear();
    q->next();
    EXPECT_EQ(data.count(), 0);
    source.setEnabled(true);
    q->next();
    // The spy was not cleared again, so this one signal is the total for enabling the source and
    // moving.
    EXPECT_EQ(data.count(), 1);

    // Dataset destroyed first: the source empties its controls.
    QSignalSpy layout(&source, &DataSource::layoutChanged);
    q.reset();
    EXPECT_EQ(source.dataSet(), nullptr);
    EXPECT_EQ(layout.count(), 1);

    // Source destroyed first: the dataset goes on.
    auto other = items();
    {
        // Gone before the dataset opens; had it stayed registered there, the open and the move
        // below would notify a destroyed object.
        DataSource shortLived;
        shortLived.setDataSet(other.get());
    }
    other->open();
    other->next();
    EXPECT_EQ(other->recNo(), 2);
}
