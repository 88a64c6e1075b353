// Opening rows through Query against plain libpq on the same statement, the memory each
// open row holds, and the statements and round trips applyUpdates takes for cached rows. Runs on a database
// of its own in the test cluster (start it with `ctest -R pg_cluster_start`).
#include "db/Database.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

#include "pgtest.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <map>

using namespace orbex;

namespace {

// Runs the same reads and the same updates once through plain libpq and once through Query, on a
// single connection that these two pointers share. main creates and fills the table, attaches the
// connection to the Database and sets both pointers before any benchmark runs. The reporter
// collects times and counters by benchmark name while the table prints, and main then pairs the
// libpq and Query entries into ratios. Memory is measured last, outside the timed runs.
PGconn* g_conn = nullptr;
db::Database* g_database = nullptr;

// The table's ids run from 1 to 100000 without gaps, so the bound on id yields exactly n rows as
// long as n is at most 100000; the per-row figures divide by n and rely on this.
QString selectRows(int n)
{
    return QStringLiteral("select id, nome, preco, criado, qtd from orbex_ven.t_bench where id <= %1 order by id").arg(n);
}

void rawOpen(benchmark::State& state)
{
    const QByteArray sql = selectRows(int(state.range(0))).toUtf8();
    for (auto _ : state) {
        PGresult* res = PQexecParams(g_conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        benchmark::DoNotOptimize(PQntuples(res));
        // Freeing the result is inside the timed loop, as close() is in queryOpen, so both sides
        // pay for releasing their rows.
        PQclear(res);
    }
}

void queryOpen(benchmark::State& state)
{
    db::Query q;
    q.setSql(selectRows(int(state.range(0))));
    for (auto _ : state) {
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
        q.close();
    }
}

// One transaction of n single-row updates, as an application would write them by hand.
void rawUpdates(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        // The transaction is timed too: 1000 rows cost 1002 round trips here, and the rollback
        // gives every iteration the same starting prices.
        PQclear(PQexec(g_conn, "begin"));
        for (int id = 1; id <= n; ++id) {
            // Both arrays need names because values only points into them until PQexecParams
            // returns. For id 3 the texts are "7.5" and "3".
            const QByteArray price = QByteArray::number(id * 2.5), key = QByteArray::number(id);
            const char* values[] = {price.constData(), key.constData()};
            PQclear(PQexecParams(g_conn, "update orbex_ven.t_bench set preco = $1 where id = $2", 2, nullptr,
                                 values, nullptr, nullptr, 0));
        }
        PQclear(PQexec(g_conn, "rollback"));
    }
}

void cachedUpdates(benchmark::State& state)
{
    const int n = int(state.range(0));
    // Declared before q, so it is destroyed after the query that was given its address.
    db::UpdateSql upd;
    upd.modifySql = {"update orbex_ven.t_bench set preco = :preco where id = :OLD_ID"};
    db::Query q;
    q.setSql(selectRows(n));
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    double statementsPerRow = 0, roundTrips = 0;
    for (auto _ : state) {
        // Opening and editing the rows stay off the clock; what is timed is the transaction start,
        // applyUpdates and the rollback, to match rawUpdates.
        state.PauseTiming();
        q.open();
        q.disableControls();
        for (q.first(); !q.eof(); q.next()) {
            q.edit();
            // The same new price as in rawUpdates. The table is filled with id * 1.5, so every row
            // really changes: id 2 goes from 3 to 5.
            q.fieldByName("PRECO").setAsFloat(q.fieldByName("ID").asFloat() * 2.5);
            q.post();
        }
        q.enableControls();
        state.ResumeTiming();
        g_database->startTransaction();
        // Both counters are read after startTransaction and again before rollback, so only
        // applyUpdates lies between the readings. Each iteration overwrites the figures, and the
        // last one is reported.
        const auto before = g_database->statementsSent();
        const auto tripsBefore = g_database->roundTrips();
        q.applyUpdates();
        statementsPerRow = double(g_database->statementsSent() - before) / n;
        roundTrips = double(g_database->roundTrips() - tripsBefore);
        g_database->rollback();
        state.PauseTiming();
        q.close();
        // The clock must be running again when the iteration ends, since the next PauseTiming and
        // the end of the loop both stop it.
        state.ResumeTiming();
    }
    state.counters["statements_per_row"] = statementsPerRow;
    state.counters["round_trips"] = roundTrips;
}

size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    // Large blocks are mapped separately by malloc and counted in hblkhd, so uordblks alone would
    // miss them.
    return m.uordblks + m.hblkhd;
}

