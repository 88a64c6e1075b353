// Cached updates through update statements: applied in the caller's transaction, kept
// intact on failure, cancelled back to the loaded rows, and the in-memory dataset.
#include "db_fixture.h"

#include "db/UpdateSql.h"

#include <libpq-fe.h>

#include <algorithm>
#include <map>

using namespace orbex::db;
using namespace orbex::test;

namespace {

class DbCached : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        upd.insertSql = {"insert into orbex_ven.t_item (id, nome, preco) values (:id, :nome, :preco)"};
        upd.modifySql = {"update orbex_ven.t_item set id = :id, nome = :nome, preco = :preco",
                         "where id = :OLD_ID and nome = :old_nome"};
        upd.deleteSql = {"delete from orbex_ven.t_item where id = :OLD_ID"};
        q = items();
        q->setCachedUpdates(true);
        q->setUpdateObject(&upd);
        q->open();
    }

    // Inserts row 4, renames and re-keys row 1 to 10, deletes row 2.
    void changeRows()
    {
        q->append();
        q->fieldByName("ID").setAsInteger(4);
        q->fieldByName("NOME").setAsString("Garrote");
        q->post();
        q->first();
        q->edit();
        q->fieldByName("ID").setAsInteger(10);
        q->fieldByName("NOME").setAsString("Boi magro");
        q->post();
        q->next();
        q->deleteRecord();
    }
    std::string serverRows()
    {
        return cell("select string_agg(id || ':' || nome, ',' order by id) from orbex_ven.t_item");
    }

    UpdateSql upd;
    std::unique_ptr<Query> q;
};

}  // namespace

TEST_F(DbCached, InsertModifyAndDeleteApplyInOneTransaction)
{
    changeRows();
    EXPECT_TRUE(q->updatesPending());
    EXPECT_EQ(serverRows(), "1:Boi,2:Vaca,3:Novilha") << "nothing applied before applyUpdates";
    EXPECT_EQ(q->recordCount(), 3);
    q->first();
    EXPECT_EQ(q->fieldByName("ID").oldValue(), QVariant(1.0));

    database->startTransaction();
    const auto sentBefore = database->statementsSent();
    q->applyUpdates();
    EXPECT_EQ(database->statementsSent() - sentBefore, 3u + 2u + 1u)
        << "one statement per changed row, a savepoint around them, and the names of the table's "
           "columns, read once per session for the modify's check";
    EXPECT_EQ(cell("select count(*) from orbex_ven.t_item"), "3") << "not visible outside before commit";
    database->commit();
    q->commitUpdates();
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(serverRows(), "3:Novilha,4:Garrote,10:Boi magro");
    EXPECT_EQ(q->fieldByName("ID").oldValue(), QVariant(10.0)) << "committed values are the loaded ones";
    q->applyUpdates();  // nothing left to run
    EXPECT_EQ(serverRows(), "3:Novilha,4:Garrote,10:Boi magro");
}

TEST_F(DbCached, FailedApplyKeepsTheCacheForARetry)
{
    changeRows();
    q->locate("ID", 4);
    q->edit();
    q->fieldByName("ID").setAsInteger(3);  // collides with an existing row
    q->post();

    // Inside the caller's transaction: the caller's own work and the transaction survive,
    // the rows applied before the failure do not.
    database->startTransaction();
    auto mine = query("insert into orbex_ven.t_item (id, nome) values (20, 'Meu')");
    mine->execSql();
    EXPECT_THROW(q->applyUpdates(), DatabaseError);
    EXPECT_TRUE(database->inTransaction());
    auto seen = query("select string_agg(id::text, ',' order by id) ids from orbex_ven.t_item");
    seen->open();
    EXPECT_EQ(seen->fieldByName("IDS").asString(), "1,2,3,20");
    seen->close();
    database->rollback();

    // Outside a transaction the apply is all or nothing as well.
    EXPECT_THROW(q->applyUpdates(), DatabaseError);
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(serverRows(), "1:Boi,2:Vaca,3:Novilha");

    EXPECT_TRUE(q->updatesPending());
    EXPECT_EQ(q->recordCount(), 3);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 3);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Garrote");
    EXPECT_TRUE(q->fieldByName("ID").oldValue().isNull()) << "still an inserted row";

    q->edit();
    q->fieldByName("ID").setAsInteger(5);
    q->post();
    database->startTransaction();
    q->applyUpdates();
    database->commit();
    q->commitUpdates();
    EXPECT_EQ(serverRows(), "3:Novilha,5:Garrote,10:Boi magro");
}

