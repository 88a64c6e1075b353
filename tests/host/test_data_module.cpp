// The data module: taking over the host's session, its parameters and language.
#include "pgtest.h"

#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "host/DataModuleLibrary.h"
#include "host/Localizer.h"
#include "host/Rotinas.h"
#include "ui/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryFile>

using namespace orbex;
using orbex::test::DatabaseTest;

namespace {

// Members are destroyed in reverse order, so the module goes before the connection whose session
// it borrows. Keep `module` declared after `host`.
class DataModuleTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        host = db->connect("compras");
    }
    // Plays the host's part before a DBSync. The rows get n_value 1, 2, 3 and so on in list order,
    // which gives the module an order to read them by; an empty list inserts nothing.
    void leave(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        int order = 1;
        for (const auto& [name, value] : rows)
            host->rows("insert into orbex.orbex_session (name, c_value, n_value) values ($1, $2, $3)",
                       {name, value, std::to_string(order++)});
    }
    std::unique_ptr<test::PgConnection> host;  // the host's own session
    host::TDataModule_Library module;
};

TEST_F(DataModuleTest, AdoptsTheHostParametersAndLanguage)
{
    leave({{"*BDE*LANGUAGE", "3"}, {"*BDE*DEFAULT COMPANY", "12"}});
    QSignalSpy language(&module, &host::TDataModule_Library::languageChanged);
    module.DBSync(host->get());
    EXPECT_EQ(module.Database1()->params(), (QStringList{"LANGUAGE=3", "DEFAULT COMPANY=12"}));
    EXPECT_EQ(module.activeLanguage(), 3);
    EXPECT_EQ(ui::LanguageDispatcher::instance().language(), 3);
    ASSERT_EQ(language.count(), 1);
    EXPECT_EQ(language.at(0).at(0).toInt(), 3);
    // DBSync consumes the rows it adopts, so a later call does not see them again.
    EXPECT_EQ(host->value("select count(*) from orbex.orbex_session"), "0");
    // The host's session is borrowed, never closed.
    EXPECT_EQ(module.Database1()->state(), db::Database::State::Attached);
    EXPECT_EQ(host->value("select 1"), "1");
}

TEST_F(DataModuleTest, NameRulesOrderAndDuplicates)
{
    // Only names starting with the upper-case "*BDE*" are taken, and every occurrence of the
    // marker is cut out: "*BDE*A*BDE*B" becomes "AB". "X*BDE*Y" has it in the middle and
    // "*bde*LOWER" in the wrong case, so both rows stay in the table.
    leave({{"*BDE*A*BDE*B", "x"}, {"X*BDE*Y", "kept"}, {"*BDE*USER NAME", "first"}, {"*bde*LOWER", "kept"},
           {"*BDE*USER NAME", "second"}});
    module.DBSync(host->get());
    EXPECT_EQ(module.Database1()->params(), (QStringList{"AB=x", "USER NAME=first", "USER NAME=second"}));
    // Both duplicates are kept in the list, but the lookup ignores case and returns the first.
    EXPECT_EQ(module.Database1()->param("user name"), "first");
    EXPECT_EQ(host->rows("select name from orbex.orbex_session order by n_value"),
              (test::Rows{{"X*BDE*Y"}, {"*bde*LOWER"}}));
}

TEST_F(DataModuleTest, NoRowsMeansNoParametersAndPortuguese)
{
    leave({{"*BDE*LANGUAGE", "2"}});
    module.DBSync(host->get());
    EXPECT_EQ(module.activeLanguage(), 2);
    // The first call removed the row, so this one finds none: the old parameters are dropped, not
    // merged, and the language falls back to 1. The text "abc" below ends at 1 as well, because it
    // is not a number.
    module.DBSync(host->get());
    EXPECT_TRUE(module.Database1()->params().isEmpty());
    EXPECT_EQ(module.activeLanguage(), 1);
    leave({{"*BDE*LANGUAGE", "abc"}});
    module.DBSync(host->get());
    EXPECT_EQ(module.activeLanguage(), 1);
}

