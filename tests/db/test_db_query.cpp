// Queries on the real server: fields, navigation, editing in memory and through update
// statements, parameters, values and errors.
#include "db_fixture.h"

#include "db/UpdateSql.h"

using namespace orbex::db;
using namespace orbex::test;

TEST_F(DbTest, FieldsHaveUpperCaseNamesTypesAndSizes)
{
    // The server folds unquoted names to lower case, and the dataset turns names wholly in lower
    // case to upper case, so even the quoted "lower" becomes LOWER. A quoted name in mixed case
    // keeps its spelling.
    auto q = query("select id, nome, preco, criado, obs, qtd, 1.5::float8 f, current_date::pg_catalog.date d, "
                   "localtimestamp(0) ts, true b, 'x' \"Descrição Espécie\", 'y' \"lower\" "
                   "from orbex_ven.t_item order by id");
    q->open();
    EXPECT_EQ(q->fieldNames(), (QStringList{"ID", "NOME", "PRECO", "CRIADO", "OBS", "QTD", "F", "D", "TS", "B",
                                            "Descrição Espécie", "LOWER"}));
    struct Case { const char* name; DataType type; int size; };
    // The size is the declared length of a varchar and 0 for the other types, unbounded text
    // included. A numeric column maps to Float, as does float8, and an integer one to Integer. The
    // names are given in mixed case because look-up ignores it.
    for (const Case& c : {Case{"id", DataType::Float, 0}, Case{"NOME", DataType::String, 30},
                          Case{"preco", DataType::Float, 0}, Case{"criado", DataType::DateTime, 0},
                          Case{"obs", DataType::String, 0}, Case{"qtd", DataType::Integer, 0},
                          Case{"f", DataType::Float, 0}, Case{"d", DataType::Date, 0},
                          Case{"ts", DataType::DateTime, 0}, Case{"b", DataType::Boolean, 0},
                          Case{"descrição espécie", DataType::String, 0}}) {
        Field& f = q->fieldByName(c.name);
        EXPECT_EQ(f.dataType(), c.type) << c.name;
        EXPECT_EQ(f.size(), c.size) << c.name;
    }
    // Access by index and by name must give the same object, so that settings made through one are
    // seen through the other.
    EXPECT_EQ(&q->field(1), q->findField("nome"));
    // findField reports a missing name with a null pointer, while fieldByName throws, so the
    // result of fieldByName needs no check.
    EXPECT_EQ(q->findField("missing"), nullptr);
    try {
        q->fieldByName("missing");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "Field 'missing' not found");
    }
}

TEST_F(DbTest, ValuesKeepNullApartFromEmptyText)
{
    auto q = items();
    q->open();
    // ID is a numeric column, so its value is the double 1.0 and not a whole number; QTD, an
    // integer column, gives a qint64.
    EXPECT_EQ(q->fieldByName("ID").value(), QVariant(1.0));
    EXPECT_EQ(q->fieldByName("PRECO").asFloat(), 1234.5);
    EXPECT_EQ(q->fieldByName("CRIADO").asDateTime(), QDateTime(QDate(2026, 11, 5), QTime(10, 20, 30)));
    EXPECT_EQ(q->fieldByName("QTD").value(), QVariant(qint64(3)));
    q->last();
    EXPECT_TRUE(q->fieldByName("PRECO").isNull());
    EXPECT_FALSE(q->fieldByName("PRECO").value().isValid());
    // A Null reads as 0 through asFloat and as an empty text through asString. Code that must tell
    // it from a real 0 has to ask isNull.
    EXPECT_EQ(q->fieldByName("PRECO").asFloat(), 0);
    EXPECT_EQ(q->fieldByName("CRIADO").asString(), "");
    EXPECT_FALSE(q->fieldByName("OBS").isNull()) << "an empty text read back is not Null";
    EXPECT_EQ(q->fieldByName("OBS").value(), QVariant(QString("")));
    q->prior();
    EXPECT_TRUE(q->fieldByName("OBS").isNull());

    // In memory an empty text stays one; on the server it is stored as Null.
    q->edit();
    q->fieldByName("OBS").setValue(QString(""));
    EXPECT_FALSE(q->fieldByName("OBS").isNull());
    // On a number field an empty text cannot be a value, so it sets Null, unlike on the text field
    // above.
    q->fieldByName("PRECO").setAsString("");
    EXPECT_TRUE(q->fieldByName("PRECO").isNull());
    // Text is read with points for thousands and a comma for decimals: 1.234,56 is 1234.56.
    q->fieldByName("PRECO").setAsString("1.234,56");
    EXPECT_DOUBLE_EQ(q->fieldByName("PRECO").asFloat(), 1234.56);
    EXPECT_THROW(q->fieldByName("PRECO").setAsString("abc"), Error);
    q->cancel();

    // One parameter is bound as an empty text and one as an invalid value. Both must arrive as
    // Null, which coalesce makes visible as <null>.
    auto insert = query("insert into orbex_ven.t_item (id, nome, obs) values (:id, :nome, :obs)");
    insert->paramByName("id").setAsInteger(20);
    insert->paramByName("nome").setAsString("");
    insert->paramByName("obs").setValue(QVariant());
    insert->execSql();
    EXPECT_EQ(cell("select coalesce(nome, '<null>') || '/' || coalesce(obs, '<null>') from orbex_ven.t_item "
                   "where id = 20"),
              "<null>/<null>");
}

