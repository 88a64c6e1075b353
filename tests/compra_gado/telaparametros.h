#pragma once
// Fixture of the parameter screens: the list shown on a buyer's session, the shared search
// dialog, scripted boxes, the errors that reached the error handler, and a way to act on
// the editor while its modal loop runs.
#include "datatest.h"
#include "dialogscript.h"

#include "compra_gado/TF_ParametrosCompraGado.h"
#include "compra_gado/TF_ParametrosCompraGadoDetalhe.h"
#include "db/Query.h"
#include "framework/PesquisaCampos.h"
#include "ui/ControlEvents.h"
#include "ui/DBEdit.h"
#include "ui/Gateway.h"

#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTimer>

#include <functional>
#include <ostream>
#include <memory>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orbex::test {

class TelaParametros : public DataBaseTest {
protected:
    using Editor = compra_gado::TF_ParametrosCompraGadoDetalhe;

    void SetUp() override
    {
        DataBaseTest::SetUp();
        conectaComo("compras");
        criouPesquisa = !framework::F_PesquisaGlobal5;
        if (criouPesquisa) framework::F_PesquisaGlobal5 = ui::createForm<framework::TF_PesquisaGlobal5>(nullptr);
        // The application's key and focus handling, as the library installs it at start-up.
        ui::installInputDispatch();
        // Accounts are checked against the company only with the unified chart; these
        // screens' tests use the plain one unless they say otherwise.
        pg->exec("update orbex.config_orbex set plano_contas_unificado = 0");
        anterior = ui::setErrorHandler([this](const std::exception_ptr& e) { erros << ui::errorMessage(e); });
    }
    void TearDown() override
    {
        // A search the test waited for but never opened stops waiting here: its timer must
        // not fire into the next test.
        for (auto& e : esperas) delete e.data();
        esperas.clear();
        lista.reset();
        ui::setErrorHandler(anterior);
        if (criouPesquisa) {
            delete framework::F_PesquisaGlobal5;
            framework::F_PesquisaGlobal5 = nullptr;
        }
        DataBaseTest::TearDown();
    }

    // Data_Base on a session of the demo user `usuario`.
    void conectaComo(const char* usuario)
    {
        database->detach();
        session = db->connect(usuario);
        database->attach(session->get());
    }

    compra_gado::TF_ParametrosCompraGado& abreLista()
    {
        lista.reset(ui::createForm<compra_gado::TF_ParametrosCompraGado>(nullptr));
        lista->show();
        QApplication::processEvents();
        return *lista;
    }

    // Presses `acao` on the list and runs `passos` inside the editor's modal loop; an editor
    // left open afterwards is closed without saving.
    void noEditor(const std::function<void()>& acao, const std::function<void(Editor&)>& passos)
    {
        bool rodou = false;
        QTimer espera;  // the editor is created, then shown modally: act once it shows
        espera.setInterval(10);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            Editor* e = compra_gado::F_ParametrosCompraGadoDetalhe;
            if (!e || !e->isVisible() || rodou) return;
            espera.stop();
            rodou = true;
            if (!QTest::qWaitForWindowExposed(e)) ADD_FAILURE() << "the editor was not shown";
            e->activateWindow();
            if (!QTest::qWaitForWindowActive(e)) ADD_FAILURE() << "the editor did not become active";
            passos(*e);
            if (e->isVisible()) {
                ficouAberto = true;
                // Rows left pending in the record or its grids would make closing ask to save them.
                for (db::Query* q : e->findChildren<db::Query*>()) q->cancel();
                e->MainTable->cancel();
                e->MainTable->cancelUpdates();
                e->close();
            }
        });
        espera.start();
        acao();
        espera.stop();
        ASSERT_TRUE(rodou) << "the editor did not open";
    }

    // First column of the first row; "<null>" for NULL, "<none>" without a row.
    QString valor(const std::string& sql)
    {
        const Rows r = pg->rows(sql);
        if (r.empty()) return QStringLiteral("<none>");
        return r[0][0] ? QString::fromStdString(*r[0][0]) : QStringLiteral("<null>");
    }

    // Runs `passos` when the search dialog shows (nested in the editor's modal loop);
    // the dialog is cancelled if still open afterwards.
    void naPesquisa(const std::function<void(framework::TF_PesquisaGlobal5&)>& passos)
    {
        pesquisas = 0;
        auto* espera = new QTimer;
        espera->setInterval(10);
        QObject::connect(espera, &QTimer::timeout, [this, espera, passos] {
            framework::TF_PesquisaGlobal5* d = framework::F_PesquisaGlobal5;
            if (!d || !d->isVisible()) return;
            espera->stop();
            espera->deleteLater();
            ++pesquisas;
            passos(*d);
            if (d->isVisible()) d->B_Cancela->click();
        });
        espera->start();
        esperas.emplace_back(espera);
    }
    // Rows of column 1 of the dialog's result.
    static QStringList codigos(framework::TF_PesquisaGlobal5& d)
    {
        QStringList r;
        for (d.Query->first(); !d.Query->eof(); d.Query->next()) r << d.Query->field(0).asString();
        return r;
    }

    std::unique_ptr<compra_gado::TF_ParametrosCompraGado> lista;
    int pesquisas = 0;
    std::vector<QPointer<QTimer>> esperas;
    DialogScript caixas;
    QStringList erros;
    bool ficouAberto = false;

private:
    bool criouPesquisa = false;
    ui::ErrorHandler anterior;
};

// Replaces the text of a bound edit as a user does and leaves it.
inline void digita(ui::DBEdit* edit, const QString& texto)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, texto);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Brings the pages holding `w` to the front, outer pages first (showing a page shows its
// first inner page), so it can take the focus.
inline void mostra(QWidget* w)
{
    QList<QPair<QTabWidget*, QWidget*>> caminho;
    for (QWidget* filho = w; filho && filho->parentWidget(); filho = filho->parentWidget())
        if (auto* abas = qobject_cast<QTabWidget*>(filho->parentWidget()->parentWidget()))
            if (abas->indexOf(filho) >= 0) caminho.prepend({abas, filho});
    for (const auto& [abas, pagina] : caminho) abas->setCurrentWidget(pagina);
}

// Totals the save checks against the rates, as the composition page works them out.
inline void totaisFunrural(compra_gado::TF_ParametrosCompraGadoDetalhe& e)
{
    e.MainTable->fieldByName("FUNRURAL_PF_TOTAL").setValue(e.MainTable->fieldByName("FUNRURAL_PESSOA_FISICA").value());
    e.MainTable->fieldByName("FUNRURAL_PJ_TOTAL").setValue(e.MainTable->fieldByName("FUNRURAL_PESSOA_JURIDICA").value());
}

// Where the screen pictures go: docs/ with ORBEX_UPDATE_DOCS=1, the build folder otherwise.
inline QString pastaImagens()
{
    if (qEnvironmentVariableIntValue("ORBEX_UPDATE_DOCS") == 1)
        return qEnvironmentVariable("ORBEX_SOURCE_DIR") + QStringLiteral("/docs");
    return qEnvironmentVariable("ORBEX_BINARY_DIR");
}

}  // namespace orbex::test
