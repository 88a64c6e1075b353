// Cached updates through update statements: applied in the caller's transaction, kept
// intact on failure, cancelled back to the loaded rows, and the in-memory dataset.
#include "db_fixture.h"

#include "db/UpdateSql.h"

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
    EXPECT_EQ(database->statementsSent() - sentBefore, 3u + 2u)
        << "one statement per changed row, and a savepoint around them";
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
    // Someone renamed row 1 after it was loaded: the modify statement matches no row.
    pg->exec("update orbex_ven.t_item set nome = 'Outro' where id = 1");
    q->edit();
    q->fieldByName("PRECO").setAsFloat(99.5);
    q->post();
    q->applyUpdates();
    EXPECT_EQ(cell("select preco from orbex_ven.t_item where id = 1"), "1234.50");
    q->commitUpdates();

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
