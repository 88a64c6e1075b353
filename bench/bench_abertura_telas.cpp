// Opening the editors as a user does, from their list's command until the editor shows its
// data: the statements and round trips each opening takes, its wall time, and the statements
// it sent more than once with the same text and values. Each opening is measured first in a
// fresh session and again in the same session (its caches warm). Runs on a database of its
// own in the test cluster (start it with `ctest -R pg_cluster_start`) on the demo data.
// ORBEX_BENCH_TRACE=1 lists the repeated statements of each opening, =2 every statement.
#include "compra_gado/TF_ParametrosCompraGado.h"
#include "compra_gado/TF_ParametrosCompraGadoDetalhe.h"
#include "db/Database.h"
#include "db/Query.h"
#include "framework/DetailGrid.h"
#include "framework/PesquisaCampos.h"
#include "grupo_icms/TF_Grupo_Icms.h"
#include "grupo_icms/TF_Grupo_Icms_Detalhe.h"
#include "grupo_icms/TF_Grupo_Icms_Item.h"
#include "lotes_rastreados/TF_LotesRastreadosD7.h"
#include "lotes_rastreados/TF_LotesRastreadosD7Detalhe.h"
#include "ui/ControlEvents.h"
#include "ui/Gateway.h"
#include "ui/ScriptedDialogs.h"

#include "pgtest.h"
#include "quandomostrar.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace orbex;

