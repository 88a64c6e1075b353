// The host owns the session the library borrows, with whatever date style, byte output and
// string escapes it chose: dates, times and blobs read and write back unchanged, and a
// filter value stays a value.
#include "datatest.h"

#include "db/Query.h"
#include "framework/ValorCriterio.h"

using namespace orbex;
using namespace orbex::test;

namespace {

// Each round changes the settings of the shared session, reads row 1 through db::Query, writes
// what it read into row 2, and then searches for a text holding a backslash and a quote. The
// comparison of the two rows runs on the server, not in the library, so a value misread on the way
// in and stored that way still differs from row 1. Rounds share one table and one session, so each
// starts by undoing what the previous one left in both.
const QByteArray kFoto = QByteArray("a\\b'", 4) + QByteArray(1, '\0') + QByteArray("\xff\x01z", 3);
const QString kHostil = QStringLiteral("\\' or 1=1 --");
const std::string kSettings = "select concat_ws(' ', current_setting('DateStyle'), current_setting('bytea_output'), "
                              "current_setting('standard_conforming_strings'))";

class SessionSettings : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        // The bytes of foto must stay equal to kFoto, or the FOTO check fails.
        pg->exec("create table orbex_ven.t_valores (id numeric primary key, dia date, momento timestamp(0), "
                 "foto bytea, nome varchar2(60));"
                 "insert into orbex_ven.t_valores values (1, to_date('15/03/2024', 'dd/mm/yyyy'), "
                 "'2024-03-15 10:20:30', '\\x615c622700ff017a', 'um'), (2, null, null, null, 'dois');"
                 "grant all on orbex_ven.t_valores to public");
        // Sent as a parameter, so the text is stored without passing through the literal writing
        // under test.
        pg->rows("insert into orbex_ven.t_valores (id, nome) values (3, $1)", {kHostil.toStdString()});
    }
};

TEST_F(SessionSettings, ValuesTravelWhateverTheHostSessionSet)
{
    // The server prints the same day as 15/03/2024 under 'SQL, DMY' and as 03/15/2024 under 'SQL,
    // MDY', so a reader with one fixed order fails in one of them.
    const std::vector<std::string> settings[] = {
        {"DateStyle = 'SQL, DMY'"},  {"DateStyle = 'SQL, MDY'"}, {"DateStyle = 'Postgres, DMY'"},
        {"DateStyle = 'Postgres, MDY'"}, {"DateStyle = 'German'"}, {"bytea_output = 'escape'"},
        {"standard_conforming_strings = off"},
        {"DateStyle = 'SQL, DMY'", "bytea_output = 'escape'", "standard_conforming_strings = off"},
    };
    for (const auto& setting : settings) {
        SCOPED_TRACE(setting.front());
        // Without this a setting would carry over into the next round; the last entry combines
        // three on purpose.
        session->exec("reset all");
        for (const std::string& s : setting) session->exec("set " + s);
        const Cell hostSettings = session->value(kSettings);
        // Values left by the previous round would let an update that did nothing pass.
        pg->exec("update orbex_ven.t_valores set dia = null, momento = null, foto = null where id = 2");

        db::Query read;
        read.setSql(QStringLiteral("select id, dia, momento, foto from orbex_ven.t_valores where id = 1"));
        read.open();
        EXPECT_EQ(read.fieldByName("DIA").asDateTime(), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
        EXPECT_EQ(read.fieldByName("MOMENTO").asDateTime(), QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)));
        EXPECT_EQ(read.fieldByName("FOTO").value().toByteArray(), kFoto);

        // Written back as read: the same values on the server.
        db::Query write;
        write.setSql(QStringLiteral("update orbex_ven.t_valores set dia = :dia, momento = :momento, foto = :foto "
                                    "where id = 2"));
        write.paramByName("dia").setAsDateTime(read.fieldByName("DIA").asDateTime());
        write.paramByName("momento").setAsDateTime(read.fieldByName("MOMENTO").asDateTime());
        write.paramByName("foto").setAsBlob(read.fieldByName("FOTO").value().toByteArray());
        write.execSql();
        // A null in row 2 makes its comparison null, so a lost value gives 0 just as a changed one
        // does.
        EXPECT_EQ(pg->value("select count(*) from orbex_ven.t_valores a, orbex_ven.t_valores b where a.id = 1 "
                            "and b.id = 2 and a.dia = b.dia and a.momento = b.momento and a.foto = b.foto"),
                  "1");

        // A filter value written by the filter dialogs finds the row holding it, and only it.
        db::Query filtered;
        filtered.setSql(QStringLiteral("select id from orbex_ven.t_valores where nome = ") +
                        framework::literalValor(db::DataType::String, kHostil));
        filtered.open();
        // If only the quote were doubled, then with standard_conforming_strings off the backslash
        // would escape the first quote and the second would end the text; or 1=1 would then run
        // and return all three rows.
        EXPECT_EQ(filtered.recordCount(), 1);
        EXPECT_EQ(filtered.fieldByName("ID").asInteger(), 3);

        // The host's settings stay as it left them.
        EXPECT_EQ(session->value(kSettings), hostSettings);
    }
}

}  // namespace
