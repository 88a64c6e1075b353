/*
 * Creates and drops a cloned database around each test and runs SQL on it through libpq, turning
 * failures into exceptions. The cluster's environment has to be set before the first connection,
 * because libpq reads it on connecting. The fixture makes the database first and then its
 * connection, and releases them in the opposite order.
 */
#include "pgtest.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace orbex::test {
namespace {

// Quotes a value for a connection string, putting a backslash before quotes and backslashes: a'b
// becomes 'a\'b'.
std::string quoteConnValue(const std::string& v)
{
    std::string out = "'";
    for (char c : v) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

std::string primaryMessage(const PGresult* res, PGconn* conn)
{
    // libpq may return no result at all, for instance when out of memory; the connection's own
    // message is used then.
    const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return primary ? primary : PQerrorMessage(conn);
}

}  // namespace

void useTestCluster(const char* clusterDir)
{
    if (std::getenv("ORBEX_TEST_PGHOST")) return;
    const std::string dir = clusterDir;
    setenv("PGHOST", (dir + "/socket").c_str(), 1);
    setenv("PGPASSFILE", (dir + "/pgpass").c_str(), 1);
    setenv("PGPORT", "5432", 1);
    setenv("PGUSER", "postgres", 1);
}

// The destructor does not run when a constructor throws, so the failed connection is closed here,
// after its message has been copied.
PgConnection::PgConnection(const std::string& conninfo)
    : conn_(PQconnectdb(conninfo.c_str()))
{
    if (PQstatus(conn_) != CONNECTION_OK) {
        std::string msg = PQerrorMessage(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw std::runtime_error("cannot connect (" + conninfo + "): " + msg);
    }
}

PgConnection::~PgConnection()
{
    if (conn_) PQfinish(conn_);
}

void PgConnection::exec(const std::string& sql)
{
    PGresult* res = PQexec(conn_, sql.c_str());
    const auto status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // The text belongs to the result, so it is copied before PQclear frees it.
        std::string msg = primaryMessage(res, conn_);
        PQclear(res);
        throw std::runtime_error(msg + "\n  in: " + sql);
    }
    PQclear(res);
}

Rows PgConnection::rows(const std::string& sql, const std::vector<Cell>& params)
{
    std::vector<const char*> values;
    // These pointers refer to strings inside params, which outlive the call; a null pointer sends
    // SQL NULL.
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    PGresult* res = PQexecParams(conn_, sql.c_str(), int(values.size()), nullptr,
                                 values.data(), nullptr, nullptr, 0);
    const auto status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        std::string msg = primaryMessage(res, conn_);
        PQclear(res);
        throw std::runtime_error(msg + "\n  in: " + sql);
    }
    Rows out;
    for (int r = 0; r < PQntuples(res); ++r) {
        Row row;
        for (int c = 0; c < PQnfields(res); ++c)
            row.push_back(PQgetisnull(res, r, c) ? Cell{} : Cell{PQgetvalue(res, r, c)});
        out.push_back(std::move(row));
    }
    PQclear(res);
    return out;
}

Cell PgConnection::value(const std::string& sql, const std::vector<Cell>& params)
{
    Rows r = rows(sql, params);
    if (r.empty() || r.front().empty()) throw std::runtime_error("no row from: " + sql);
    return r.front().front();
}

// Cuts off the statement that rows() appends, so the separator here must match the one written
// there. The final throw stands outside the try block, so an unexpected success is not mistaken
// for the server's error.
std::string PgConnection::error(const std::string& sql, const std::vector<Cell>& params)
{
    try {
        rows(sql, params);
    } catch (const std::runtime_error& e) {
        std::string msg = e.what();
        return msg.substr(0, msg.find("\n  in: "));
    }
    throw std::runtime_error("statement was expected to fail: " + sql);
}

TestDatabase::TestDatabase()
{
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once and the counter separates databases
    // within one, as in orbex_t_4711_0. The drop below clears a leftover from an earlier process
    // with the same id.
    name_ = "orbex_t_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    PgConnection admin("dbname=postgres");
    admin.exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    // PostgreSQL refuses to clone a template that has other sessions connected, so nothing may
    // stay connected to orbex.
    admin.exec("CREATE DATABASE " + name_ + " TEMPLATE orbex STRATEGY FILE_COPY");
    // Database-level settings are not cloned; the template keeps the procedure that sets them.
    PgConnection(conninfo()).exec("CALL orbex_sessao.configura_banco()");
}

TestDatabase::~TestDatabase()
{
    const char* keep = std::getenv("ORBEX_KEEP_TEST_DB");
    if (keep && std::string(keep) == "1") return;
    try {
        // FORCE ends sessions still open on the database. An exception must not leave a
        // destructor, so a failed drop is reported as a test failure.
        PgConnection("dbname=postgres").exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception& e) {
        ADD_FAILURE() << "could not drop test database " << name_ << ": " << e.what();
    }
}

std::string TestDatabase::conninfo(const std::string& user) const
{
    std::string info = "dbname=" + quoteConnValue(name_);
    if (!user.empty()) info += " user=" + quoteConnValue(user);
    return info;
}

std::unique_ptr<PgConnection> TestDatabase::connect(const std::string& user) const
{
    return std::make_unique<PgConnection>(conninfo(user));
}

void DatabaseTest::SetUp()
{
    db = std::make_unique<TestDatabase>();
    pg = db->connect();
}

void DatabaseTest::TearDown()
{
    pg.reset();
    db.reset();
}

}  // namespace orbex::test
