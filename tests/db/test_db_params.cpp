// Parameter parsing and values, number masks and comment-only update statements:
// pure functions, no server.
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/UpdateSql.h"

#include <gtest/gtest.h>

using namespace orbex::db;

// Names come back in order of first use and with that use's spelling. A later spelling that
// differs by case alone adds nothing, so :a, :b, :A, :b_2 gives a, b, b_2.
TEST(DbParams, NamesSkipQuotesCommentsAndCasts)
{
    struct Case { QString sql; QStringList names; };
    // A colon starts a parameter only outside quotes, comments and dollar-quoted bodies, and not
    // as part of :: or :=. An unclosed comment swallows the rest of the text, and $1 is no
    // parameter here, though :1 is one, named "1".
    const Case cases[] = {
        {"select :a, :b from t where x = :A and y = :b_2", {"a", "b", "b_2"}},
        {"select ':x', \":y\" from t -- :z\n where c = :real /* :w\n :v */", {"real"}},
        {"select 'it''s :no', :yes from dual", {"yes"}},
        {"select a::text, :p::integer, x::numeric(10,2) from t", {"p"}},
        {"begin x := :v; end;", {"v"}},
        {"select $$ :no $$, $t$ :nor $t$, :yes, $1", {"yes"}},
        {"select /* unclosed :no", {}},
        {"update t set a = :A#1, b = :OLD_X where c=:c", {"A#1", "OLD_X", "c"}},
        {"select '10:30', :1 from dual", {"1"}},  // the original numbers positional parameters
    };
    for (const Case& c : cases) EXPECT_EQ(parseParamNames(c.sql), c.names) << c.sql.toStdString();
}

TEST(DbParams, RebuildKeepsSurvivingValuesAndTypes)
{
    Params params;
    params.rebuild({"a", "b"});
    params.paramByName("A").setAsFloat(2.5);
    params.paramByName("b").setAsString("x");
    // The new list sets the order: a moves from index 0 to 1 and keeps its Float 2.5, c starts as
    // Null, and b's value goes with its name.
    params.rebuild({"c", "a"});
    ASSERT_EQ(params.count(), 2);
    EXPECT_EQ(params[0].name(), "c");
    EXPECT_TRUE(params[0].isNull());
    EXPECT_EQ(params[1].dataType(), DataType::Float);
    EXPECT_EQ(params[1].value(), QVariant(2.5));
    // valueOf answers an unknown name with an invalid value, where paramByName throws.
    EXPECT_EQ(params.valueOf("A"), QVariant(2.5));
    EXPECT_FALSE(params.valueOf("b").isValid());
    try {
        params.paramByName("b");
        FAIL() << "missing parameter found";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "Parameter 'b' not found");
    }
}

TEST(DbParams, UntypedValueTakesItsOwnType)
{
    Param p("x");
    p.setValue(QVariant(qint64(5)));
    EXPECT_EQ(p.dataType(), DataType::Integer);
    p.setValue(QString("7,5"));  // declared now: stays Integer
    EXPECT_EQ(p.dataType(), DataType::Integer);
    // The Integer type does not cut the text down: asFloat still reads it with a decimal comma.
    EXPECT_DOUBLE_EQ(p.asFloat(), 7.5);
    Param d("d");
    d.setAsDate(QDate(2026, 11, 5));
    EXPECT_EQ(d.asDateTime(), QDateTime(QDate(2026, 11, 5), QTime(0, 0)));
    EXPECT_EQ(d.asString(), "05/11/2026");
    Param t("t");
    t.setValue(QString("abc"));
    // Text that is no number is accepted when set and fails when read as one.
    EXPECT_THROW(t.asFloat(), Error);
}

TEST(DbParams, NumberMasksUseBrazilianSeparators)
{
    struct Case { double value; QString mask; QString text; };
    // In a mask the comma groups and the point marks decimals, while the output swaps them. 0
    // forces a digit and # drops an empty one, so 0.5 gives 0,50 under #,##0.00 but ,5 under #.##.
    // A value that rounds to zero loses its minus, as -0.001 does. Semicolons part the positive,
    // negative and zero forms.
    const Case cases[] = {
        {1234.5, "##,###,##0.00", "1.234,50"},
        {1234567.891, "##,###,##0.0000", "1.234.567,8910"},
        {0.5, "#,##0.00", "0,50"},
        {-1234.5, "#,##0.00", "-1.234,50"},
        {-0.001, "#,##0.00", "0,00"},
        {12.3456, "0.##", "12,35"},
        {12, "0.##", "12"},
        {0.5, "#.##", ",5"},
        {1.5, "0.000", "1,500"},
        {999.999, "#,##0.00", "1.000,00"},
        {-5, "#,##0.00;(#,##0.00)", "(5,00)"},
        {0, "#,##0.00;-#,##0.00;Zero", "Zero"},
        {42, "R$ #,##0.00", "R$ 42,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.mask), c.text) << c.value << " " << c.mask.toStdString();
}

TEST(DbParams, CommentOnlyStatementsAreEmpty)
{
    EXPECT_TRUE(UpdateSql::isEffectivelyEmpty({}));
    EXPECT_TRUE(UpdateSql::isEffectivelyEmpty({"/* inserido para permitir alterar */"}));
    // A lone semicolon and blank lines count as nothing too.
    EXPECT_TRUE(UpdateSql::isEffectivelyEmpty({"  -- nada", "/* a */ ;", ""}));
    EXPECT_FALSE(UpdateSql::isEffectivelyEmpty({"/* x */ update t set a = 1"}));
    EXPECT_FALSE(UpdateSql::isEffectivelyEmpty({"select '/* not a comment */' from dual"}));
}