// Many changed rows travel together, in a few round trips; the first one refused (by the
// server, or because another session changed it) stops them all: nothing is stored and the
// cache stays for a retry. A session lost on the way says so.
TEST_F(DbCached, APipelinedApplyIsAllOrNothing)
{
    pg->exec("insert into orbex_ven.t_item (id, nome) select g, 'Lote ' || g from generate_series(100, 1599) g");
    q->close();
    q->open();
    for (q->first(); !q->eof(); q->next()) {
        q->edit();
        q->fieldByName("NOME").setAsString(q->fieldByName("NOME").asString() + " v2");
        q->post();
    }
    const auto renamed = [this] { return cell("select count(*) from orbex_ven.t_item where nome like '% v2'"); };

    // Refused by the server in the middle.
    q->locate("ID", 700);
    q->edit();
    q->fieldByName("NOME").setAsString(QString(40, u'x'));
    q->post();
    const auto tripsBefore = database->roundTrips();
    try {
        q->applyUpdates();
        ADD_FAILURE() << "a name too long was stored";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("30")) << e.message().toStdString();
    }
    EXPECT_LT(database->roundTrips() - tripsBefore, 20u) << "1,503 rows in a few round trips";
    EXPECT_EQ(renamed(), "0");
    EXPECT_FALSE(database->inTransaction());

    // Refused by the check of the row another session changed.
    q->edit();
    q->fieldByName("NOME").setAsString("Lote 700 ok");
    q->post();
    pg->exec("update orbex_ven.t_item set nome = 'Outro' where id = 1200");
    EXPECT_THROW(q->applyUpdates(), RecordChangedError);
    EXPECT_EQ(renamed(), "0");
    EXPECT_EQ(cell("select nome from orbex_ven.t_item where id = 1200"), "Outro");

    // The same cache, retried once the other change is gone, stores every row.
    pg->exec("update orbex_ven.t_item set nome = 'Lote 1200' where id = 1200");
    EXPECT_TRUE(q->updatesPending());
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_EQ(renamed(), "1502");
    EXPECT_EQ(cell("select nome from orbex_ven.t_item where id = 700"), "Lote 700 ok");

    // A session lost before the answers came.
    for (q->first(); !q->eof(); q->next()) {
        q->edit();
        q->fieldByName("PRECO").setAsFloat(2);
        q->post();
    }
    pg->exec("select pg_terminate_backend(" + std::to_string(PQbackendPID(session->get())) + ")");
    EXPECT_THROW(q->applyUpdates(), ConnectionLostError);
    EXPECT_TRUE(q->updatesPending());
    EXPECT_EQ(cell("select count(*) from orbex_ven.t_item where preco = 2"), "0");
}

TEST_F(DbCached, AppliedChangesCountOnlyOnceTheirTransactionCommits)
{
    changeRows();
    // Rolled back: the same changes are pending again and a second apply repeats them.
    database->startTransaction();
    q->applyUpdates();
    q->applyUpdates();  // applied in this transaction already: nothing runs twice
    EXPECT_EQ(cell("select count(*) from orbex_ven.t_item"), "3");
    database->rollback();
    EXPECT_TRUE(q->updatesPending());
    EXPECT_EQ(serverRows(), "1:Boi,2:Vaca,3:Novilha");

    // A commit, here inside a block run on the same connection, settles what was applied.
    database->startTransaction();
    q->applyUpdates();
    auto bloco = query("begin commit; end;");
    bloco->execSql();
    EXPECT_FALSE(q->updatesPending()) << "settled by the block's commit";
    EXPECT_EQ(serverRows(), "3:Novilha,4:Garrote,10:Boi magro");
    EXPECT_EQ(q->fieldByName("ID").oldValue(), q->fieldByName("ID").value());
}

TEST_F(DbCached, OldValuesAddressTheRowAsLoaded)
{
    // Someone renamed row 1 after it was loaded: the modify statement matches no row, which
    // is an error and not a silent success; nothing is stored and the change stays cached.
    pg->exec("update orbex_ven.t_item set nome = 'Outro' where id = 1");
    q->edit();
    q->fieldByName("PRECO").setAsFloat(99.5);
    q->post();
    try {
        q->applyUpdates();
        ADD_FAILURE() << "a modify that found no row was taken as applied";
    } catch (const RecordChangedError& e) {
        EXPECT_EQ(e.rowsAffected(), 0);
    }
    EXPECT_EQ(cell("select preco from orbex_ven.t_item where id = 1"), "1234.50");
    EXPECT_TRUE(q->updatesPending());
    q->cancelUpdates();

    // After a reopen the loaded name is the current one.
    q->close();
    q->open();
    q->edit();
    q->fieldByName("PRECO").setAsFloat(99.5);
    q->post();
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_EQ(cell("select preco from orbex_ven.t_item where id = 1"), "99.50");
}

