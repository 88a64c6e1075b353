// A grid over 100,000 rows: opening the query under a shown grid and scrolling to the end,
// against opening the same query alone; and the cost of one page of scrolling, which must
// not depend on the row count. Runs on a database of its own in the test cluster (start it
// with `ctest -R pg_cluster_start`).
#include "ui/DBGrid.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"

#include "pgtest.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>

using namespace orbex;

namespace {

QString selectRows(int n)
{
    return QStringLiteral("select 0 flag, id, nome, preco, criado, qtd from orbex_ven.t_grid where id <= %1 order by id")
        .arg(n);
}

// Paints the grid now, as the event loop would after a change.
void paint(ui::DBGrid& grid)
{
    QApplication::processEvents();
    grid.viewport()->repaint();
}

struct Screen {
    db::Query query;
    db::DataSource source;
    ui::DBGrid grid;

    explicit Screen(int rows)
    {
        query.setSql(selectRows(rows));
        source.setDataSet(&query);
        grid.setDataSource(&source);
        grid.setColumns({{"FLAG", " ", 24, {}, true, true}, {"ID", "Código", 70}, {"NOME", "Nome", 200},
                         {"PRECO", "Preço", 90}, {"CRIADO", "Criado", 90}, {"QTD", "Qtd.", 50}});
        grid.resize(800, 600);
        grid.show();
    }
};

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

void gridOpenAndScrollToEnd(benchmark::State& state)
{
    Screen screen(int(state.range(0)));
    for (auto _ : state) {
        screen.query.open();
        paint(screen.grid);
        screen.query.last();  // the current row follows, the grid scrolls to it
        paint(screen.grid);
        benchmark::DoNotOptimize(screen.grid.currentIndex().row());
        screen.query.close();
    }
}

// One page down and its paint, anywhere in the result.
void gridPageScroll(benchmark::State& state)
{
    Screen screen(int(state.range(0)));
    screen.query.open();
    paint(screen.grid);
    QScrollBar* bar = screen.grid.verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        screen.grid.viewport()->repaint();
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    test::useTestCluster(ORBEX_TEST_CLUSTER);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    test::TestDatabase testDb;
    test::PgConnection conn(testDb.conninfo());
    conn.exec("create table orbex_ven.t_grid (id numeric(10) primary key, nome varchar2(40), "
              "preco numeric(12,2), criado date, qtd integer)");
    conn.exec("insert into orbex_ven.t_grid select g, 'Animal ' || g, g * 1.5, "
              "localtimestamp(0) - make_interval(days => g % 365), g % 7 from generate_series(1, 100000) g");
    conn.exec("analyze orbex_ven.t_grid");
    db::Database database(QStringLiteral("Data_Base"));
    database.attach(conn.get());

    for (int n : {1000, 100000}) {
        benchmark::RegisterBenchmark("open/Query", queryOpen)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("open/Grid", gridOpenAndScrollToEnd)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("page/Grid", gridPageScroll)->Arg(n)->Unit(benchmark::kMicrosecond);
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n");
    for (const char* n : {"1000", "100000"}) {
        const auto query = reporter.times.find(std::string("open/Query/") + n);
        const auto grid = reporter.times.find(std::string("open/Grid/") + n);
        if (query != reporter.times.end() && grid != reporter.times.end())
            std::printf("%s rows: grid open and scroll to end / query open time ratio = %.2f\n", n,
                        grid->second / query->second);
    }
    const auto small = reporter.times.find("page/Grid/1000"), large = reporter.times.find("page/Grid/100000");
    if (small != reporter.times.end() && large != reporter.times.end())
        std::printf("one page of scrolling: 100000 rows / 1000 rows time ratio = %.2f\n", large->second / small->second);
    benchmark::Shutdown();
    return 0;
}