namespace {

constexpr int kDocumentos = 500;

test::TestDatabase* g_banco = nullptr;

// One opening's figures; `repetidos` lists each statement sent more than once and how often.
struct Medida {
    double statements = 0, roundTrips = 0, ms = 0, duplicados = 0;
    std::vector<std::pair<QString, int>> repetidos;
    QStringList todos;
};

// Counts from construction until fim(): what one opening sent.
class Medicao {
public:
    explicit Medicao(db::Database& database) : database_(database)
    {
        database_.setStatementTrace(&trace_);
        statements_ = database_.statementsSent();
        roundTrips_ = database_.roundTrips();
        relogio_.start();
    }
    ~Medicao() { database_.setStatementTrace(nullptr); }
    Medida fim()
    {
        Medida m;
        m.ms = double(relogio_.nsecsElapsed()) / 1e6;
        m.statements = double(database_.statementsSent() - statements_);
        m.roundTrips = double(database_.roundTrips() - roundTrips_);
        database_.setStatementTrace(nullptr);
        QHash<QString, int> vezes;
        for (const QString& s : trace_) ++vezes[s];
        for (const QString& s : trace_)
            if (int n = vezes.value(s); n > 1) {
                m.repetidos.emplace_back(s, n);
                vezes.remove(s);
            }
        m.duplicados = double(m.repetidos.size());
        m.todos = trace_;
        return m;
    }

private:
    db::Database& database_;
    QStringList trace_;
    quint64 statements_ = 0, roundTrips_ = 0;
    QElapsedTimer relogio_;
};

// A fresh session of `usuario` as Data_Base, with the services a screen expects.
class Sessao {
public:
    Sessao(const char* usuario, bool empresa)
        : conexao_(g_banco->conninfo(usuario)), database(QStringLiteral("Data_Base"))
    {
        if (empresa) conexao_.exec("select pkg_orbex.set_empresa(1)");
        database.attach(conexao_.get());
        framework::F_PesquisaGlobal5 = ui::createForm<framework::TF_PesquisaGlobal5>(nullptr);
        anterior_ = ui::setErrorHandler([this](const std::exception_ptr& e) { erros << ui::errorMessage(e); });
    }
    ~Sessao()
    {
        ui::setErrorHandler(anterior_);
        delete framework::F_PesquisaGlobal5;
        framework::F_PesquisaGlobal5 = nullptr;
    }
    // What went wrong (errors, boxes nobody expected); empty when nothing did.
    QString problemas() const { return (erros + caixas.problems()).join(QStringLiteral("; ")); }

private:
    test::PgConnection conexao_;

public:
    db::Database database;
    ui::ScriptedDialogs caixas;
    QStringList erros;

private:
    ui::ErrorHandler anterior_;
};

// Presses `comando`, measures until `editor()` shows and `pronto` (run on the shown editor)
// finished, then `fecha` closes it. Empty when the editor never showed.
std::optional<Medida> abre(db::Database& database, const std::function<QWidget*()>& editor,
                           const std::function<void()>& comando, const std::function<QString(QWidget&)>& pronto,
                           const std::function<void(QWidget&)>& fecha, QString& problema)
{
    std::optional<Medida> medida;
    std::optional<Medicao> medicao;
    std::unique_ptr<QTimer> espera(test::quandoMostrar(editor, [&](QWidget& w) {
        (void)QTest::qWaitForWindowExposed(&w);
        QApplication::processEvents();
        problema = pronto(w);
        medida = medicao->fim();
        fecha(w);
    }, 0));
    medicao.emplace(database);
    comando();
    if (!medida && problema.isEmpty()) problema = QStringLiteral("the editor did not show");
    return medida;
}

// Closes an editor without saving: what its queries and the record hold is cancelled first,
// so closing asks nothing. An editor that stays open anyway is rejected and reported.
void fechaSemGravar(framework::TF_DetailGrid& e, QString& problema)
{
    for (db::Query* q : e.findChildren<db::Query*>()) q->cancel();
    if (e.MainTable) {
        e.MainTable->cancel();
        if (e.MainTable->cachedUpdates()) e.MainTable->cancelUpdates();
    }
    e.close();
    if (e.isVisible()) {
        problema = QStringLiteral("the editor did not close");
        e.QDialog::done(QDialog::Rejected);
    }
}

// a. The cattle purchase parameters editor of the first record of the list.
std::vector<Medida> parametros(int vezes, QString& problema)
{
    using Editor = compra_gado::TF_ParametrosCompraGadoDetalhe;
    Sessao s("compras", false);
    std::unique_ptr<compra_gado::TF_ParametrosCompraGado> lista(
        ui::createForm<compra_gado::TF_ParametrosCompraGado>(nullptr));
    lista->show();
    QApplication::processEvents();
    std::vector<Medida> r;
    for (int i = 0; i < vezes && problema.isEmpty(); ++i) {
        auto m = abre(
            s.database, [] { return static_cast<QWidget*>(compra_gado::F_ParametrosCompraGadoDetalhe); },
            [&] { lista->B_Altera->click(); },
            [](QWidget& w) {
                auto& e = static_cast<Editor&>(w);
                return e.MainTable->active() && !e.MainTable->isEmpty() ? QString()
                                                                          : QStringLiteral("the record did not open");
            },
            [&](QWidget& w) { fechaSemGravar(static_cast<framework::TF_DetailGrid&>(w), problema); },
            problema);
        if (m) r.push_back(*m);
    }
    if (problema.isEmpty()) problema = s.problemas();
    return r;
}

// b. The ICMS item editor of the interstate sale of group 10 (item 911: aggregated taxes and
// a tax benefit), opened from the group editor's item list.
std::vector<Medida> itemIcms(int vezes, QString& problema)
{
    Sessao s("gerente", true);
    std::unique_ptr<grupo_icms::TF_Grupo_Icms> lista(ui::createForm<grupo_icms::TF_Grupo_Icms>(nullptr));
    lista->show();
    QApplication::processEvents();
    std::vector<Medida> r;
    if (!lista->Q_Grupo_Icms->locate(QStringLiteral("CODIGO_GRUPO_ICMS"), 10)) {
        problema = QStringLiteral("group 10 not listed");
        return r;
    }
    std::unique_ptr<QTimer> grupo(test::quandoMostrar(
        [&] { return static_cast<QWidget*>(lista->F_Grupo_Icms_Detalhe); },
        [&](QWidget& w) {
            auto& g = static_cast<grupo_icms::TF_Grupo_Icms_Detalhe&>(w);
            (void)QTest::qWaitForWindowExposed(&g);
            for (int i = 0; i < vezes && problema.isEmpty(); ++i) {
                if (!g.Q_Item_Grupo_Icms->locate(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS"), 911)) {
                    problema = QStringLiteral("item 911 not listed");
                    break;
                }
                auto m = abre(
                    s.database, [] { return static_cast<QWidget*>(grupo_icms::F_Grupo_Icms_Item); },
                    [&] { g.b_modifica->click(); },
                    [&](QWidget&) {
                        return g.Q_Item_Grupo_Icms->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")).asInteger() == 911
                                   ? QString()
                                   : QStringLiteral("the item did not open");
                    },
                    [&](QWidget& w) {
                        g.Q_Item_Grupo_Icms->cancel();
                        static_cast<grupo_icms::TF_Grupo_Icms_Item&>(w).B_Sair->click();
                        if (w.isVisible()) fechaSemGravar(static_cast<framework::TF_DetailGrid&>(w), problema);
                    },
                    problema);
                if (m) r.push_back(*m);
            }
            g.B_Sair->click();
            if (g.isVisible()) fechaSemGravar(g, problema);
        },
        0));
    lista->B_Altera->click();
    if (problema.isEmpty()) problema = s.problemas();
    return r;
}

// c. The traced lots editor of GTA 502 (500 D.I.A. documents) on its D.I.A. page.
std::vector<Medida> loteDia(int vezes, QString& problema)
{
    using Editor = lotes_rastreados::TF_LotesRastreadosD7Detalhe;
    Sessao s("compras", true);
    std::unique_ptr<lotes_rastreados::TF_LotesRastreadosD7> lista(
        ui::createForm<lotes_rastreados::TF_LotesRastreadosD7>(nullptr));
    lista->show();
    QApplication::processEvents();
    std::vector<Medida> r;
    for (int i = 0; i < vezes && problema.isEmpty(); ++i) {
        if (!lista->MainTable->locate(QStringLiteral("ID_GTA"), 502)) {
            problema = QStringLiteral("GTA 502 not listed");
            break;
        }
        Editor* aberto = nullptr;
        auto m = abre(
            s.database,
            [&]() -> QWidget* {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* e = qobject_cast<Editor*>(w); e && e->isVisible()) return aberto = e;
                return nullptr;
            },
            [&] { lista->B_Altera->click(); },
            [&](QWidget&) {
                aberto->PageControlGTA->setCurrentWidget(aberto->TabSheet2);
                QApplication::processEvents();
                return aberto->Q_Dia->active() && aberto->Q_Dia->recordCount() == kDocumentos
                           ? QString()
                           : QStringLiteral("the D.I.A. page did not show the %1 documents").arg(kDocumentos);
            },
            [&](QWidget& w) { fechaSemGravar(static_cast<framework::TF_DetailGrid&>(w), problema); },
            problema);
        if (m) r.push_back(*m);
    }
    if (problema.isEmpty()) problema = s.problemas();
    return r;
}

using Abertura = std::vector<Medida> (*)(int, QString&);

// Figures of each benchmark's last iteration, by name.
std::map<std::string, Medida> g_medidas;

// Iterations of the opening number `vez` (0: first in a fresh session, 1: second).
void abertura(benchmark::State& state, const std::string& nome, Abertura abre, int vez)
{
    Medida ultima;
    for (auto _ : state) {
        QString problema;
        const std::vector<Medida> m = abre(vez + 1, problema);
        if (!problema.isEmpty() || int(m.size()) <= vez) {
            state.SkipWithError(problema.isEmpty() ? "the editor did not open" : qPrintable(problema));
            break;
        }
        ultima = m[size_t(vez)];
        state.SetIterationTime(ultima.ms / 1000);
    }
    state.counters["statements"] = ultima.statements;
    state.counters["round_trips"] = ultima.roundTrips;
    state.counters["duplicates"] = ultima.duplicados;
    g_medidas[nome] = ultima;
}

// The D.I.A. documents of GTA 502: the demo's two and as many more as make kDocumentos, with
// the demo's variety (sexes, ages, breeds, disqualified ones, pen records).
void criaDocumentos(test::PgConnection& pg)
{
    pg.exec("update orbex_pec.lote_abate_curral set quantidade = 20000 where id_lote_abate = 302");
    pg.exec("insert into orbex_pec.dia (id_dia, numero_dia, id_gta, sexo, data_nascimento, idade_meses, id_idade, "
            "id_raca, desclassificado, motivo_desclassificacao) "
            "select 3000 + g, lpad((520000000100000 + g)::text, 16, '0'), 502, case when g % 2 = 0 then 'F' else 'M' end, "
            "current_date - (600 + g % 300), 20 + g % 10, case when g % 3 = 0 then null else 2 + g % 2 end, "
            "1 + g % 3, case when g % 50 = 0 then 1 else 0 end, case when g % 50 = 0 then 'IDA' end "
            "from generate_series(1, " + std::to_string(kDocumentos - 2) + ") g");
    pg.exec("insert into orbex_pec.registro_curral (id_registro_curral, id_dia, resultado_classificacao) "
            "select 1000 + g, 3000 + g, case when g % 50 = 0 then 'DE' else 'OK' end "
            "from generate_series(1, " + std::to_string(kDocumentos - 2) + ", 5) g");
    pg.exec("analyze orbex_pec.dia");
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::useTestCluster(ORBEX_TEST_CLUSTER);
    benchmark::Initialize(&argc, argv);
    test::TestDatabase banco;
    g_banco = &banco;
    {
        test::PgConnection pg(banco.conninfo());
        criaDocumentos(pg);
    }
    ui::installInputDispatch();

    const std::vector<std::pair<const char*, Abertura>> telas{
        {"open/a_parametros_compra_gado", parametros},
        {"open/b_item_grupo_icms", itemIcms},
        {"open/c_lote_dia_500", loteDia},
    };
    for (const auto& [nome, funcao] : telas)
        for (int vez : {0, 1})
        {
            const std::string n = std::string(nome) + (vez ? "/second" : "/first");
            benchmark::RegisterBenchmark(n.c_str(), [n, f = funcao, vez](benchmark::State& s) { abertura(s, n, f, vez); })
                ->Iterations(3)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::RunSpecifiedBenchmarks();

    const int lista = qEnvironmentVariableIntValue("ORBEX_BENCH_TRACE");
    std::printf("\n%-40s %10s %11s %9s %10s\n", "opening", "statements", "round trips", "ms", "duplicates");
    for (const auto& [nome, m] : g_medidas) {
        std::printf("%-40s %10.0f %11.0f %9.1f %10.0f\n", nome.c_str(), m.statements, m.roundTrips, m.ms, m.duplicados);
        if (lista == 1)
            for (const auto& [sql, n] : m.repetidos) std::printf("    %dx %s\n", n, qPrintable(sql.left(300)));
        if (lista == 2)
            for (const QString& sql : m.todos) std::printf("    %s\n", qPrintable(sql.left(300)));
    }
    benchmark::Shutdown();
    return 0;
}
