#pragma once
// Fixture: a fresh database whose superuser session is attached as Data_Base.
#include "db/Database.h"
#include "pgtest.h"

#include <memory>

namespace orbex::test {

class HostTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        dataBase = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        dataBase->attach(pg->get());
    }
    void TearDown() override
    {
        dataBase.reset();
        DatabaseTest::TearDown();
    }
    std::unique_ptr<db::Database> dataBase;
};

}  // namespace orbex::test
