#pragma once
// The library borrows the host's session, whose search path is the host's to choose. The
// library's statements need the stand-in's own order (orafce's DUAL, SYSDATE and null-safe
// "||" before the built-in ones), so each runs under that path, set for it alone (internal
// to the dataset client).
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;
typedef unsigned int Oid;

namespace orbex::db::detail {

// The order the stand-in database itself sets for its sessions.
inline constexpr const char* kLibrarySearchPath = "\"$user\", oracle, pg_catalog, public";

// A statement ready to send as PQsendQueryParams takes it.
struct Sendable {
    const char* sql;
    int nParams;
    const Oid* types;
    const char* const* values;
};

// Runs one statement as PQexecParams does, in one round trip (a pipeline), under the
// library's search path, set transaction-locally: outside a transaction block the
// statement's own implicit transaction holds it; inside one, the session's path is set back
// after the statement (a failed statement leaves it to the rollback that must follow).
PGresult* execUnderLibraryPath(PGconn* conn, const char* sql, int nParams, const Oid* types,
                               const char* const* values);

// Runs statements in order in one round trip, the same way. Returns their results in order
// up to the first one that failed, which is the last: the error that stopped it (its own,
// or that of setting the path, or of a broken connection). The caller owns the results.
std::vector<PGresult*> execAllUnderLibraryPath(PGconn* conn, const std::vector<Sendable>& statements);

}  // namespace orbex::db::detail