TEST_F(DbTest, NavigatesLocatesAndReturnsToBookmarks)
{
    auto q = items();
    q->open();
    EXPECT_EQ(q->recordCount(), 3);
    EXPECT_TRUE(q->bof());
    EXPECT_FALSE(q->eof());
    EXPECT_EQ(q->recNo(), 1);
    q->next();
    q->next();
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Novilha");
    // Standing on the last row is not yet the end. eof turns true when next finds no further row,
    // and the cursor then stays on row 3.
    EXPECT_FALSE(q->eof());
    q->next();
    EXPECT_TRUE(q->eof());
    EXPECT_EQ(q->recNo(), 3);
    // moveBy returns the distance really moved: from row 3 it can go back two rows, so -5 gives -2
    // and sets bof.
    EXPECT_EQ(q->moveBy(-5), -2);
    EXPECT_TRUE(q->bof());
    // Unlike reaching row 3 with next, last sets eof at once.
    q->last();
    EXPECT_TRUE(q->eof());
    q->setRecNo(2);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 2);
    const auto mark = q->bookmark();

    // The third argument asks for a match that ignores case. Without it, as in the next search,
    // "novilha" does not find "Novilha".
    EXPECT_TRUE(q->locate("NOME", QString("novilha"), true));
    EXPECT_EQ(q->recNo(), 3);
    EXPECT_FALSE(q->locate("NOME", QString("novilha")));
    EXPECT_EQ(q->recNo(), 3) << "a failed locate does not move";
    // Several fields must match in the same row, and the values are compared across types: the
    // text "3" matches the number 3.
    EXPECT_TRUE(q->locate({"ID", "QTD"}, {QString("3"), 7}));
    // An invalid value searches for Null, which row 3 holds in PRECO.
    EXPECT_TRUE(q->locate("PRECO", QVariant()));
    EXPECT_EQ(q->recNo(), 3);
    // A plain date matches a date and time at midnight, so this finds row 2.
    EXPECT_TRUE(q->locate("CRIADO", QDate(2025, 2, 1)));
    EXPECT_EQ(q->recNo(), 2);

    q->first();
    EXPECT_TRUE(q->bookmarkValid(mark));
    q->gotoBookmark(mark);
    EXPECT_EQ(q->recNo(), 2);
    // valueAt counts rows and columns from 0, while recNo counts from 1, so this is the NOME of
    // the first row. A row out of range gives an invalid value and no error.
    EXPECT_EQ(q->valueAt(0, 1), QVariant(QString("Boi")));
    EXPECT_FALSE(q->valueAt(5, 1).isValid());

    auto empty = query("select * from orbex_ven.t_item where 1 = 0");
    empty->open();
    EXPECT_TRUE(empty->isEmpty());
    // With no rows both ends are true at once, recNo is 0 and moves go nowhere, but deleting
    // throws because there is no current record.
    EXPECT_TRUE(empty->eof() && empty->bof());
    EXPECT_EQ(empty->recNo(), 0);
    EXPECT_EQ(empty->moveBy(1), 0);
    EXPECT_THROW(empty->deleteRecord(), Error);
}