namespace {

// Every column of the item written back from the row, as the screens' modify statements do.
class DbConflicts : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        upd.modifySql = {"update orbex_ven.t_item set nome = :nome, preco = :preco, criado = :criado,",
                         "  obs = :obs, qtd = :qtd where id = :OLD_ID"};
        upd.deleteSql = {"delete from orbex_ven.t_item where id = :OLD_ID"};
    }
    std::unique_ptr<Query> open(const QString& sql = {})
    {
        auto q = sql.isEmpty() ? items() : query(sql);
        q->setCachedUpdates(true);
        q->setUpdateObject(&upd);
        q->open();
        return q;
    }
    // Applies the cache in a transaction as the record editor does; rolls back on failure.
    void save(Query& q)
    {
        database->startTransaction();
        try {
            q.applyUpdates();
            database->commit();
        } catch (...) {
            database->rollback();
            throw;
        }
        q.commitUpdates();
    }
    std::string row1()
    {
        return cell("select coalesce((select nome || '|' || preco || '|' || coalesce(obs, '-') || '|' || "
                    "to_char(criado, 'dd/mm/yyyy hh24:mi:ss') from orbex_ven.t_item where id = 1), '<none>')");
    }
    UpdateSql upd;
};

}  // namespace

// Another session's work meets this session's save of the same row: what nobody else touched
// saves and leaves the other's change in place; a column both changed, or a row the other
// deleted, is refused with nothing stored and the change kept for a retry.
TEST_F(DbConflicts, ASaveNeverUndoesAnotherSessionsChange)
{
    struct Case {
        const char* name;
        const char* other;  // what the other session does after this one read the row
        bool refused;
        const char* stored;  // row 1 afterwards
    };
    const Case cases[] = {
        {"an unrelated column", "update orbex_ven.t_item set obs = 'magro' where id = 1", false,
         "Boi|99.50|magro|05/11/2026 10:20:30"},
        {"the same column", "update orbex_ven.t_item set preco = 1 where id = 1", true,
         "Boi|1.00|gordo|05/11/2026 10:20:30"},
        {"the row deleted", "delete from orbex_ven.t_item where id = 1", true, "<none>"},
        {"nothing", "select 1", false, "Boi|99.50|gordo|05/11/2026 10:20:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pg->exec("delete from orbex_ven.t_item where id = 1; insert into orbex_ven.t_item values (1, 'Boi', "
                 "1234.5, to_date('05/11/2026 10:20:30', 'dd/mm/yyyy hh24:mi:ss'), 'gordo', 3)");
        auto q = open();
        q->edit();
        q->fieldByName("PRECO").setAsFloat(99.5);
        q->post();
        pg->exec(c.other);
        if (c.refused) {
            EXPECT_THROW(save(*q), RecordChangedError);
            EXPECT_TRUE(q->updatesPending()) << "kept for a retry";
            EXPECT_THROW(save(*q), RecordChangedError) << "a retry is refused again, never forced";
        } else {
            EXPECT_NO_THROW(save(*q));
            EXPECT_FALSE(q->updatesPending());
        }
        EXPECT_EQ(row1(), c.stored);
    }
}

// The check compares what was read the way it was read: numbers as the client holds them,
// dates to the second, texts, and no false conflict for a column the query computes.
TEST_F(DbConflicts, UnchangedValuesOfEveryKindAreNoConflict)
{
    auto q = open();
    q->edit();  // row 1: a number with cents, a date with time, a text
    q->fieldByName("PRECO").setAsFloat(0.1 + 0.2);
    q->fieldByName("CRIADO").setAsDateTime(QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5)));
    q->fieldByName("OBS").setAsString("muito gordo");
    q->fieldByName("NOME").setAsString("Boi 2");
    q->post();
    q->next();  // row 2: a date without time, Nulls
    q->edit();
    q->fieldByName("QTD").setAsInteger(4);
    q->fieldByName("OBS").setAsString("nova");
    q->post();
    EXPECT_NO_THROW(save(*q));
    EXPECT_EQ(row1(), "Boi 2|0.30|muito gordo|02/01/2027 03:04:05");
    // Saved again from the values just written: they compare equal to what is stored.
    q->first();
    q->edit();
    q->fieldByName("QTD").setAsInteger(5);
    q->fieldByName("PRECO").setAsFloat(7);
    q->post();
    EXPECT_NO_THROW(save(*q));
    EXPECT_EQ(cell("select qtd || '|' || preco from orbex_ven.t_item where id = 1"), "5|7.00");

    // Row 3's price is Null; the query shows 0 for it, which is no conflict.
    auto computed = open("select id, nome, nvl(preco, 0) preco, criado, obs, qtd from orbex_ven.t_item order by id");
    computed->last();
    computed->edit();
    computed->fieldByName("PRECO").setAsFloat(12);
    computed->post();
    EXPECT_NO_THROW(save(*computed));
    EXPECT_EQ(cell("select preco from orbex_ven.t_item where id = 3"), "12.00");
}

