#pragma once
// Fixture of the framework tests: a fresh database with Data_Base on a session of its own,
// a small table of records with a check the server enforces, a list query over it with
// cached updates, and helpers to act inside modal windows.
#include "datatest.h"
#include "modal.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "dialogscript.h"
#include "ui/Gateway.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orbex::test {

class FrameworkTest : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        pg->exec("CREATE TABLE orbex.teste_registro ("
                 "  codigo numeric PRIMARY KEY,"
                 "  nome varchar2(40) NOT NULL CHECK (nome <> 'PROIBIDO'));"
                 "INSERT INTO orbex.teste_registro VALUES (1, 'Alfa'), (2, 'Beta'), (3, 'D''Ávila');"
                 "UPDATE orbex.usuario SET no_insert = 0, no_update = 0, no_delete = 0 "
                 " WHERE usuario = upper(session_user::text)");
        previousHandler = ui::setErrorHandler([this](const std::exception_ptr& e) { errors << ui::errorMessage(e); });
    }
    void TearDown() override
    {
        ui::setErrorHandler(previousHandler);
        DataBaseTest::TearDown();
    }

    // The session user's restrictions, as the demo users carry them.
    void restringe(const char* coluna)
    {
        pg->exec(std::string("UPDATE orbex.usuario SET ") + coluna + " = 1 WHERE usuario = upper(session_user::text)");
    }

    // A list's main query over the table, with its insert, modify and delete statements.
    struct Lista {
        db::Query query;
        db::UpdateSql upd;
        db::DataSource source;
        Lista()
        {
            query.setSql(QStringList{"SELECT CODIGO, NOME FROM ORBEX.TESTE_REGISTRO", "/* Clausula WHERE */",
                                     "/* Clausula ORDER BY */", "ORDER BY CODIGO"});
            query.setCachedUpdates(true);
            upd.insertSql = {"INSERT INTO ORBEX.TESTE_REGISTRO (CODIGO, NOME) VALUES (:CODIGO, :NOME)"};
            upd.modifySql = {"UPDATE ORBEX.TESTE_REGISTRO SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO"};
            upd.deleteSql = {"DELETE FROM ORBEX.TESTE_REGISTRO WHERE CODIGO = :OLD_CODIGO"};
            query.setUpdateObject(&upd);
            source.setDataSet(&query);
        }
    };

    std::string nome(int codigo)
    {
        Cell c = pg->value("SELECT coalesce(max(nome), '<nenhum>') FROM orbex.teste_registro WHERE codigo = " +
                           std::to_string(codigo));
        return *c;
    }
    int linhas() { return std::stoi(*pg->value("SELECT count(*) FROM orbex.teste_registro")); }

    // Runs `acoes` once `window` is shown modally; a window still open afterwards is closed
    // without its close question, so a failing test never hangs.
  public:
    // Shows a window modelessly and makes it active, so focus and keys behave as for a user.
    static void mostraAtiva(QWidget* window)
    {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) ADD_FAILURE() << "window did not become active";
    }

    static void duranteModal(QDialog* window, std::function<void()> acoes)
    {
        test::duranteModal(window, std::move(acoes));
    }

    ui::ErrorHandler previousHandler;
    QStringList errors;
};

}  // namespace orbex::test