TEST_F(DbTest, EditsStayInMemoryWithoutUpdateStatements)
{
    auto q = items();
    q->open();
    // Fields can be written only after edit or append has left the browse state.
    EXPECT_THROW(q->fieldByName("NOME").setValue(QString("x")), Error) << "browse state";
    q->edit();
    EXPECT_EQ(q->state(), DataSetState::Edit);
    q->fieldByName("NOME").setAsString("Boi gordo");
    // oldValue keeps the text as loaded while the edit is open, and cancel below goes back to it.
    EXPECT_EQ(q->fieldByName("NOME").oldValue(), QVariant(QString("Boi")));
    q->cancel();
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Boi");

    q->edit();
    q->fieldByName("NOME").setAsString("Boi gordo");
    q->post();
    EXPECT_EQ(q->state(), DataSetState::Browse);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Boi gordo");
    q->append();
    q->fieldByName("ID").setAsInteger(4);
    q->post();
    EXPECT_EQ(q->recordCount(), 4);
    EXPECT_EQ(q->recNo(), 4);
    q->first();
    q->deleteRecord();
    EXPECT_EQ(q->recordCount(), 3);
    // After a delete the cursor stands on the row that took the deleted one's place, here the one
    // with ID 2.
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(cell("select nome from orbex_ven.t_item where id = 1"), "Boi") << "nothing reached the server";
    EXPECT_EQ(cell("select count(*) from orbex_ven.t_item"), "3");
}

TEST_F(DbTest, UpdateStatementsRunAtOnceWithoutCache)
{
    // Declared before the query, which is given its address, so that it is destroyed after the
    // query.
    UpdateSql upd;
    upd.insertSql = {"insert into orbex_ven.t_item (id, nome, preco, criado)",
                     "values (:id, :nome, :preco, :criado)"};
    // :id carries the edited value and :OLD_ID the loaded one. Changing the key from 1 to 11 needs
    // both: the row is still found under 1 while 11 is written. The prefix may be in either case,
    // as the delete statement shows.
    upd.modifySql = {"update orbex_ven.t_item set id = :id, nome = :nome, preco = :preco",
                     "where id = :OLD_ID"};
    upd.deleteSql = {"delete from orbex_ven.t_item where id = :old_id"};
    auto q = items();
    q->setUpdateObject(&upd);
    q->open();
    q->edit();
    q->fieldByName("ID").setAsFloat(11);
    // The text holds a quote and a whole statement. It must reach the column unchanged, which
    // works because it is bound as a value and not pasted into the SQL.
    q->fieldByName("NOME").setAsString("B'; drop table t_item; --");
    q->post();
    EXPECT_EQ(cell("select nome from orbex_ven.t_item where id = 11"), "B'; drop table t_item; --");
    // The next update finds its row through :OLD_ID, so a successful post has to move the old
    // value on to 11.
    EXPECT_EQ(q->fieldByName("ID").oldValue(), QVariant(11.0)) << "the applied row is the loaded one now";

    q->append();
    q->fieldByName("ID").setAsInteger(12);
    q->fieldByName("CRIADO").setAsString("31/12/2026 23:59:58");
    q->post();
    EXPECT_EQ(cell("select to_char(criado, 'YYYY-MM-DD HH24:MI:SS') from orbex_ven.t_item where id = 12"),
              "2026-12-31 23:59:58");

    // A failing statement leaves the row being edited.
    q->edit();
    // The current row is the new 12, and key 2 already belongs to another row, so the update
    // breaks the primary key.
    q->fieldByName("ID").setAsInteger(2);
    try {
        q->post();
        FAIL() << "duplicate key accepted";
    } catch (const DatabaseError& e) {
        // 23505 is the state for a unique violation. The message holds the server's main line and,
        // after a line break, its detail with the key.
        EXPECT_EQ(e.sqlState(), "23505");
        EXPECT_TRUE(e.message().startsWith("duplicate key value violates unique constraint")) << e.what();
        EXPECT_TRUE(e.message().contains("\nKey (id)=(2) already exists.")) << e.what();
    }
    EXPECT_EQ(q->state(), DataSetState::Edit);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 2);
    // Within a transaction the failed row does not end it.
    database->startTransaction();
    // The post is tried again with the same key. PostgreSQL refuses further statements in a
    // transaction after an error, so the count below would fail too unless the failed update were
    // undone on its own.
    EXPECT_THROW(q->post(), DatabaseError);
    auto probe = query("select count(*) n from orbex_ven.t_item");
    probe->open();
    EXPECT_EQ(probe->fieldByName("N").asInteger(), 4);
    database->rollback();
    // The rollback ends the server's transaction, and cancel drops the edit still open in memory.
    // Both are needed before the cursor can move to another row and delete it.
    q->cancel();
    EXPECT_EQ(q->recordCount(), 4);

    q->locate("ID", 2);
    q->deleteRecord();
    EXPECT_EQ(cell("select count(*) from orbex_ven.t_item where id = 2"), "0");
    EXPECT_EQ(q->recordCount(), 3);
}