// Rows read through a view and written to its table: the view's column is read again the
// way it was read (a value the view computes, such as NVL(preco, 0), is no conflict), and a
// change another session made to it still is.
TEST_F(DbConflicts, ARowReadThroughAViewIsCheckedThroughTheView)
{
    pg->exec("create view orbex_ven.v_t_item as select id, nome, nvl(preco, 0) preco, obs from orbex_ven.t_item");
    upd.modifySql = {"update orbex_ven.t_item set nome = :nome, preco = :preco where id = :OLD_ID"};
    auto q = open("select * from orbex_ven.v_t_item order by id");
    q->last();  // row 3: its price is Null, read as 0
    q->edit();
    q->fieldByName("PRECO").setAsFloat(12);
    q->post();
    EXPECT_NO_THROW(save(*q));
    q->first();
    q->edit();
    q->fieldByName("PRECO").setAsFloat(13);
    q->post();
    pg->exec("update orbex_ven.t_item set preco = 14 where id = 1");
    EXPECT_THROW(save(*q), RecordChangedError);
    q->cancelUpdates();
    q->next();
    q->edit();
    q->fieldByName("NOME").setAsString("Vaca velha");
    q->post();
    pg->exec("update orbex_ven.t_item set preco = 15 where id = 2");
    EXPECT_NO_THROW(save(*q)) << "another column changed meanwhile";
    EXPECT_EQ(cell("select string_agg(id || ':' || nome || ':' || preco, ',' order by id) from orbex_ven.t_item"),
              "1:Boi:14.00,2:Vaca velha:15.00,3:Novilha:12.00");
}

// A delete that finds no row (another session deleted it) is refused as well.
TEST_F(DbConflicts, ADeleteOfARowAnotherSessionDeletedIsRefused)
{
    auto q = open();
    pg->exec("delete from orbex_ven.t_item where id = 1");
    q->deleteRecord();
    EXPECT_THROW(save(*q), RecordChangedError);
    EXPECT_TRUE(q->updatesPending());
    EXPECT_EQ(cell("select count(*) from orbex_ven.t_item"), "2");
    q->cancelUpdates();
    q->last();
    q->deleteRecord();
    EXPECT_NO_THROW(save(*q));
    EXPECT_EQ(cell("select string_agg(id::text, ',') from orbex_ven.t_item"), "2");
}

TEST_F(DbCached, CancelRestoresTheRowsAsLoaded)
{
    changeRows();
    q->cancelUpdates();
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(q->recordCount(), 3);
    QStringList names;
    for (q->first(); !q->eof(); q->next()) names << q->fieldByName("NOME").asString();
    EXPECT_EQ(names, (QStringList{"Boi", "Vaca", "Novilha"}));
    EXPECT_EQ(serverRows(), "1:Boi,2:Vaca,3:Novilha");

    // Without an update object there is nothing to apply with.
    q->setUpdateObject(nullptr);
    q->first();
    q->edit();
    q->fieldByName("NOME").setAsString("x");
    q->post();
    EXPECT_THROW(q->applyUpdates(), Error);
    // Turning the cache off discards what it held.
    q->setCachedUpdates(false);
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Boi");
}