TEST_F(DataModuleTest, FailedReadKeepsParametersAndLanguage)
{
    leave({{"*BDE*LANGUAGE", "3"}});
    module.DBSync(host->get());
    // Without the select right the module's read of the table fails. The error reaches the caller,
    // yet the values from the previous call and the attached state survive it.
    pg->exec("revoke select on orbex.orbex_session from orbex_user");
    leave({});
    EXPECT_THROW(module.DBSync(host->get()), db::DatabaseError);
    EXPECT_EQ(module.Database1()->params(), QStringList{"LANGUAGE=3"});
    EXPECT_EQ(module.activeLanguage(), 3);
    EXPECT_EQ(module.Database1()->state(), db::Database::State::Attached);
}

TEST_F(DataModuleTest, DBSyncClosesOpenDatasets)
{
    module.DBSync(host->get());
    db::Query q;
    q.setSql("select 1 from dual");
    q.open();
    // Even a DBSync with the very same session closes what was open on it.
    module.DBSync(host->get());
    EXPECT_FALSE(q.active());
}

TEST_F(DataModuleTest, SetEmpresaAndOwnSession)
{
    module.DBSync(host->get());
    module.SetEmpresa(2);
    // The company is read back through the host's own connection, which shows that both sides work
    // in one session.
    EXPECT_EQ(host->value("select pkg_orbex.get_empresa()"), "2");
    // Without a host session the connection opens its own and prepares it.
    module.Database1()->close();
    module.Database1()->setParams({"USER NAME=compras", "DATABASE NAME=" + QString::fromStdString(db->name()),
                                   "DEFAULT COMPANY=12"});
    // Nothing opens the connection explicitly: this first query does, and the new session starts
    // with company 12 from DEFAULT COMPANY. With "x", which is not a number, the same path below
    // gives company 1.
    EXPECT_EQ(host::EmpresaAtual(), 12);
    EXPECT_EQ(module.Database1()->state(), db::Database::State::Own);
    module.Database1()->close();
    module.Database1()->setParams({"USER NAME=compras", "DATABASE NAME=" + QString::fromStdString(db->name()),
                                   "DEFAULT COMPANY=x"});
    EXPECT_EQ(host::EmpresaAtual(), 1);
}

}  // namespace

namespace {

TEST(DataModuleCreate, ActivatesTheSecondLanguageOfTheTranslationFileBesideTheHost)
{
    const QString path = QCoreApplication::applicationDirPath() + "/traducaodevexpress.ini";
    {
        // The inner scope closes the file, and so flushes it, before the module's constructor
        // reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write("[English]\n&Copy=&Copy\n[Português]\n&Copy=&Copiar\nQLineEdit|Select All=Selecionar tudo\n");
    }
    {
        host::TDataModule_Library module;
        EXPECT_EQ(module.cxLocalizer->languages(), (QStringList{"English", "Português"}));
        // The entry "&Copy" names no class and applies here to QLineEdit. "QLineEdit|Select All"
        // is bound to its class, so the context "Other" gets its source text back.
        EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Copiar");
        EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"), "Selecionar tudo");
        EXPECT_EQ(QCoreApplication::translate("Other", "Select All"), "Select All");
    }
    // The first module is already gone here, and its translations with it. Removing the file also
    // keeps it from being loaded by other tests run from this directory.
    QFile::remove(path);
    // Without the file nothing is translated and nothing fails.
    host::TDataModule_Library module;
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Copy");
    host::Localizer single;
    QTemporaryFile one;
    ASSERT_TRUE(one.open());
    one.write("[Only]\nYes=Sim\n");
    one.close();
    ASSERT_TRUE(single.loadFile(one.fileName()));
    single.selectLanguage(1);  // beyond the list: the last one
    EXPECT_EQ(single.selectedLanguage(), 0);
}

}  // namespace