TEST_F(DbTest, ParametersAreBoundWithTheirTypes)
{
    // :nome stands twice in the text but is one parameter with one value, and the :: before
    // integer is a cast. The row appears because :nome is bound as Boi.
    auto q = query("select nvl(:preco, 0) + 1 p, nvl(:data, to_date('01/01/2000', 'dd/mm/yyyy')) d, "
                   "nvl(:texto, 'vazio') t, :n::integer * 2 n from dual where :nome = 'Boi' or :nome is null");
    q->paramByName("preco").setAsFloat(1.25);
    q->paramByName("data").setAsDateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    q->paramByName("texto").setAsString("");
    q->paramByName("n").setValue(21);
    q->paramByName("nome").setAsString("Boi");
    q->open();
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_DOUBLE_EQ(q->fieldByName("P").asFloat(), 2.25);
    EXPECT_EQ(q->fieldByName("D").asDateTime(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    EXPECT_EQ(q->fieldByName("T").asString(), "vazio") << "an empty text is bound as Null";
    EXPECT_EQ(q->fieldByName("N").asInteger(), 42);

    // Changing the text keeps the values of the names that survive.
    q->setSql("select nome from orbex_ven.t_item where nome = :NOME or id = :id");
    EXPECT_FALSE(q->active());
    EXPECT_EQ(q->params().count(), 2);
    EXPECT_EQ(q->paramByName("nome").asString(), "Boi");
    q->paramByName("id").setAsFloat(2);
    q->open();
    EXPECT_EQ(q->recordCount(), 2);
}

TEST_F(DbTest, DisplayTextFollowsTheFormats)
{
    auto q = items();
    q->open();
    Field& preco = q->fieldByName("PRECO");
    // Without a display format a number shows its decimal comma but no thousands points.
    EXPECT_EQ(preco.displayText(), "1234,5");
    preco.setDisplayFormat("##,###,##0.00");
    EXPECT_EQ(preco.displayText(), "1.234,50");
    Field& criado = q->fieldByName("CRIADO");
    // In a date format mm is the month and nn the minutes, so 10:20:30 shows as 10:20.
    criado.setDisplayFormat("dd/mm/yyyy hh:nn");
    EXPECT_EQ(criado.displayText(), "05/11/2026 10:20");
    criado.setDisplayFormat("dd/mm/yyyy");
    EXPECT_EQ(criado.displayText(), "05/11/2026");
    preco.setDisplayLabel("Preço");
    // Settings and the field object survive a reopen.
    q->close();
    q->open();
    // The same address after the reopen means a Field reference taken earlier stays usable while
    // the query lives.
    EXPECT_EQ(&q->fieldByName("PRECO"), &preco);
    EXPECT_EQ(preco.displayLabel(), "Preço");
    EXPECT_EQ(preco.displayText(), "1.234,50");
    q->last();
    // The last row's price is Null and shows as nothing, not as 0,00, even with a format set.
    EXPECT_EQ(preco.displayText(), "");
}

TEST_F(DbTest, ServerErrorsCarryMessageAndState)
{
    auto q = query("select * from orbex_ven.no_such_table");
    try {
        q->open();
        FAIL();
    } catch (const DatabaseError& e) {
        // 42P01 is the state for an undefined table. The message is the server's primary text
        // without a severity word in front.
        EXPECT_EQ(e.sqlState(), "42P01");
        EXPECT_EQ(e.message(), "relation \"orbex_ven.no_such_table\" does not exist");
    }
    EXPECT_FALSE(q->active());
    auto run = query("insert into orbex_ven.t_item (id) values (1)");
    EXPECT_THROW(run->execSql(), DatabaseError);
    auto noRows = query("update orbex_ven.t_item set qtd = 1 where id = 1");
    // open needs a statement that returns rows; an update without them raises an error.
    EXPECT_THROW(noRows->open(), Error);
    auto unknown = query("select 1 from dual");
    // Naming an unknown database is accepted here and fails when the query is opened.
    unknown->setDatabaseName("Outra_Base");
    EXPECT_THROW(unknown->open(), Error);
}

// Independent look-ups open together in one round trip, each with its own rows; a statement
// the session has not typed yet opens alone; the first error stops the rest.
TEST_F(DbTest, LookUpsOpenTogetherInOneRoundTrip)
{
    auto byId = query("select nome from orbex_ven.t_item where id = :id");
    auto count = query("select count(*) n from orbex_ven.t_item where preco > :p");
    auto byName = query("select id from orbex_ven.t_item where nome = :nome");
    // Closes the three queries, binds new values, opens them in one call and returns how many
    // round trips that call took. The closing comes first because the second use finds them open.
    auto open = [&](int id, double price, const QString& name) {
        for (auto* q : {byId.get(), count.get(), byName.get()}) q->close();
        byId->paramByName("ID").setAsInteger(id);
        count->paramByName("P").setAsFloat(price);
        byName->paramByName("NOME").setAsString(name);
        const auto trips = database->roundTrips();
        Query::openTogether({byId.get(), count.get(), byName.get()});
        return database->roundTrips() - trips;
    };
    EXPECT_GE(open(1, 5, "Vaca"), 2u) << "the text not typed yet goes alone the first time";
    EXPECT_EQ(byId->field(0).asString(), "Boi");
    // Two rows cost more than 5, and the later run with 100 finds one, so a result left over from
    // the first run would show.
    EXPECT_EQ(count->field(0).asInteger(), 2);
    EXPECT_EQ(byName->field(0).asInteger(), 2);
    // The same texts have run once in this session, so the three now share a single trip.
    EXPECT_EQ(open(3, 100, "Boi"), 1u);
    EXPECT_TRUE(byId->active() && count->active() && byName->active());
    EXPECT_EQ(byId->field(0).asString(), "Novilha");
    EXPECT_EQ(count->field(0).asInteger(), 1);
    EXPECT_EQ(byName->field(0).asInteger(), 1);

    // Dividing by id - id fails when the statement is run on rows, although the text itself is
    // valid.
    auto wrong = query("select 1 / (id - id) from orbex_ven.t_item");
    auto after = query("select count(*) from orbex_ven.t_item where id = :id");
    after->paramByName("ID").setAsInteger(1);
    // Run once beforehand so that its text is already typed and it could travel with others. That
    // it stays closed below is then due to the error before it.
    after->open();
    after->close();
    byId->close();
    EXPECT_THROW(Query::openTogether({byId.get(), wrong.get(), after.get()}), DatabaseError);
    EXPECT_FALSE(wrong->active());
    EXPECT_FALSE(after->active());
}
