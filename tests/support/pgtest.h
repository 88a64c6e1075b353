#pragma once
// Test access to the private test cluster: a database of its own per test, cloned from the
// template `orbex`, and a plain libpq connection for arranging rows and asserting on them.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbex::test {

using Cell = std::optional<std::string>;  // std::nullopt is SQL NULL
using Row = std::vector<Cell>;
using Rows = std::vector<Row>;

// Points libpq (PG* variables) at the private cluster in `clusterDir`, unless
// ORBEX_TEST_PGHOST asks to keep the environment as it is.
void useTestCluster(const char* clusterDir);

// A libpq connection whose failures throw std::runtime_error with the server's message.
class PgConnection {
public:
    explicit PgConnection(const std::string& conninfo);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    PGconn* get() const { return conn_; }
    // Runs one or more statements (simple protocol, no parameters).
    void exec(const std::string& sql);
    // Runs one statement with text parameters ($1, $2, ...) and returns every row.
    Rows rows(const std::string& sql, const std::vector<Cell>& params = {});
    // First column of the first row; throws when there is no row.
    Cell value(const std::string& sql, const std::vector<Cell>& params = {});
    // Runs a statement that must fail and returns the server's primary message.
    std::string error(const std::string& sql, const std::vector<Cell>& params = {});

private:
    PGconn* conn_ = nullptr;
};

// A database cloned from the template for one test; dropped when the object goes.
// Set ORBEX_KEEP_TEST_DB=1 to keep it for inspection.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& name() const { return name_; }
    // libpq connection string for this database as `user` (empty: the superuser);
    // passwords come from PGPASSFILE.
    std::string conninfo(const std::string& user = {}) const;
    std::unique_ptr<PgConnection> connect(const std::string& user = {}) const;

private:
    std::string name_;
};

// Fixture: every test gets a fresh database and a superuser connection `pg`.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<PgConnection> pg;
};

}  // namespace orbex::test
