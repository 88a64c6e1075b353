// Statements of the library's dialect run through the dataset client on the real server:
// what they return or change, whatever comments, quotes and names they hold.
#include "db_fixture.h"

#include "db/SqlLexer.h"
#include "db/UpdateSql.h"

#include <map>

using namespace orbex::db;
using namespace orbex::test;

namespace {

using Binds = std::map<QString, Value>;
using TextRows = std::vector<QStringList>;

// Runs statements through Query and hands back plain texts or counts, so a case is just a text,
// its binds and the expected rows. t_a holds 1 to 4, t_b holds 1 and 2, and t_x holds 1 to 10; the
// expected numbers in the tests follow from these. The grants to public let whatever role the
// client uses reach the tables.
class SqlPath : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        pg->exec("create table orbex_ven.t_a (id numeric primary key);"
                 "insert into orbex_ven.t_a select generate_series(1, 4);"
                 "create table orbex_ven.t_b (id numeric);"
                 "insert into orbex_ven.t_b values (1), (2);"
                 "create table orbex_ven.t_x (x numeric);"
                 "insert into orbex_ven.t_x select generate_series(1, 10);"
                 "grant all on orbex_ven.t_a, orbex_ven.t_b, orbex_ven.t_x to public");
    }

    // A bind's type comes from its value: qint64 gives Integer, and an empty Value() stands for
    // Null. A name the statement does not have throws in paramByName, so a misspelled bind makes
    // its case fail. Letter case does not matter.
    void bindAll(Query& q, const Binds& binds)
    {
        for (const auto& [name, value] : binds) q.paramByName(name).setValue(value);
    }

    // Every row of the statement, each cell as its text ("<null>" for Null).
    TextRows rows(const QString& sql, const Binds& binds = {})
    {
        Query q;
        q.setSql(sql);
        bindAll(q, binds);
        q.open();
        TextRows out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString());
            out.push_back(cells);
        }
        return out;
    }

    // Runs a statement that returns no rows and gives the number of rows it changed.
    int changed(const QString& sql, const Binds& binds = {})
    {
        Query q;
        q.setSql(sql);
        bindAll(q, binds);
        q.execSql();
        return q.rowsAffected();
    }

    int count(const QString& table) { return rows(QStringLiteral("select count(*) from ") + table).at(0).at(0).toInt(); }
};

// The statement with `comment` put in at each boundary between its tokens, and the
// statement without one.
QStringList withCommentEverywhere(const QString& sql)
{
    const sql::Tokens tokens = sql::tokenize(sql);
    QStringList out{sql};
    // The loop includes the position after the last token, so n tokens give n + 1 places with two
    // comments at each, plus the plain text. The comments hold a comma and a closing parenthesis
    // on purpose: a rewriter that counted those inside comments would split a list or close a
    // subquery too early.
    for (size_t at = 0; at <= tokens.size(); ++at)
        for (const QString& comment : {QStringLiteral("-- c, x)\n"), QStringLiteral("/* c, x) */")}) {
            // At the very end, a line comment without its line break.
            const QString text = at == tokens.size() && comment.startsWith(QLatin1String("--")) ? comment.trimmed() : comment;
            out << sql::join(tokens, 0, at) + text + sql::join(tokens, at);
        }
    return out;
}

