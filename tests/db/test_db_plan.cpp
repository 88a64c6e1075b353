// Running a rewritten statement's plan: parameters bound by name in every step, blocks all
// or nothing whether or not the caller has a transaction, commit steps inside a block.
#include "db_fixture.h"

#include "db/Statement.h"

#include <libpq-fe.h>

using namespace orbex::db;
using namespace orbex::test;
using Kind = sql::Step::Kind;

namespace {

class DbPlan : public DbTest {
protected:
    // Supplies the one parameter the plans use: id, in any letter case, is the Float 50, and other
    // names are answered with false. A step holding :ID or :id therefore works with 50.
    detail::ParamSource params = [](const QString& name, DataType& type, Value& value) {
        if (name.compare("id", Qt::CaseInsensitive) != 0) return false;
        type = DataType::Float;
        value = 50.0;
        return true;
    };
    sql::Step statement(const QString& text) { return {Kind::Statement, text}; }
    sql::Step insertId(int id) { return statement(QStringLiteral("insert into orbex_ven.t_item (id) values (%1)").arg(id)); }
    std::string ids() { return cell("select string_agg(id::text, ',' order by id) from orbex_ven.t_item"); }
};

}  // namespace

TEST_F(DbPlan, BlockOutsideATransactionIsAllOrNothing)
{
    // The true marks the plan as a block. 40 and 50 go in, then 1 hits an existing key and the
    // failure takes both back. As the caller has no transaction, the plan must not leave one open
    // either.
    const sql::Plan failing{{insertId(40), statement("insert into orbex_ven.t_item (id) values (:ID)"), insertId(1)}, true};
    EXPECT_THROW(detail::runPlan(*database, failing, params), DatabaseError);
    EXPECT_EQ(ids(), "1,2,3");
    EXPECT_FALSE(database->inTransaction());

    const sql::Plan ok{{insertId(40), statement("insert into orbex_ven.t_item (id) values (:id)")}, true};
    detail::runPlan(*database, ok, params);
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(ids(), "1,2,3,40,50");
}

TEST_F(DbPlan, BlockInsideTheCallersTransactionLeavesItUsable)
{
    database->startTransaction();
    detail::runPlan(*database, {{insertId(30)}, false}, params);
    // Key 2 exists, so this block fails after inserting 40. The undoing has to stop at the start
    // of the block, because 30 was inserted earlier in the same transaction and must survive.
    const sql::Plan failing{{insertId(40), insertId(2)}, true};
    EXPECT_THROW(detail::runPlan(*database, failing, params), DatabaseError);
    EXPECT_TRUE(database->inTransaction());
    // The caller's earlier work survives and the transaction goes on.
    detail::runPlan(*database, {{insertId(31)}, true}, params);
    database->commit();
    EXPECT_EQ(ids(), "1,2,3,30,31");
}

TEST_F(DbPlan, CommitStepInsideABlockCommitsEverything)
{
    database->startTransaction();
    detail::runPlan(*database, {{insertId(30)}, false}, params);
    // The commit step makes 30 and 40 permanent, including the caller's row from before the block.
    // 41 comes after it and is lost when the duplicate 1 fails.
    const sql::Plan plan{{insertId(40), sql::Step{Kind::Commit, {}}, insertId(41), insertId(1)}, true};
    EXPECT_THROW(detail::runPlan(*database, plan, params), DatabaseError);
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(ids(), "1,2,3,30,40") << "committed up to the commit step, the rest rolled back";

    // The rollback step undoes 60, and 61, which runs after it, stays.
    const sql::Plan rollback{{insertId(60), sql::Step{Kind::Rollback, {}}, insertId(61)}, false};
    database->startTransaction();
    detail::runPlan(*database, rollback, params);
    EXPECT_EQ(ids(), "1,2,3,30,40,61");
}

TEST_F(DbPlan, LastStatementGivesTheRows)
{
    // With id bound as 50 the condition is id < 2, so the update touches row 1 alone. The count
    // comes from the second statement, whose result is the one handed back.
    const sql::Plan plan{{statement("update orbex_ven.t_item set qtd = 5 where id < :id - 48"),
                          statement("select count(*) from orbex_ven.t_item where qtd = 5")}, false};
    detail::Result res = detail::runPlan(*database, plan, params);
    ASSERT_TRUE(res);
    ASSERT_EQ(PQntuples(res.get()), 1);
    EXPECT_STREQ(PQgetvalue(res.get(), 0, 0), "1") << "only row 1 is below :id - 48";
}
