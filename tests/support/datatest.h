#pragma once
// Fixture: a fresh database with the connection Data_Base attached to a session of its own,
// `session`, as a host attaches its session. The superuser connection `pg` stays free for
// arranging and checking; what depends on the session (current company, key lists) goes
// through `session`.
#include "db/Database.h"
#include "pgtest.h"

#include <memory>

namespace orbex::test {

class DataBaseTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        session = db->connect();
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->attach(session->get());
    }
    void TearDown() override
    {
        database.reset();
        session.reset();
        DatabaseTest::TearDown();
    }

    std::unique_ptr<PgConnection> session;
    std::unique_ptr<db::Database> database;
};

}  // namespace orbex::test
