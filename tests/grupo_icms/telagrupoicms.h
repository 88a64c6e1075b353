#pragma once
// Fixture of the ICMS group screens: a fiscal user's session with company 1, scripted
// boxes, the errors that reached the error handler, and a way to act inside a modal window
// (nested ones too) once it shows.
#include "datatest.h"
#include "dialogscript.h"
#include "quandomostrar.h"

#include "grupo_icms/TF_Grupo_Icms.h"
#include "ui/ControlEvents.h"
#include "ui/Gateway.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orbex::test {

// Replaces the text of a bound edit as a user does and leaves it with Tab.
inline void digita(QLineEdit* edit, const QString& texto)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, texto);
    QTest::keyClick(edit, Qt::Key_Tab);
}

class TelaGrupoIcms : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        database->detach();
        session = db->connect("gerente");
        database->attach(session->get());
        session->exec("select pkg_orbex.set_empresa(1)");
        ui::installInputDispatch();
        anterior = ui::setErrorHandler([this](const std::exception_ptr& e) { erros << ui::errorMessage(e); });
    }
    void TearDown() override
    {
        lista.reset();
        for (auto& e : esperas) delete e.data();
        ui::setErrorHandler(anterior);
        DataBaseTest::TearDown();
    }

    // Runs `passos` once the window `janela()` returns is shown and active (checked every
    // 10 ms, also inside nested modal loops); a window still open afterwards is rejected.
    void quandoAbrir(std::function<QWidget*()> janela, std::function<void(QWidget&)> passos)
    {
        esperas.emplace_back(quandoMostrar(std::move(janela), [this, passos = std::move(passos)](QWidget& w) {
            ++aberturas;
            if (!QTest::qWaitForWindowExposed(&w)) ADD_FAILURE() << "window not shown";
            w.activateWindow();
            (void)QTest::qWaitForWindowActive(&w);
            QPointer<QWidget> vivo(&w);
            passos(w);
            if (vivo && vivo->isVisible()) {
                ficouAberta = true;
                if (auto* d = qobject_cast<QDialog*>(vivo.data())) d->QDialog::done(QDialog::Rejected);
                else vivo->close();
            }
        }));
    }

    // First column of the first row; "<null>" for NULL, "<none>" without a row.
    QString valor(const std::string& sql)
    {
        const Rows r = pg->rows(sql);
        if (r.empty()) return QStringLiteral("<none>");
        return r[0][0] ? QString::fromStdString(*r[0][0]) : QStringLiteral("<null>");
    }

    DialogScript caixas;
    QStringList erros;
    int aberturas = 0;
    bool ficouAberta = false;
    std::vector<QPointer<QTimer>> esperas;
    // The group list a test opened; closed before the session goes.
    std::unique_ptr<grupo_icms::TF_Grupo_Icms> lista;

private:
    ui::ErrorHandler anterior;
};

}  // namespace orbex::test
