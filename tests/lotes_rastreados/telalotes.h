#pragma once
// Fixture of the traced lots screens on the demo slaughter day: the list shown on a
// buyer's session with company 1, scripted boxes, the errors that reached the error
// handler, and a way to act on the editor or a dialog while its modal loop runs.
#include "datatest.h"
#include "dialogscript.h"

#include "db/Field.h"
#include "db/Query.h"
#include "framework/PesquisaCampos.h"
#include "framework/TF_PesquisaMultiplaSelecao.h"
#include "lotes_rastreados/TF_LotesRastreadosD7.h"
#include "lotes_rastreados/TF_LotesRastreadosD7Detalhe.h"
#include "ui/ControlEvents.h"
#include "ui/DBEdit.h"
#include "ui/Gateway.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orbex::test {

class TelaLotes : public DataBaseTest {
protected:
    using Lista = lotes_rastreados::TF_LotesRastreadosD7;
    using Editor = lotes_rastreados::TF_LotesRastreadosD7Detalhe;

    void SetUp() override
    {
        DataBaseTest::SetUp();
        removeEstadosDeDemonstracao();
        conectaComo("compras");
        criouPesquisa = !framework::F_PesquisaGlobal5;
        if (criouPesquisa) framework::F_PesquisaGlobal5 = ui::createForm<framework::TF_PesquisaGlobal5>(nullptr);
        ui::installInputDispatch();
        anterior = ui::setErrorHandler([this](const std::exception_ptr& e) { erros << ui::errorMessage(e); });
    }
    void TearDown() override
    {
        lista.reset();
        ui::setErrorHandler(anterior);
        if (criouPesquisa) {
            delete framework::F_PesquisaGlobal5;
            framework::F_PesquisaGlobal5 = nullptr;
        }
        DataBaseTest::TearDown();
    }

    // The tests keep to the demo day of orders 101 to 104: the orders that show the other
    // states to users (database/98_demo_lotes_estados.sql) go.
    void removeEstadosDeDemonstracao()
    {
        const std::string gtas = "(select g.id_gta from orbex_pec.gta g, orbex_pec.recebimento_gado r where "
                                 "g.id_recebimento_gado = r.id_recebimento_gado and r.id_ordem_compra_gado between 111 and 115)";
        const std::string dias = "(select id_dia from orbex_pec.dia where id_gta in " + gtas + ")";
        const std::string lotes = "(select id_lote_abate from orbex_pec.lote_abate where id_ordem_compra_gado between 111 and 115)";
        for (const std::string& sql :
             {"delete from orbex_pec.registro_curral where id_dia in " + dias,
              "delete from orbex_pec.registro_abate where id_lote_abate in " + lotes,
              "delete from orbex_pec.dia where id_dia in " + dias,
              "delete from orbex_pec.historico_anomalia_gta where id_gta in " + gtas,
              "delete from orbex_pec.gta where id_gta in " + gtas,
              "delete from orbex_pec.lote_abate_curral where id_lote_abate in " + lotes,
              "delete from orbex_pec.lote_abate where id_lote_abate in " + lotes,
              std::string("delete from orbex_pec.item_recebimento_gado where id_recebimento_gado in (select "
                          "id_recebimento_gado from orbex_pec.recebimento_gado where id_ordem_compra_gado between 111 and 115)"),
              std::string("delete from orbex_pec.recebimento_gado where id_ordem_compra_gado between 111 and 115"),
              std::string("delete from orbex_pec.ordem_compra_gado where id_ordem_compra_gado between 111 and 115")})
            pg->exec(sql);
    }

    // Data_Base on a session of the demo user `usuario`, working with company 1.
    void conectaComo(const char* usuario)
    {
        database->detach();
        session = db->connect(usuario);
        session->exec("select pkg_orbex.set_empresa(1)");
        database->attach(session->get());
    }

    Lista& abreLista()
    {
        lista.reset(ui::createForm<Lista>(nullptr));
        lista->show();
        QApplication::processEvents();
        return *lista;
    }

    // Moves the list to the row of GTA `gta` (or of receipt `recebimento` without a GTA).
    void vaiPara(double gta, double recebimento = 0)
    {
        db::Query& q = *lista->MainTable;
        const bool achou = gta ? q.locate(QStringLiteral("ID_GTA"), gta)
                               : q.locate(QStringList{QStringLiteral("RECEBIMENTO"), QStringLiteral("ID_GTA")},
                                          {recebimento, db::Value()});
        ASSERT_TRUE(achou) << "row not found: GTA " << gta << " receipt " << recebimento;
    }

    // Runs `passos` inside the modal loop of the first window of type W that shows.
    template <typename W>
    void naJanela(const std::function<void(W&)>& passos)
    {
        auto* espera = new QTimer;
        espera->setInterval(10);
        QObject::connect(espera, &QTimer::timeout, [espera, passos] {
            W* janela = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<W*>(w); c && c->isVisible()) janela = c;
            if (!janela) return;
            espera->stop();
            espera->deleteLater();
            (void)QTest::qWaitForWindowExposed(janela);
            passos(*janela);
            if (janela->isVisible()) janela->close();
        });
        espera->start();
        esperas.emplace_back(espera);
    }

    // Presses `acao` on the list and runs `passos` inside the editor's modal loop.
    void noEditor(const std::function<void()>& acao, const std::function<void(Editor&)>& passos)
    {
        bool rodou = false;
        naJanela<Editor>([&](Editor& e) {
            rodou = true;
            e.activateWindow();
            (void)QTest::qWaitForWindowActive(&e);
            passos(e);
            if (e.isVisible()) {
                ficouAberto = true;
                // Rows left pending would make closing ask to save them.
                for (db::Query* q : e.findChildren<db::Query*>()) q->cancel();
                if (e.MainTable) e.MainTable->cancel();
            }
        });
        acao();
        ASSERT_TRUE(rodou) << "the editor did not open";
    }

    // Types `texto` into a bound edit and leaves it (its exit handler runs).
    static void digita(ui::DBEdit* edit, const QString& texto)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, texto);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    QString valor(const std::string& sql)
    {
        const Rows r = pg->rows(sql);
        if (r.empty()) return QStringLiteral("<none>");
        return r[0][0] ? QString::fromStdString(*r[0][0]) : QStringLiteral("<null>");
    }

    std::unique_ptr<Lista> lista;
    std::vector<QPointer<QTimer>> esperas;
    DialogScript caixas;
    QStringList erros;
    bool ficouAberto = false;

private:
    bool criouPesquisa = false;
    ui::ErrorHandler anterior;
};

}  // namespace orbex::test

namespace orbex::test {

// Pictures go to the build folder; with ORBEX_UPDATE_DOCS=1 they replace the ones under docs/.
inline QString pastaImagensLotes()
{
    if (qEnvironmentVariableIntValue("ORBEX_UPDATE_DOCS") == 1)
        return qEnvironmentVariable("ORBEX_SOURCE_DIR") + QStringLiteral("/docs");
    return qEnvironmentVariable("ORBEX_BINARY_DIR");
}

}  // namespace orbex::test
