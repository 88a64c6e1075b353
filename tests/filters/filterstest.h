#pragma once
// Fixture of the filter tests: a fresh database attached as Data_Base, a small table of
// animals with a text, a number and a date column, a list query over it with the where
// and order markers, and a helper that acts inside a modal dialog.
#include "db/Database.h"
#include "db/Query.h"
#include "dialogscript.h"
#include "pgtest.h"
#include "ui/Gateway.h"

#include "modal.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orbex::test {

class FiltersTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        pg->exec("CREATE TABLE orbex.teste_filtro (codigo numeric PRIMARY KEY, nome varchar2(40), nascimento date);"
                 "INSERT INTO orbex.teste_filtro VALUES"
                 " (1, 'Alfa', to_date('01/02/2024', 'DD/MM/YYYY')),"
                 " (2, 'BETA', to_date('15/03/2024', 'DD/MM/YYYY')),"
                 " (3, 'D''Ávila', NULL),"
                 " (4, 'Gama', to_date('20/12/2023', 'DD/MM/YYYY')),"
                 " (5, NULL, to_date('15/03/2024', 'DD/MM/YYYY'))");
        dataBase = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        dataBase->attach(pg->get());
        previousHandler = ui::setErrorHandler([this](const std::exception_ptr& e) { errors << ui::errorMessage(e); });
        lista.setSql(kListaSql);
    }
    void TearDown() override
    {
        lista.close();
        ui::setErrorHandler(previousHandler);
        dataBase.reset();
        DatabaseTest::TearDown();
    }

    // The codes of the list's rows, in its order.
    static QStringList codigos(db::Query& q)
    {
        QStringList out;
        for (int r = 0; r < q.recordCount(); ++r) out << q.valueAt(r, 0).toString();
        return out;
    }

    // Runs `acoes` once `window` is shown modally; a window still open afterwards is closed.
    static void duranteModal(QDialog* window, std::function<void()> acoes)
    {
        test::duranteModal(window, std::move(acoes));
    }

    inline static const QStringList kListaSql = {
        "SELECT CODIGO, NOME, NASCIMENTO FROM ORBEX.TESTE_FILTRO", "/* Clausula WHERE */",
        "/* Clausula ORDER BY */", "ORDER BY CODIGO DESC"};

    DialogScript semCaixas;  // a box no test expects fails the test instead of waiting
    std::unique_ptr<db::Database> dataBase;
    ui::ErrorHandler previousHandler;
    QStringList errors;
    db::Query lista;
};

}  // namespace orbex::test