// Heap bytes held per row while the rows are open: by the plain result, and by a Query.
std::pair<double, double> bytesPerRow(int n)
{
    const QByteArray sql = selectRows(n).toUtf8();
    size_t before = heapInUse();
    PGresult* res = PQexecParams(g_conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    const double raw = double(heapInUse() - before) / n;
    // Released before the second baseline is read, so the plain result does not count in the
    // Query's figure.
    PQclear(res);
    db::Query q;
    q.setSql(selectRows(n));
    // Read after setSql, so the growth covers what open() allocates and not the statement text.
    before = heapInUse();
    q.open();
    const double query = double(heapInUse() - before) / n;
    return {raw, query};
}

// Keeps each benchmark's time so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            // With repetitions the library also reports aggregates such as the mean; only measured
            // runs are kept, a later one replacing an earlier one of the same name.
            if (r.run_type != Run::RT_Iteration) continue;
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
            if (auto c = r.counters.find("statements_per_row"); c != r.counters.end())
                statementsPerRow[r.benchmark_name()] = c->second;
            if (auto c = r.counters.find("round_trips"); c != r.counters.end())
                roundTrips[r.benchmark_name()] = c->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> statementsPerRow;
    std::map<std::string, double> roundTrips;
};

}  // namespace

int main(int argc, char** argv)
{
    test::useTestCluster(ORBEX_TEST_CLUSTER);
    benchmark::Initialize(&argc, argv);
    test::TestDatabase testDb;
    test::PgConnection conn(testDb.conninfo());
    conn.exec("create table orbex_ven.t_bench (id numeric(10) primary key, nome varchar2(40), "
              "preco numeric(12,2), criado date, qtd integer)");
    // Row 400, for example, gets preco 600, a date 35 days back and qtd 1.
    conn.exec("insert into orbex_ven.t_bench select g, 'Animal ' || g, g * 1.5, "
              "localtimestamp(0) - make_interval(days => g % 365), g % 7 from generate_series(1, 100000) g");
    conn.exec("analyze orbex_ven.t_bench");
    g_conn = conn.get();
    db::Database database(QStringLiteral("Data_Base"));
    database.attach(g_conn);
    g_database = &database;

    for (int n : {1000, 100000}) {
        benchmark::RegisterBenchmark("open/libpq", rawOpen)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("open/Query", queryOpen)->Arg(n)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("apply/libpq", rawUpdates)->Arg(1000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("apply/Query", cachedUpdates)->Arg(1000)->Unit(benchmark::kMillisecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n");
    auto ratio = [&](const std::string& what, const std::string& arg) {
        // The keys are the registered name plus its argument, such as "open/libpq/1000". A pair is
        // skipped when a command-line filter left either side out. Both sides must be registered
        // in the same time unit: 30 ms against 20 ms prints 1.50.
        const auto raw = reporter.times.find(what + "/libpq/" + arg), ours = reporter.times.find(what + "/Query/" + arg);
        if (raw != reporter.times.end() && ours != reporter.times.end())
            std::printf("%s %s rows: Query / libpq time ratio = %.2f\n", what.c_str(), arg.c_str(),
                        ours->second / raw->second);
    };
    for (const char* n : {"1000", "100000"}) ratio("open", n);
    ratio("apply", "1000");
    for (const auto& [name, perRow] : reporter.statementsPerRow)
        std::printf("%s: statements sent per cached row = %.3f, round trips = %.0f\n", name.c_str(), perRow,
                    reporter.roundTrips[name]);
    for (int n : {1000, 100000}) {
        const auto [raw, query] = bytesPerRow(n);
        std::printf("open %d rows: bytes held per row: libpq %.0f, Query %.0f (ratio %.2f)\n", n, raw, query,
                    query / raw);
    }
    benchmark::Shutdown();
    return 0;
}
