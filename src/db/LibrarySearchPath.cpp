#include "LibrarySearchPath.h"

#include <libpq-fe.h>

#include <cstring>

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

// The same text with parameters of the same types.
bool sameShape(const Sendable& a, const Sendable& b)
{
    return a.nParams == b.nParams && std::strcmp(a.sql, b.sql) == 0
           && (a.nParams == 0 || std::memcmp(a.types, b.types, sizeof(Oid) * size_t(a.nParams)) == 0);
}

bool failed(const PGresult* r)
{
    const auto status = PQresultStatus(r);
    return status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY;
}

}  // namespace

std::vector<PGresult*> execAllUnderLibraryPath(PGconn* conn, const std::vector<Sendable>& statements)
{
    std::vector<PGresult*> answers;
    const auto status = PQtransactionStatus(conn);
    const bool usable = status == PQTRANS_IDLE || status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
    if (!usable || PQpipelineStatus(conn) != PQ_PIPELINE_OFF || PQenterPipelineMode(conn) != 1) {
        // libpq says why not (a connection busy or broken).
        for (const Sendable& s : statements) {
            answers.push_back(PQexecParams(conn, s.sql, s.nParams, s.types, s.values, nullptr, nullptr, 0));
            if (failed(answers.back())) break;
        }
        return answers;
    }
    const bool inBlock = status != PQTRANS_IDLE;
    // Who each result answers: a statement's index, or -1 (the path, a statement's parse).
    std::vector<long> owners;
    owners.reserve(statements.size() + 3);
    const char* path[] = {kLibrarySearchPath};
    bool sent = send(conn, kSetPath, 1, nullptr, path);
    owners.push_back(-1);
    for (size_t i = 0; sent && i < statements.size(); ++i) {
        const Sendable& s = statements[i];
        const bool asBefore = i > 0 && sameShape(statements[i - 1], s);
        const bool asNext = i + 1 < statements.size() && sameShape(s, statements[i + 1]);
        if (!asBefore && !asNext) {
            sent = send(conn, s.sql, s.nParams, s.types, s.values);
        } else {
            // A run of the same statement is parsed once, as the unnamed statement (which the
            // next parse replaces, so nothing is left behind in the session).
            if (!asBefore) {
                sent = PQsendPrepare(conn, "", s.sql, s.nParams, s.types) == 1;
                owners.push_back(-1);
            }
            sent = sent && PQsendQueryPrepared(conn, "", s.nParams, s.values, nullptr, nullptr, 0) == 1;
        }
        owners.push_back(long(i));
    }
    if (sent && inBlock) {
        sent = send(conn, kRestorePath, 0, nullptr, nullptr);
        owners.push_back(-1);
    }
    if (sent) sent = PQpipelineSync(conn) == 1;

    // One result per query sent, then the sync. Two Nulls in a row: nothing more will come
    // (the connection broke).
    std::vector<PGresult*> results;
    results.reserve(owners.size());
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

    // The statements' results up to the first that did not succeed; in its place, the error
    // that stopped it (a statement aborted in the pipeline carries none of its own).
    std::vector<bool> kept(results.size(), false);
    size_t cause = results.size();
    for (size_t k = 0; k < results.size() && k < owners.size(); ++k) {
        if (failed(results[k])) {
            if (PQresultStatus(results[k]) != PGRES_PIPELINE_ABORTED) cause = k;
            break;
        }
        if (owners[k] >= 0) {
            answers.push_back(results[k]);
            kept[k] = true;
        }
    }
    if (answers.size() < statements.size()) {
        for (size_t k = 0; cause == results.size() && k < results.size(); ++k)
            if (PQresultStatus(results[k]) == PGRES_FATAL_ERROR) cause = k;
        if (cause < results.size()) kept[cause] = true;
        answers.push_back(cause < results.size() ? results[cause] : PQmakeEmptyPGresult(conn, PGRES_FATAL_ERROR));
    }
    for (size_t k = 0; k < results.size(); ++k)
        if (!kept[k]) PQclear(results[k]);
    return answers;
}

PGresult* execUnderLibraryPath(PGconn* conn, const char* sql, int nParams, const Oid* types, const char* const* values)
{
    const std::vector<PGresult*> answers = execAllUnderLibraryPath(conn, {Sendable{sql, nParams, types, values}});
    return answers.back();
}

}  // namespace orbex::db::detail
