#pragma once
// Fixture of the report tests: a fresh database attached as Data_Base, a table of items of
// every column type the listings align, a query and a grid over it, and the text of a PDF
// as pdftotext extracts it.
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"
#include "dialogscript.h"
#include "pgtest.h"
#include "ui/DBGrid.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orbex::test {

class ReportsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        pg->exec("CREATE TABLE orbex.teste_item ("
                 "  codigo numeric PRIMARY KEY, nome varchar2(40), valor numeric, emissao timestamp,"
                 "  observacao varchar2(200), largo varchar2(200));"
                 "INSERT INTO orbex.teste_item VALUES"
                 " (1, 'Boi gordo', 1234.5, '2026-03-01 08:30', 'Primeira nota', 'Coluna larga 1'),"
                 " (2, 'Novilha', 987.25, '2026-03-02 09:00', 'Segunda nota', 'Coluna larga 2');"
                 "SELECT pkg_orbex.set_empresa(1)");
        dataBase = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        dataBase->attach(pg->get());
        query.setSql(QStringLiteral("SELECT CODIGO, NOME, VALOR, EMISSAO, OBSERVACAO, LARGO FROM ORBEX.TESTE_ITEM"
                                    " ORDER BY CODIGO"));
        source.setDataSet(&query);
        grid.setDataSource(&source);
        ASSERT_TRUE(pdfs.isValid());
    }
    void TearDown() override
    {
        query.close();
        dataBase.reset();
        DatabaseTest::TearDown();
    }

    // Adds rows 3.. so that the table holds `total` rows.
    void enchimento(int total)
    {
        pg->exec("INSERT INTO orbex.teste_item (codigo, nome, valor) SELECT g, 'Item ' || g, g * 10"
                 " FROM generate_series(3, " + std::to_string(total) + ") g");
    }

    QString pdfPath(const QString& name) const { return pdfs.filePath(name); }

    // The text of a PDF file, laid out as on the page.
    static QString pdfText(const QString& path)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
            return {};
        }
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The first page's size as pdfinfo reports it, e.g. "595 x 842".
    static QString pdfPageSize(const QString& path)
    {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {path});
        p.waitForFinished(30000);
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Page size:")))
                return line.mid(10).trimmed().section(QLatin1String(" pts"), 0, 0);
        return {};
    }

    std::unique_ptr<db::Database> dataBase;
    db::Query query;
    db::DataSource source;
    ui::DBGrid grid;
    QTemporaryDir pdfs;
};

}  // namespace orbex::test