// Rows changed side by side with untouched ones, made here and deleted, keep their values,
// their order and their bookmarks through a rolled-back apply, a committed one, and a cancel
// after that commit (which goes back to what was stored, not to what was first read).
TEST_F(DbCached, ManyChangedRowsKeepValuesOrderAndBookmarks)
{
    pg->exec("insert into orbex_ven.t_item (id, nome) select g, 'Item ' || g from generate_series(4, 30) g");
    q->close();
    q->open();
    auto rows = [&] {
        QStringList out;
        for (q->first(); !q->eof(); q->next())
            out << QStringLiteral("%1:%2").arg(q->fieldByName("ID").asInteger()).arg(q->fieldByName("NOME").asString());
        return out;
    };
    auto byId = [](QStringList list) {
        std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
            return a.section(':', 0, 0).toInt() < b.section(':', 0, 0).toInt();
        });
        return list.join(',').toStdString();
    };
    auto addRow = [&](bool atEnd, int id) {
        atEnd ? q->append() : q->insert();
        q->fieldByName("ID").setAsInteger(id);
        q->fieldByName("NOME").setAsString(QStringLiteral("Novo %1").arg(id));
        q->post();
    };
    const QStringList firstRead = rows();

    QStringList expected;
    for (int id = 1; id <= 30; ++id) {
        if (id == 11) expected << "100:Novo 100";
        if (id % 5 == 0) continue;
        expected << (id % 3 == 0 ? QStringLiteral("%1:Novo %1").arg(id) : firstRead[id - 1]);
    }
    expected << "200:Novo 200";
    for (int id = 1; id <= 30; ++id) {
        ASSERT_TRUE(q->locate("ID", id));
        if (id % 5 == 0) {
            q->deleteRecord();
        } else if (id % 3 == 0) {
            q->edit();
            q->fieldByName("NOME").setAsString(QStringLiteral("Novo %1").arg(id));
            q->post();
        }
    }
    q->locate("ID", 11);
    addRow(false, 100);
    addRow(true, 200);
    addRow(true, 300);
    q->deleteRecord();  // never applied: leaves no trace
    std::map<int, Query::Bookmark> marks;
    for (int id : {100, 200, 6, 7}) {
        ASSERT_TRUE(q->locate("ID", id));
        marks[id] = q->bookmark();
    }
    auto checkRows = [&](const char* when) {
        EXPECT_EQ(rows(), expected) << when;
        for (const auto& [id, mark] : marks) {
            ASSERT_TRUE(q->bookmarkValid(mark)) << when << ": row " << id;
            q->gotoBookmark(mark);
            EXPECT_EQ(q->fieldByName("ID").asInteger(), id) << when;
        }
    };
    checkRows("cached");

    database->startTransaction();
    q->applyUpdates();
    database->rollback();
    EXPECT_TRUE(q->updatesPending());
    EXPECT_EQ(serverRows(), byId(firstRead));
    checkRows("after a rollback");

    database->startTransaction();
    q->applyUpdates();
    database->commit();
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(serverRows(), byId(expected));
    checkRows("after the commit");

    // Changed again and applied in a transaction that rolls back, then cancelled.
    for (q->first(); !q->eof(); q->next()) {
        q->edit();
        q->fieldByName("NOME").setAsString("Outro");
        q->post();
    }
    q->locate("ID", 7);
    q->deleteRecord();
    addRow(true, 400);
    database->startTransaction();
    q->applyUpdates();
    database->rollback();
    q->cancelUpdates();
    EXPECT_FALSE(q->updatesPending());
    checkRows("after the cancel");
}

TEST_F(DbTest, InMemoryDatasetRunsNothing)
{
    UpdateSql comments;
    comments.modifySql = {"/* inserido para permitir alterar */"};
    comments.insertSql = {"/* inserido para permitir inserir */"};
    comments.deleteSql = {"/* inserido para permitir excluir */"};
    auto criterio = query("select  rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador, "
                          "rpad(' ',40) valor1, rpad(' ',40) valor2 from dual where 1 = 0");
    criterio->setCachedUpdates(true);
    criterio->setUpdateObject(&comments);
    criterio->open();
    EXPECT_EQ(criterio->fieldNames(), (QStringList{"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"}));
    for (const char* campo : {"CODIGO", "NOME"}) {
        criterio->append();
        criterio->fieldByName("CAMPO").setAsString(campo);
        criterio->fieldByName("OPERADOR").setAsString("=");
        criterio->post();
    }
    criterio->first();
    criterio->deleteRecord();
    criterio->append();
    criterio->fieldByName("CAMPO").setAsString("PRECO");
    criterio->post();
    criterio->first();
    criterio->edit();
    criterio->fieldByName("VALOR1").setAsString("10");
    criterio->post();

    const auto sentBefore = database->statementsSent();
    criterio->applyUpdates();
    criterio->commitUpdates();
    EXPECT_EQ(database->statementsSent(), sentBefore);
    EXPECT_FALSE(criterio->updatesPending());
    ASSERT_EQ(criterio->recordCount(), 2);
    criterio->first();
    EXPECT_EQ(criterio->fieldByName("CAMPO").asString(), "NOME");
    EXPECT_EQ(criterio->fieldByName("VALOR1").asString(), "10");
    criterio->next();
    EXPECT_EQ(criterio->fieldByName("CAMPO").asString(), "PRECO");
    criterio->close();
    criterio->open();
    EXPECT_TRUE(criterio->isEmpty()) << "closing drops the rows";
}
