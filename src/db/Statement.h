#pragma once
// Running statements on a connection through the extended query protocol, with ":name"
// parameters bound as $n and typed (internal to the dataset client).
#include "SqlLexer.h"
#include "SqlRewriter.h"
#include "Types.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

typedef struct pg_result PGresult;
typedef struct pg_conn PGconn;

namespace orbex::db {
class Database;
class DatabaseError;
}

namespace orbex::db::detail {

struct ResultDeleter {
    void operator()(PGresult* r) const;
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Supplies the declared type and the value of the parameter `name`; false when unknown
// (it is then bound as a typeless Null).
using ParamSource = std::function<bool(const QString& name, DataType& type, Value& value)>;

// The server's error: primary message, then DETAIL and HINT lines; the SQLSTATE.
DatabaseError errorOf(const PGresult* res, PGconn* conn);

// Runs a text without parameters (BEGIN, COMMIT, SAVEPOINT ...); throws DatabaseError.
void execCommand(Database& db, const char* command);

// A statement with its ":name" parameters bound as $n: the text, types and values sent.
struct BoundStatement {
    QByteArray text;
    std::vector<unsigned> types;
    std::vector<std::optional<QByteArray>> values;  // nullopt: Null
};
// A statement's text around its ":name" parameters, read once for the rows that bind it.
struct StatementShape {
    std::vector<QString> names;  // each parameter once, in the order of first use
    struct Place {
        size_t name;         // into names
        bool testedForNull;  // stands before IS [NOT] NULL
    };
    std::vector<Place> places;       // in the text's order
    std::vector<QByteArray> pieces;  // UTF-8 text before each place, and after the last
};
StatementShape shapeOf(const sql::Tokens& tokens);
BoundStatement bindStatement(Database& db, const StatementShape& shape, const ParamSource& params);

// Whether this session already knows how the server reads the statement's texts of no type
// (then they are typed accordingly); a statement not known yet must run alone first.
bool settleTextTypes(Database& db, BoundStatement& s);

// Runs one statement (dialect already PostgreSQL) with its parameters bound.
Result execStatement(Database& db, const QString& sql, const ParamSource& params);

// Runs statements whose texts' types are settled in order, in one round trip (libpq's
// pipeline). Returns every result, or throws the error of the first that failed; nothing
// after it ran.
std::vector<Result> execAll(Database& db, const std::vector<BoundStatement>& statements);

// The plan that runs `sql`: the rewriter's when the connection asks for it, else the text.
sql::Plan planFor(const Database& db, const QString& sql, const QHash<QString, DataType>& types);

// Makes a run of statements all or nothing, as one statement of the original server: under
// a savepoint inside the caller's transaction (which survives a failure), else in a
// transaction of its own when `ownTransaction` (a single statement needs none). Not
// finished when destroyed: rolled back.
class AtomicScope {
public:
    explicit AtomicScope(Database& db, bool ownTransaction = true);
    ~AtomicScope();
    AtomicScope(const AtomicScope&) = delete;
    AtomicScope& operator=(const AtomicScope&) = delete;

    // A commit or rollback step inside: ends the whole transaction, then goes on atomically.
    void commitStep();
    void rollbackStep();
    void finish();
    void fail() noexcept;

private:
    void begin();
    Database& db_;
    bool ownTransaction_;
    bool savepoint_ = false;
    bool open_ = false;
};

// Runs a plan's steps; a block runs all or nothing (in a transaction of its own, or under a
// savepoint inside the caller's). Returns the last statement's result.
Result runPlan(Database& db, const sql::Plan& plan, const ParamSource& params);

// How the session writes dates and times in text (its DateStyle, which the server reports to
// the client whenever it changes): the host owns the session and may set any.
struct DateStyle {
    enum class Form : quint8 { Iso, Sql, Postgres, German };
    Form form = Form::Iso;
    bool dayFirst = true;  // DMY rather than MDY (for Sql and Postgres)
};
DateStyle dateStyleOf(PGconn* conn);

// A result cell in text format as a value of `type`. Dates follow `style`; binary values
// may come in either of the server's byte outputs (hex or escape).
Value decodeCell(const char* text, int length, DataType type, DateStyle style = {});

}  // namespace orbex::db::detail
