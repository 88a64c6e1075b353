#include "LibrarySearchPath.h"

#include <libpq-fe.h>

#include <vector>

namespace orbex::db::detail {
namespace {

// The session's path is kept in a transaction-local setting of the library's own.
constexpr const char* kSetPath =
    "SELECT pg_catalog.set_config('orbex_sessao.search_path', pg_catalog.current_setting('search_path'), true), "
    "pg_catalog.set_config('search_path', $1, true)";
constexpr const char* kRestorePath =
    "SELECT pg_catalog.set_config('search_path', pg_catalog.current_setting('orbex_sessao.search_path'), true)";

bool send(PGconn* conn, const char* sql, int nParams, const Oid* types, const char* const* values)
{
    return PQsendQueryParams(conn, sql, nParams, types, values, nullptr, nullptr, 0) == 1;
}

}  // namespace

PGresult* execUnderLibraryPath(PGconn* conn, const char* sql, int nParams, const Oid* types, const char* const* values)
{
    const auto status = PQtransactionStatus(conn);
    if (status != PQTRANS_IDLE && status != PQTRANS_INTRANS && status != PQTRANS_INERROR)
        return PQexecParams(conn, sql, nParams, types, values, nullptr, nullptr, 0);  // libpq reports why not
    if (PQpipelineStatus(conn) != PQ_PIPELINE_OFF || PQenterPipelineMode(conn) != 1)
        return PQexecParams(conn, sql, nParams, types, values, nullptr, nullptr, 0);
    const bool inBlock = status != PQTRANS_IDLE;
    const char* path[] = {kLibrarySearchPath};
    bool sent = send(conn, kSetPath, 1, nullptr, path) && send(conn, sql, nParams, types, values);
    if (sent && inBlock) sent = send(conn, kRestorePath, 0, nullptr, nullptr);
    if (sent) sent = PQpipelineSync(conn) == 1;

    // One result per query sent, then the sync. Two Nulls in a row: nothing more will come
    // (the connection broke).
    std::vector<PGresult*> results;
    for (bool lastWasNull = false; sent;) {
        PGresult* r = PQgetResult(conn);
        if (!r) {
            if (lastWasNull) break;
            lastWasNull = true;
            continue;
        }
        lastWasNull = false;
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        results.push_back(r);
    }
    PQexitPipelineMode(conn);

    // The statement's result; when the path could not be set (an aborted transaction, a
    // broken connection), the error that stopped it.
    PGresult* answer = nullptr;
    if (results.size() >= 2 && PQresultStatus(results[1]) != PGRES_PIPELINE_ABORTED) {
        answer = results[1];
    } else if (!results.empty() && PQresultStatus(results[0]) == PGRES_FATAL_ERROR) {
        answer = results[0];
    } else {
        for (PGresult* r : results)
            if (PQresultStatus(r) == PGRES_FATAL_ERROR) answer = r;
    }
    for (PGresult* r : results)
        if (r != answer) PQclear(r);
    return answer ? answer : PQmakeEmptyPGresult(conn, PGRES_FATAL_ERROR);
}

}  // namespace orbex::db::detail