TEST_F(SqlPath, ACommentAnywhereChangesNothing)
{
    // The (+) keeps the rows of t_a without a partner, and b.id is null then picks just those: 3
    // and 4. Two rows go and two stay. A lost outer join would find nothing to delete.
    const QString outerDelete = "delete from orbex_ven.t_a where id in (select a.id from orbex_ven.t_a a, "
                                "orbex_ven.t_b b where a.id = b.id(+) and b.id is null)";
    for (const QString& sql : withCommentEverywhere(outerDelete)) {
        SCOPED_TRACE(sql.toStdString());
        // Each variant deletes for real, so it runs in a transaction that is rolled back, and the
        // next one finds four rows again.
        database->startTransaction();
        // Errors are caught inside the loop so that one bad variant is reported under its own
        // text, the rollback still runs and the others are tried.
        try {
            EXPECT_EQ(changed(sql), 2);
            EXPECT_EQ(count("orbex_ven.t_a"), 2);
        } catch (const Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        database->rollback();
    }

    struct Case {
        QString sql;
        TextRows expected;
    };
    // The first case mixes ROWNUM with conditions on both sides of it, so a comment can fall where
    // the rewriter removes a condition. The last has no space between the closing parenthesis and
    // order, where a comment has to keep its place as well.
    const Case cases[] = {
        {"select x from orbex_ven.t_x where x > 2 and rownum <= 3 and x < 5", {{"3"}, {"4"}}},
        {"select a.id, b.id from orbex_ven.t_a a, orbex_ven.t_b b where a.id = b.id(+) and a.id > 1 order by a.id",
         {{"2", "2"}, {"3", "<null>"}, {"4", "<null>"}}},
        {"select * from (select x from orbex_ven.t_x where x < 3)order by x desc", {{"2"}, {"1"}}},
    };
    for (const Case& c : cases)
        for (const QString& sql : withCommentEverywhere(c.sql)) {
            SCOPED_TRACE(sql.toStdString());
            try {
                TextRows got = rows(sql);
                // Without ORDER BY the server may give the rows in another order, so they are
                // sorted before comparing. With one, the order itself is part of what is tested.
                if (!c.sql.contains(QLatin1String("order by"))) std::sort(got.begin(), got.end());
                EXPECT_EQ(got, c.expected);
            } catch (const Error& e) {
                ADD_FAILURE() << e.message().toStdString();
            }
        }
}

TEST_F(SqlPath, QuotesCommentsAndNamesAreReadAsTheServerReadsThem)
{
    // The names are chosen to look like something else: a column called nextval could be taken for
    // a sequence call, and a three-part column name for a call into a package.
    pg->exec("create table orbex_ven.t_seqcol (nextval numeric); insert into orbex_ven.t_seqcol values (7);"
             "create table orbex_ven.pkg_tabela (coluna numeric); insert into orbex_ven.pkg_tabela values (8);"
             "grant all on orbex_ven.t_seqcol, orbex_ven.pkg_tabela to public");
    struct Case {
        const char* what;
        QString sql;
        TextRows expected;
    };
    // The first, second and fourth cases hide :x and sysdate inside a text or comment, where
    // neither may be replaced or bound. In Q'{a}}' the text ends at the brace followed by the
    // quote, so it is a}. A backslash in a plain text is one ordinary character, hence the length
    // 1, while in E'' it escapes the quote.
    const Case cases[] = {
        {"E'' text with an escaped quote", "select E'it\\'s :x sysdate' v from dual", {{"it's :x sysdate"}}},
        {"q'[]' text", "select q'[it's :x sysdate]' v, Q'{a}}' w from dual", {{"it's :x sysdate", "a}"}}},
        {"a backslash is itself", "select 'a\\b' v, length('\\') n from dual", {{"a\\b", "1"}}},
        {"nested comment", "select 1 v /* a /* b */ :x sysdate */ from dual", {{"1"}}},
        {"a column named NEXTVAL of a table alias", "select t.nextval from orbex_ven.t_seqcol t", {{"7"}}},
        {"a column named NEXTVAL of a table", "select t_seqcol.nextval from orbex_ven.t_seqcol", {{"7"}}},
        {"three-part column name", "select orbex_ven.pkg_tabela.coluna from orbex_ven.pkg_tabela", {{"8"}}},
        {"derived table then ORDER BY", "select * from (select 1 x from dual)order by x", {{"1"}}},
        {"derived table then WHERE", "select * from (select 1 x from dual)where x = 1", {{"1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting the text is enough to collect its parameters, so this query is not opened. A
        // count other than 0 means a colon inside a text or comment was taken for a parameter.
        Query q;
        q.setSql(c.sql);
        EXPECT_EQ(q.params().count(), 0);
        try {
            EXPECT_EQ(rows(c.sql), c.expected);
        } catch (const Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

TEST_F(SqlPath, RownumLetsThroughTheRowsItNumbers)
{
    struct Case {
        const char* what;
        QString sql;
        Binds binds;
        TextRows expected;
    };
    // The rows are compared in the order they arrive, so cases without ORDER BY expect the order
    // in which t_x was filled.
    const TextRows all{{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"}, {"10"}};
    const QString upTo = "select x from orbex_ven.t_x where rownum ";
    // ROWNUM numbers rows as they pass the other conditions. So "= 2" gives nothing: the first row
    // would be number 1, is rejected, and the next one is number 1 again. With x > 1 the first
    // three rows are 2, 3 and 4, sorted afterwards. Aggregates work on the limited rows: of the 4
    // + 2 rows in the union, a limit of 5 leaves 5 and one of 50 leaves 6. The sum adds the first
    // two ids above 1, 2 + 3 = 5.
    const Case cases[] = {
        {"a number with an exponent", upTo + "<= 1e1", {}, all},
        {"a number beyond any count", upTo + "<= 99999999999999999999", {}, all},
        {"a fraction: the whole numbers below it", upTo + "<= 2.7", {}, {{"1"}, {"2"}}},
        {"less than a fraction", upTo + "< 2.5", {}, {{"1"}, {"2"}}},
        {"equal to 1", upTo + "= 1", {}, {{"1"}}},
        {"equal to 2: never", upTo + "= 2", {}, {}},
        {"a bound value", upTo + "<= :n", {{"N", 2.7}}, {{"1"}, {"2"}}},
        {"a bound Null: no row", upTo + "<= :n", {{"N", Value()}}, {}},
        {"a bound text", upTo + "< :n", {{"N", QStringLiteral("3")}}, {{"1"}, {"2"}}},
        {"numbered before the ORDER BY", upTo + "<= 3 and x > 1 order by x desc", {}, {{"4"}, {"3"}, {"2"}}},
        {"counted after the limit", "select count(*) from orbex_ven.t_x where rownum <= 4", {}, {{"4"}}},
        {"DISTINCT after the limit", "select distinct 1 from orbex_ven.t_x t where rownum <= 4", {}, {{"1"}}},
        {"an aggregate over a derived table without alias",
         "select count(*) from (select id from orbex_ven.t_a union all select id from orbex_ven.t_b) where rownum <= :n",
         {{"N", 5.0}}, {{"5"}}},
        {"the same with fewer rows than the limit",
         "select count(*) from (select id from orbex_ven.t_a union all select id from orbex_ven.t_b) where rownum <= :n",
         {{"N", 50.0}}, {{"6"}}},
        {"an aggregate over a derived table with alias and conditions",
         "select sum(u.id) from (select id from orbex_ven.t_a union all select id from orbex_ven.t_b) u "
         "where u.id > 1 and rownum <= 2", {}, {{"5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            EXPECT_EQ(rows(c.sql, c.binds), c.expected);
        } catch (const Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
    // What cannot be numbered faithfully is refused before anything runs.
    try {
        // Here ROWNUM would have to number the rows of a join before the ORDER BY sorts them. The
        // message must begin with ROWNUM, which tells this refusal from an error of another kind.
        rows("select a.id from orbex_ven.t_a a, orbex_ven.t_b b where a.id = b.id and rownum <= 1 order by a.id");
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith("ROWNUM")) << e.message().toStdString();
    }
}

TEST_F(SqlPath, BoundValuesConvertAsTheirPlaceAsks)
{
    // codigo is a text column holding digits, so a number bound against it must be compared as
    // text. The second row has a Null name for the concatenation cases.
    pg->exec("create table orbex_ven.t_cod (codigo varchar2(10), nome varchar2(20));"
             "insert into orbex_ven.t_cod values ('7', 'sete'), ('10', null);"
             "grant all on orbex_ven.t_cod to public");
    // The one text parameter :DADOS goes in turn into a number, a date and a text column, so its
    // type has to come from the column and not from the value. The odd spacing and line breaks are
    // part of the test.
    const QString keyList = "INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , \n%1 ) \nVALUES ( :CHAVE , :DADOS )";
    EXPECT_EQ(changed(keyList.arg("NUMERO"), {{"CHAVE", qint64(5)}, {"DADOS", QStringLiteral("123")}}), 1);
    EXPECT_EQ(changed(keyList.arg("DATA"), {{"CHAVE", qint64(5)}, {"DADOS", QStringLiteral("15/03/2024")}}), 1);
    EXPECT_EQ(changed(keyList.arg("CARACTER"), {{"CHAVE", qint64(5)}, {"DADOS", QStringLiteral("0123")}}), 1);
    // "0123" keeps its leading zero in the text column. Ascending order puts Nulls last in
    // PostgreSQL, so the row with a number comes first, then the one with a date, then the one
    // with a text.
    EXPECT_EQ(rows("select numero, data, caracter from orbex.clausula_in where chave = 5 order by 1, 2, 3"),
              (TextRows{{"123", "<null>", "<null>"}, {"<null>", "15/03/2024", "<null>"}, {"<null>", "<null>", "0123"}}));

    struct Case {
        const char* what;
        QString sql;
        Binds binds;
        TextRows expected;
    };
    // The filter is off when the parameter is Null, because NVL turns it into 0 and the four rows
    // pass. With a value, the second condition picks the one matching id. The same parameter is
    // read in two places and must be usable as a number in both.
    const QString bank = "select count(*) from orbex_ven.t_a where (NVL(:CODIGO_BANCO,0) = 0 OR id = :CODIGO_BANCO)";
    // Several cases test :x is null first, a place that gives the parameter no type, so the type
    // must come from the later comparison. In concatenation a Null counts as an empty text, giving
    // "10 - " for the missing name, but two Nulls together stay Null. The format 99999000 has
    // eight digit places and one for the sign: 10 becomes six blanks and 010. codigo sorts as
    // text, so 10 comes before 7.
    const Case cases[] = {
        {"a text key against a number column", "SELECT nome FROM orbex_ven.t_item WHERE id = :1", {{"1", QStringLiteral("2")}}, {{"Vaca"}}},
        {"a whole number against a text column", "select codigo from orbex_ven.t_cod where codigo = :n", {{"N", qint64(7)}}, {{"7"}}},
        {"a number against a text column", "select codigo from orbex_ven.t_cod where codigo = :n", {{"N", 10.0}}, {{"10"}}},
        {"NVL of a Null", bank, {{"CODIGO_BANCO", Value()}}, {{"4"}}},
        {"NVL of an empty text", bank, {{"CODIGO_BANCO", QStringLiteral("")}}, {{"4"}}},
        {"NVL of a text", bank, {{"CODIGO_BANCO", QStringLiteral("2")}}, {{"1"}}},
        {"NVL of a number", bank, {{"CODIGO_BANCO", 3.0}}, {{"1"}}},
        {"NVL of a Null with a text", "select NVL(:s, 'N') v from dual", {{"S", Value()}}, {{"N"}}},
        {"a text alone in the select list", "select :s v from dual", {{"S", QStringLiteral("abc")}}, {{"abc"}}},
        {"a text whose first place gives no type", "select count(*) from orbex_ven.t_item where :x is null or nome = :x",
         {{"X", QStringLiteral("Vaca")}}, {{"1"}}},
        {"the same with a Null", "select count(*) from orbex_ven.t_item where :x is null or nome = :x", {{"X", Value()}},
         {{"3"}}},
        {"a text tested for Null and compared with a number column",
         "select count(*) from orbex_ven.t_a where :x is null or id = :x", {{"X", QStringLiteral("2")}}, {{"1"}}},
        {"the same with a Null", "select count(*) from orbex_ven.t_a where :x is null or id = :x", {{"X", Value()}},
         {{"4"}}},
        {"a text tested for not Null", "select count(*) from orbex_ven.t_a where :x is not null and id <= :x",
         {{"X", QStringLiteral("3")}}, {{"3"}}},
        {"TO_CHAR of a VARCHAR2 with a number format",
         "select to_char(codigo, '99999000') || ' - ' || nome v from orbex_ven.t_cod order by codigo",
         {}, {{"      010 - "}, {"      007 - sete"}}},
        {"DECODE of a text", "select decode(:x, 'A', 1, 0) v from dual", {{"X", QStringLiteral("A")}}, {{"1"}}},
        {"a date against a date column", "select id from orbex_ven.t_item where criado = :d",
         {{"D", QDateTime(QDate(2025, 2, 1), QTime(0, 0))}}, {{"2"}}},
        {"Null-safe concatenation with a bound Null", "select 'UPF/RS - ' || :x v from dual", {{"X", Value()}}, {{"UPF/RS - "}}},
        {"Null-safe concatenation of columns", "select codigo || ' - ' || nome v from orbex_ven.t_cod order by 1",
         {}, {{"10 - "}, {"7 - sete"}}},
        {"a number and a Null", "select id || obs || nome v from orbex_ven.t_item where id = 2", {}, {{"2Vaca"}}},
        {"Null and Null stay Null", "select null || obs v from orbex_ven.t_item where id = 2", {}, {{"<null>"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            EXPECT_EQ(rows(c.sql, c.binds), c.expected);
        } catch (const Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

TEST_F(SqlPath, ATextTypedOnASecondTryLeavesTheTransactionUsable)
{
    // The insert is made first so that there is work to lose. If finding a type for :x raised an
    // error on the server and the transaction were left broken, the statements after it would fail
    // and the commit would not keep the row.
    database->startTransaction();
    EXPECT_EQ(changed("insert into orbex_ven.t_item (id, nome) values (:id, :nome)",
                      {{"ID", QStringLiteral("9")}, {"NOME", QStringLiteral("Touro")}}),
              1);
    const QString sql = "select count(*) from orbex_ven.t_item where :x is null or nome = :x";
    EXPECT_EQ(rows(sql, {{"X", QStringLiteral("Touro")}}), (TextRows{{"1"}}));
    // With a Null the first condition is true for each row: the three from the start and the one
    // just inserted.
    EXPECT_EQ(rows(sql, {{"X", Value()}}), (TextRows{{"4"}}));
    EXPECT_TRUE(database->inTransaction());
    database->commit();
    EXPECT_EQ(pg->value("select count(*) from orbex_ven.t_item"), "4");
}

TEST_F(SqlPath, LikeMatchesABackslashAsItself)
{
    // The four names differ only in what stands between a and b: a backslash, nothing, a percent
    // sign or an underscore. A pattern that is misread therefore picks a different set of rows.
    pg->exec("create table orbex_ven.t_nome (nome varchar2(20));"
             "insert into orbex_ven.t_nome values ('a\\b'), ('ab'), ('a%b'), ('a_b');"
             "grant all on orbex_ven.t_nome to public");
    struct Case {
        const char* what;
        QString sql;
        Binds binds;
        TextRows expected;
    };
    const QString like = "select nome from orbex_ven.t_nome where nome like %1 order by 1";
    // PostgreSQL takes a backslash in LIKE as the escape sign unless told otherwise, so %\% would
    // look for a text ending in a percent sign and find none here. The pattern can be a parameter,
    // a literal, a concatenation or a function call, and the condition after it must not be drawn
    // into it. With a_b the underscore still matches one character, so ab is left out. A statement
    // with its own ESCAPE keeps it: a!%b finds just a%b.
    const Case cases[] = {
        {"a bound pattern", like.arg(":p"), {{"P", QStringLiteral("%\\%")}}, {{"a\\b"}}},
        {"a literal pattern", like.arg("'%\\%'"), {}, {{"a\\b"}}},
        {"a pattern built of parts", like.arg("'%' || :p || '%'"), {{"P", QStringLiteral("\\")}}, {{"a\\b"}}},
        {"a function of the pattern, then a condition", like.arg("lower(:p) and nome <> 'x'"),
         {{"P", QStringLiteral("A\\B")}}, {{"a\\b"}}},
        {"NOT LIKE", "select nome from orbex_ven.t_nome where nome not like '%\\%' order by 1", {},
         {{"a%b"}, {"a_b"}, {"ab"}}},
        {"wildcards stay wildcards", like.arg(":p"), {{"P", QStringLiteral("a_b")}}, {{"a%b"}, {"a\\b"}, {"a_b"}}},
        {"an ESCAPE clause of the statement's own", like.arg("'a!%b' escape '!'"), {}, {{"a%b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Sorted again on the client, so the expected rows stand in character code order:
            // percent sign, backslash, underscore, letters.
            TextRows got = rows(c.sql, c.binds);
            std::sort(got.begin(), got.end());  // in code order, whatever the collation
            EXPECT_EQ(got, c.expected);
        } catch (const Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

TEST_F(SqlPath, DecodeComparesValuesOfAnyTypeAndNullWithNull)
{
    // Row 1 has a value in each column, row 2 lacks the date and row 3 is Null except for its id,
    // so one expression shows a match, another value and a Null side by side.
    pg->exec("create table orbex_ven.t_dec (id numeric, estorno numeric(1), fator numeric(9,2), sexo varchar2(1), "
             "dia date);"
             "insert into orbex_ven.t_dec values (1, 1, 2.5, 'M', date '2025-03-01'), (2, 0, -1, 'F', null), "
             "(3, null, null, null, null);"
             "grant all on orbex_ven.t_dec to public");
    struct Case {
        const char* what;
        QString expression;
        Binds binds;
        QStringList expected;  // for rows 1, 2, 3
    };
    // DECODE takes the result of the first search value that equals the subject, then the default,
    // then Null, and unlike = it treats two Nulls as equal. With estorno 1, 0 and Null, searching
    // for a bound Null matches row 3 alone. The long form has nine pairs counting down, so ids 1,
    // 2 and 3 reach i, h and g. The nested case gives x for row 1, whose sexo M then gives xm,
    // while the other rows fall through to y.
    const Case cases[] = {
        {"a NUMBER against integer literals", "decode(estorno, 1, 'Sim', 'Não')", {}, {"Sim", "Não", "Não"}},
        {"no default gives Null", "decode(estorno, 1, 'Sim')", {}, {"Sim", "<null>", "<null>"}},
        {"Null matches Null", "decode(estorno, null, 'nulo', 0, 'zero', 'um')", {}, {"um", "zero", "nulo"}},
        {"an empty text is Null", "decode(sexo, '', '?', sexo)", {}, {"M", "F", "?"}},
        {"decimals and negatives", "decode(fator, 2.5, 'a', -1, 'b', 'c')", {}, {"a", "b", "c"}},
        {"a number result", "decode(sexo, 'M', 10, 'F', 20)", {}, {"10", "20", "<null>"}},
        {"a COUNT against a literal",
         "decode((select count(*) from orbex_ven.t_dec d2 where d2.id <= t_dec.id), 1, 'um', 2, 'dois', 'mais')", {},
         {"um", "dois", "mais"}},
        {"the longer forms",
         "decode(id, 9, 'a', 8, 'b', 7, 'c', 6, 'd', 5, 'e', 4, 'f', 3, 'g', 2, 'h', 1, 'i', 'z')", {},
         {"i", "h", "g"}},
        {"a bound search value, Null matching Null", "decode(estorno, :v, 'igual', 'diferente')", {{"V", Value()}},
         {"diferente", "diferente", "igual"}},
        {"a bound number", "decode(estorno, :v, 'igual', 'diferente')", {{"V", qint64(0)}},
         {"diferente", "igual", "diferente"}},
        {"a bound subject", "decode(:v, 'A', id, 0)", {{"V", QStringLiteral("A")}}, {"1", "2", "3"}},
        {"a date against a column", "decode(dia, null, 'sem', to_char(dia, 'dd/mm/yyyy'))", {},
         {"01/03/2025", "sem", "sem"}},
        {"nested, in its subject and results", "decode(decode(id, 1, 'x', 'y'), 'x', decode(sexo, 'M', 'xm'), 'y')",
         {}, {"xm", "y", "y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Turns the list of three texts into three rows of one cell. The query orders by id so
            // that they line up with rows 1, 2 and 3.
            TextRows expected;
            for (const QString& v : c.expected) expected.push_back({v});
            EXPECT_EQ(rows("select " + c.expression + " v from orbex_ven.t_dec order by id", c.binds), expected);
        } catch (const Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

TEST_F(SqlPath, ATextWithANulIsRefusedBeforeAnythingRuns)
{
    // The NUL sits in the middle, between two readable parts. Code that handed this over as a C
    // string would stop there and store "antes" without an error.
    const QString withNul = QStringLiteral("antes") + QChar(0) + QStringLiteral("depois");
    // Two kinds of statement take the value: a plain insert, and a block that assigns it to a
    // variable first. Both have to refuse it.
    const QString statements[] = {
        "insert into orbex_ven.t_item (id, nome) values (9, :nome)",
        "declare v varchar2(30); begin v := :nome; insert into orbex_ven.t_item (id, nome) values (9, v); end;",
    };
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        try {
            changed(sql, {{"NOME", withNul}});
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains("NUL")) << e.message().toStdString();
        }
        // The count still being 3 shows that no row was stored, not even with a shortened name.
        EXPECT_EQ(cell("select count(*) from orbex_ven.t_item"), "3");
    }
    // The same insert with the first part alone is accepted, so the refusal came from the NUL, and
    // the session can still be used afterwards.
    EXPECT_EQ(changed("insert into orbex_ven.t_item (id, nome) values (9, :nome)", {{"NOME", QStringLiteral("antes")}}), 1);
}

// The host may leave any search path on the session it lends: the library's statements read
// the same under each, and the host finds its own path again afterwards.
TEST_F(SqlPath, StatementsDoNotDependOnTheHostsSearchPath)
{
    pg->exec("create table orbex_ven.t_desc (codigo varchar2(5), nome varchar2(20));"
             "insert into orbex_ven.t_desc values ('1', null), ('2', 'dois');"
             "grant all on orbex_ven.t_desc to public");
    // The statement joins a Null with || and calls nvl. PostgreSQL looks up unqualified functions
    // and operators through the search path, so what these mean, or whether they are found, could
    // change with it.
    const QString described = "select codigo || ' - ' || nome d, nvl(nome, 'N') n from orbex_ven.t_desc order by codigo";
    const TextRows descriptions{{"1 - ", "N"}, {"2 - dois", "dois"}};
    const QString today = "select count(*) from dual where trunc(sysdate) <= sysdate and sysdate > to_date('01/01/2020', 'dd/mm/yyyy')";
    // The paths put oracle after pg_catalog, leave it out, and put it before pg_catalog, so names
    // found in both would be taken from different schemas.
    for (const std::string path : {"pg_catalog, oracle, public", "public", "\"$user\", oracle, pg_catalog, public"}) {
        SCOPED_TRACE(path);
        session->exec("set search_path = " + path);
        // Read back from the server rather than built from the text above, so later comparisons
        // use the server's own spelling of the path.
        const Cell hostPath = session->value("show search_path");
        try {
            EXPECT_EQ(rows(described), descriptions);
            EXPECT_EQ(rows(today), (TextRows{{"1"}}));
            EXPECT_EQ(session->value("show search_path"), hostPath);

            // Inside the host's transaction, after a failure and its rollback too.
            database->startTransaction();
            // Row 1 has a Null name, and Null joined with x gives x. A plain PostgreSQL || would
            // give Null, and the row would then read "1 - " and not "1 - x".
            EXPECT_EQ(changed("update orbex_ven.t_desc set nome = nome || 'x' where codigo = :c", {{"C", QStringLiteral("1")}}), 1);
            EXPECT_EQ(rows(described).at(0), (QStringList{"1 - x", "x"}));
            EXPECT_EQ(session->value("show search_path"), hostPath);
            // The statement fails inside the open transaction. The rollback that follows undoes
            // the update too, so the first descriptions are expected again, and the host's path
            // must be back as well.
            EXPECT_THROW(rows("select 1 from dual where sysdate = 'not a date'"), Error);
            database->rollback();
            EXPECT_EQ(session->value("show search_path"), hostPath);
            EXPECT_EQ(rows(described), descriptions);

            // The host's own transaction-local path survives a statement of the library.
            session->exec("begin; set local search_path = public");
            EXPECT_EQ(rows(today), (TextRows{{"1"}}));
            EXPECT_EQ(session->value("show search_path"), Cell("public"));
            session->exec("commit");
            EXPECT_EQ(session->value("show search_path"), hostPath);
        } catch (const Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        // An error caught above can leave the transaction open. It is ended here so that the next
        // path does not start inside it.
        if (database->inTransaction()) database->rollback();
    }
}

// Rows applied together and look-ups opened together run under the library's path as well,
// and leave the host's as it was.
TEST_F(SqlPath, StatementsSentTogetherDoNotDependOnTheHostsSearchPath)
{
    pg->exec("create table orbex_ven.t_desc (codigo varchar2(5), nome varchar2(20));"
             "insert into orbex_ven.t_desc values ('1', null), ('2', 'dois');"
             "grant all on orbex_ven.t_desc to public");
    UpdateSql upd;
    // Uses the current :nome, the loaded :OLD_CODIGO, a concatenation and sysdate in one
    // statement, so the update depends on names and operators that the search path can change.
    upd.modifySql = {"update orbex_ven.t_desc set nome = :nome || ' em ' || to_char(sysdate, 'yyyy') where codigo = :OLD_CODIGO"};
    const QString year = QString::number(QDate::currentDate().year());
    // The second pass edits the rows the first one left. The names are set afresh to n1 and n2, so
    // the same result is expected both times.
    for (const std::string path : {"pg_catalog, oracle, public", "public"}) {
        SCOPED_TRACE(path);
        session->exec("set search_path = " + path);
        const Cell hostPath = session->value("show search_path");
        try {
            Query q;
            q.setSql("select codigo, nome from orbex_ven.t_desc order by codigo");
            // With cached updates post keeps the changed rows in the dataset. Both are then sent
            // by applyUpdates, which is the path this test is about.
            q.setCachedUpdates(true);
            q.setUpdateObject(&upd);
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                q.edit();
                q.fieldByName("NOME").setAsString("n" + q.fieldByName("CODIGO").asString());
                q.post();
            }
            q.applyUpdates();
            q.commitUpdates();
            // Checked straight after the updates, so a path left changed by them is not hidden by
            // the statements that follow.
            EXPECT_EQ(session->value("show search_path"), hostPath);
            EXPECT_EQ(rows("select nome from orbex_ven.t_desc order by codigo"), (TextRows{{"n1 em " + year}, {"n2 em " + year}}));

            Query a, b;
            a.setSql("select codigo || ' - ' || :x d from orbex_ven.t_desc where codigo = '1'");
            // An Integer is bound where the text needs a text: joined to the code it must read "1
            // - 7".
            a.paramByName("X").setAsInteger(7);
            b.setSql("select count(*) from dual where sysdate > to_date('01/01/2020', 'dd/mm/yyyy')");
            // Opened in one call, so both statements have to find the library's names although
            // they are sent together.
            Query::openTogether({&a, &b});
            EXPECT_EQ(a.field(0).asString(), "1 - 7");
            EXPECT_EQ(b.field(0).asInteger(), 1);
            EXPECT_EQ(session->value("show search_path"), hostPath);
        } catch (const Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

TEST_F(SqlPath, ARoutineReadAsATable)
{
    // A schema plays the part of a package, and its function returns the numbers 1 to n as rows.
    // Usage on the schema has to be granted, because PostgreSQL gives public the right to run a
    // new function but not to enter a new schema.
    pg->exec("create schema pkg_itens; grant usage on schema pkg_itens to public;"
             "create function pkg_itens.ate(n numeric) returns table (x numeric) language sql as "
             "'select generate_series(1, n)::numeric'");
    // The name has three parts, owner, package and routine, while the server knows just the schema
    // pkg_itens and its function. The owner therefore has to be dropped along with the TABLE( )
    // around the call. The argument is a bound number, so 3 gives three rows.
    EXPECT_EQ(rows("select t.x from TABLE(orbex_ven.pkg_itens.ate(:n)) t order by 1", {{"N", 3.0}}),
              (TextRows{{"1"}, {"2"}, {"3"}}));
    // The routine is joined with an ordinary table and written in capitals. It returns 1 and 2,
    // both of which are in t_a, so the count is 2.
    EXPECT_EQ(rows("select count(*) from orbex_ven.t_a a, table(ORBEX_VEN.PKG_ITENS.ATE(2)) i where a.id = i.x"),
              (TextRows{{"2"}}));
}

}  // namespace
