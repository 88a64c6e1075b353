// Record editors: new, alter, delete and view through the editor on the real server,
// refused and failing saves, the close question, the read-only mode and its undo.
#include "frameworktest.h"
#include "testeditor.h"

#include "db/Errors.h"
#include "ui/ControlEvents.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/LanguageDispatcher.h"
#include "ui/TranslationTable.h"

#include <QAction>

using namespace orbex;
using framework::mrNo;
using framework::mrYes;
using test::digita;
using ui::Answer;
using ui::MessageKind;

namespace {

using Editor5 = test::TF_TesteDetalhe<framework::TF_DetailGrid5>;
using Editor2 = test::TF_TesteDetalhe<framework::TF_DetailGrid2>;

// The tests drive record editors over the list query of Lista, which starts with the rows Alfa,
// Beta and D'Ávila. Calls that show the editor block until it closes, so duranteModal is given the
// steps first and the NovoRegistro, AlteraRegistro or ConsultaRegistro after it runs them. Edits
// are cached: a save posts the row, applies it and commits. The checks therefore look at the
// dataset state, the pending updates and the row on the server. Errors raised by a button click
// inside the window are collected in errors.
class DetailGridTest : public test::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // Built after the base SetUp, which creates the table the query reads.
        lista = std::make_unique<Lista>();
        // The list's save validation: a row needs a name.
        lista->query.beforePost = [](db::Query& q) {
            if (q.fieldByName("NOME").isNull()) {
                ui::showWarning("Informe o nome.");
                // The message has already been shown, so Abort only stops the post; it adds
                // nothing to errors.
                throw db::Abort();
            }
        };
        lista->query.open();
    }
    void TearDown() override
    {
        // The query goes before the base TearDown runs.
        lista.reset();
        FrameworkTest::TearDown();
    }
    template <typename E>
    E* editor()
    {
        auto* e = ui::createForm<E>(nullptr, &lista->source);
        // The form must survive its own closing: tests read its buttons afterwards and open it
        // again, and owned deletes it, which would otherwise be a second delete.
        e->setAttribute(Qt::WA_DeleteOnClose, false);
        owned.emplace_back(e);
        return e;
    }
    db::Query& q() { return lista->query; }
    std::unique_ptr<Lista> lista;
    std::vector<std::unique_ptr<QWidget>> owned;
};

TEST_F(DetailGridTest, NewAlterAndViewSaveInsideOneTransaction)
{
    auto* e = editor<Editor5>();
    QList<bool> inTransaction;
    // Runs once per save while the transaction is still open, so the two saves below leave {true,
    // true}.
    e->OnCommit = [&](bool exclusao) {
        EXPECT_FALSE(exclusao);
        inTransaction << database->inTransaction();
    };

    duranteModal(e, [&] {
        EXPECT_EQ(e->FirstTabField, e->DBEdit1);  // the control focused at design time
        EXPECT_TRUE(e->DBEdit1->hasFocus());
        EXPECT_EQ(q().state(), db::DataSetState::Insert);
        digita(e->DBEdit1, "10");
        digita(e->DBEdit2, "Novo");  // typed, still in the edit when saving
        e->B_Grava->click();
        EXPECT_FALSE(e->isVisible());
    });
    e->NovoRegistro(&q());
    EXPECT_EQ(nome(10), "Novo");
    EXPECT_FALSE(q().updatesPending());

    ASSERT_TRUE(q().locate("CODIGO", 2));
    duranteModal(e, [&] {
        EXPECT_EQ(q().state(), db::DataSetState::Edit);
        digita(e->DBEdit2, "Beta 2");
        QTest::keyClick(e, Qt::Key_S, Qt::ControlModifier);  // Grava1
        EXPECT_FALSE(e->isVisible());
    });
    e->AlteraRegistro(&q());
    EXPECT_EQ(nome(2), "Beta 2");
    EXPECT_EQ(inTransaction, (QList<bool>{true, true}));
    EXPECT_FALSE(database->inTransaction());

    // Viewing disables saving while shown and gives the buttons back as they were.
    e->B_Novo->setEnabled(false);
    // B_Novo was switched off beforehand to tell restoring from enabling: it must come back
    // disabled while the other controls come back enabled.
    duranteModal(e, [&] {
        EXPECT_FALSE(e->B_Grava->isEnabled());
        EXPECT_FALSE(e->Grava1->isEnabled());
        EXPECT_FALSE(e->Novo1->isEnabled());
    });
    e->ConsultaRegistro(&q());
    EXPECT_FALSE(e->B_Novo->isEnabled());
    EXPECT_TRUE(e->B_Grava->isEnabled());
    EXPECT_TRUE(e->Grava1->isEnabled());
    EXPECT_TRUE(e->Novo1->isEnabled());
}

TEST_F(DetailGridTest, DeleteAsksOrTakesTheGivenAnswer)
{
    test::DialogScript script;
    auto* e = editor<Editor5>();
    QList<bool> commits;
    e->OnCommit = [&](bool exclusao) { commits << exclusao; };

    ASSERT_TRUE(q().locate("CODIGO", 1));
    script.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", Answer::No);
    // When the editor asks, the user's answer wins: No keeps the row although mrYes was passed.
    // The third call proves the reverse, Yes against mrNo.
    e->ExcluiRegistro(&q(), true, mrYes);
    EXPECT_EQ(nome(1), "Alfa");

    // Without the question the passed answer decides, so mrNo leaves the row alone.
    e->ExcluiRegistro(&q(), false, mrNo);
    EXPECT_EQ(nome(1), "Alfa");

    script.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", Answer::Yes);
    e->ExcluiRegistro(&q(), true, mrNo);
    EXPECT_EQ(nome(1), "<nenhum>");

    ASSERT_TRUE(q().locate("CODIGO", 2));
    e->ExcluiRegistro(&q(), false, mrYes);  // no question
    EXPECT_EQ(nome(2), "<nenhum>");
    // Four calls give two entries, because OnCommit is not reached when the delete is declined.
    EXPECT_EQ(commits, (QList<bool>{true, true}));
    EXPECT_EQ(q().recordCount(), 1);
    EXPECT_FALSE(q().updatesPending());
}

TEST_F(DetailGridTest, FailedDeleteRollsBackAndKeepsTheRow)
{
    // The reference makes the server refuse to delete row 3, after the user has already said Yes.
    pg->exec("CREATE TABLE orbex.teste_ref (codigo numeric REFERENCES orbex.teste_registro);"
             "INSERT INTO orbex.teste_ref VALUES (3)");
    auto* e = editor<Editor2>();
    test::DialogScript script;
    script.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", Answer::Yes);
    ASSERT_TRUE(q().locate("CODIGO", 3));
    // Called directly and not from a click, so the error reaches the caller instead of the error
    // handler.
    EXPECT_THROW(e->ExcluiRegistro(&q()), db::DatabaseError);
    EXPECT_FALSE(database->inTransaction());
    // The deleted row is back in the list and its cached delete is dropped, so a later apply will
    // not try it again.
    EXPECT_EQ(q().recordCount(), 3);
    EXPECT_FALSE(q().updatesPending());
    EXPECT_EQ(linhas(), 3);
}

TEST_F(DetailGridTest, SaveRefusedByTheListLeavesTheRowInEdit)
{
    test::DialogScript script;
    auto* e = editor<Editor5>();
    ASSERT_TRUE(q().locate("CODIGO", 2));
    duranteModal(e, [&] {
        // The emptied edit leaves NOME null, which the list's beforePost refuses before anything
        // is applied.
        digita(e->DBEdit2, "");
        script.expectMessage(MessageKind::Warning, "Informe o nome.");
        e->B_Grava->click();
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(q().state(), db::DataSetState::Edit);
        EXPECT_FALSE(database->inTransaction());
    });
    // The window is still open when the steps end; the helper closes it and the typed change is
    // lost, so the server keeps Beta.
    e->AlteraRegistro(&q());
    EXPECT_EQ(nome(2), "Beta");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DetailGridTest, DatabaseErrorOnApplyRollsBackAndIsShown)
{
    auto* e = editor<Editor5>();
    ASSERT_TRUE(q().locate("CODIGO", 2));
    duranteModal(e, [&] {
        // This name satisfies beforePost and fails only at the table's check, when the update is
        // applied.
        digita(e->DBEdit2, "PROIBIDO");
        e->B_Grava->click();
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(errors.size(), 1);
        // After the rollback the row has to be back in Edit, or the correction below could not be
        // typed and saved.
        EXPECT_EQ(q().state(), db::DataSetState::Edit);
        EXPECT_FALSE(database->inTransaction());
        EXPECT_EQ(nome(2), "Beta");
        digita(e->DBEdit2, "Corrigido");  // the user corrects the row and saves again
        e->B_Grava->click();
        EXPECT_FALSE(e->isVisible());
    });
    e->AlteraRegistro(&q());
    EXPECT_EQ(nome(2), "Corrigido");
}

TEST_F(DetailGridTest, NewInsideTheEditorSavesFirstAndStopsWhenThatFails)
{
    test::DialogScript script;
    auto* e = editor<Editor5>();
    duranteModal(e, [&] {
        // The count grows by one for the record B_Novo starts, and stays put when the save before
        // it fails.
        const int shows = e->shows;
        digita(e->DBEdit1, "10");
        digita(e->DBEdit2, "Dez");
        e->B_Novo->click();
        EXPECT_EQ(nome(10), "Dez");
        EXPECT_EQ(q().state(), db::DataSetState::Insert);
        EXPECT_TRUE(q().fieldByName("CODIGO").isNull());
        EXPECT_EQ(e->shows, shows + 1);

        // Code 11 has no name, so the save that B_Novo runs first is refused and no new record is
        // started.
        digita(e->DBEdit1, "11");
        script.expectMessage(MessageKind::Warning, "Informe o nome.");
        e->B_Novo->click();
        EXPECT_EQ(q().state(), db::DataSetState::Insert);
        EXPECT_EQ(q().fieldByName("CODIGO").asInteger(), 11);  // the same row, not a new one
        EXPECT_EQ(e->shows, shows + 1);
    });
    e->NovoRegistro(&q());
    EXPECT_EQ(nome(11), "<nenhum>");
    EXPECT_EQ(q().state(), db::DataSetState::Browse);
    // The three initial rows plus Dez; row 11 was dropped when the window closed.
    EXPECT_EQ(linhas(), 4);
}

TEST_F(DetailGridTest, ExitValidationRunsOnceBeforeSavingAndCanStopIt)
{
    test::DialogScript script;
    auto* e = editor<Editor2>();
    EXPECT_EQ(e->FirstTabField, nullptr);  // flavour 2 leaves it to the editor
    int exits = 0;
    ui::ControlEvents::of(e->DBEdit2).onExit = [&] {
        ++exits;
        // The typed text must already be in the field when the exit handler runs, since the
        // handler reads NOME and not the edit.
        if (q().fieldByName("NOME").asString() == "RUIM") {
            ui::showWarning("Nome inválido.");
            throw db::Abort();
        }
    };
    ASSERT_TRUE(q().locate("CODIGO", 2));
    duranteModal(e, [&] {
        digita(e->DBEdit2, "RUIM");
        script.expectMessage(MessageKind::Warning, "Nome inválido.");
        e->B_Grava->click();
        // click() does not move the focus, so the exit comes from the save itself. A count of 2
        // would mean the user sees the warning twice.
        EXPECT_EQ(exits, 1);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(q().state(), db::DataSetState::Edit);
        EXPECT_EQ(e->focusWidget(), e->DBEdit2);
        digita(e->DBEdit2, "Bom");
        e->B_Grava->click();
        EXPECT_EQ(exits, 2);
    });
    e->AlteraRegistro(&q());
    EXPECT_EQ(nome(2), "Bom");
}

// One answer to the close question, with staysOpen for the window right after it and saved for the
// name the server holds once the editor has closed.
struct CloseCase {
    const char* name;
    bool flavour5;
    Answer answer;
    bool staysOpen;
    const char* saved;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseQuestionTest : public DetailGridTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestionTest, EscAfterAChangeAsksWhatToDo)
{
    const CloseCase& c = GetParam();
    // The two editor types have no implicit conversion to each other, so both branches are cast to
    // the common base. That is also why the edit is looked up by name below.
    framework::TF_DetailGrid* e = c.flavour5 ? static_cast<framework::TF_DetailGrid*>(editor<Editor5>())
                                             : static_cast<framework::TF_DetailGrid*>(editor<Editor2>());
    auto* edit = e->template component<ui::DBEdit>("DBEdit2");
    test::DialogScript script;
    ASSERT_TRUE(q().locate("CODIGO", 2));
    duranteModal(e, [&] {
        digita(edit, "Mudado");
        // Flavour 2 takes over only what the user left; flavour 5 also the field being typed.
        if (!c.flavour5) QTest::keyClick(edit, Qt::Key_Tab);
        script.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?", c.answer);
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_EQ(e->isVisible(), c.staysOpen);
        // Verified inside the steps, so the question must have come from Esc and not from the
        // later closing.
        script.verify();
    });
    e->AlteraRegistro(&q());
    EXPECT_EQ(nome(2), c.saved);
    EXPECT_EQ(q().state(), db::DataSetState::Browse);
    // After Cancel the helper closes the window, which drops the change as No does; only Yes
    // leaves the new name in the list.
    EXPECT_EQ(q().fieldByName("NOME").asString().toStdString(), c.answer == Answer::Yes ? "Mudado" : "Beta");
}

// The digit in each name is the flavour. The names become part of the test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, CloseQuestionTest,
                         ::testing::Values(CloseCase{"Cancel5", true, Answer::Cancel, true, "Beta"},
                                           CloseCase{"No5", true, Answer::No, false, "Beta"},
                                           CloseCase{"Yes5", true, Answer::Yes, false, "Mudado"},
                                           CloseCase{"Yes2", false, Answer::Yes, false, "Mudado"},
                                           CloseCase{"No2", false, Answer::No, false, "Beta"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DetailGridTest, UpdateRestrictionOpensReadOnlyUntilTheNextNew)
{
    restringe("no_update");
    test::DialogScript script;  // no question may come
    auto* e = editor<Editor5>();
    ASSERT_TRUE(q().locate("CODIGO", 2));
    duranteModal(e, [&] {
        for (QWidget* b : std::initializer_list<QWidget*>{e->B_Novo, e->B_Grava, e->B_Extra})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(e->Novo1->isEnabled());
        EXPECT_FALSE(e->Grava1->isEnabled());
        EXPECT_TRUE(e->B_Sair->isEnabled());
        EXPECT_TRUE(e->Sair1->isEnabled());
        EXPECT_TRUE(e->Grid_Itens->readOnly());
        QTest::keyClick(e, Qt::Key_S, Qt::ControlModifier);  // off like its button
        EXPECT_TRUE(e->isVisible());
        // Typing may change the edit on screen, but Esc must close without a question and leave
        // the row as it was.
        digita(e->DBEdit2, "Mudado");
        QTest::keyClick(e->DBEdit2, Qt::Key_Escape);
        EXPECT_FALSE(e->isVisible());
    });
    e->AlteraRegistro(&q());
    EXPECT_EQ(nome(2), "Beta");
    EXPECT_EQ(q().fieldByName("NOME").asString(), "Beta");
    EXPECT_EQ(q().state(), db::DataSetState::Browse);
    // Opening read-only twice in a row must not record the disabled buttons as the state to give
    // back; if it did, the checks after the restriction is lifted would find them off.
    duranteModal(e, [&] { EXPECT_FALSE(e->B_Grava->isEnabled()); });
    e->AlteraRegistro(&q());  // a second read-only use

    pg->exec("UPDATE orbex.usuario SET no_update = 0 WHERE usuario = upper(session_user::text)");
    const int shows = e->shows;
    duranteModal(e, [&] {
        for (QWidget* b : std::initializer_list<QWidget*>{e->B_Novo, e->B_Grava, e->B_Extra})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(e->Novo1->isEnabled());
        EXPECT_TRUE(e->Grava1->isEnabled());
        EXPECT_FALSE(e->Grid_Itens->readOnly());
    });
    e->NovoRegistro(&q());
    EXPECT_EQ(e->shows, shows + 1);  // the show handler is back
    // The new record was closed without saving, so the three rows remain.
    EXPECT_EQ(linhas(), 3);
}

TEST_F(DetailGridTest, NamedStringsFollowTheLanguage)
{
    auto* e = editor<Editor5>();
    ui::LanguageDispatcher::instance().setLanguage(3);
    EXPECT_EQ(e->siLang->string("IDS_0"), "Do you delete record?");
    EXPECT_EQ(e->Novo1->text(), "&New");
    // Not each caption changes with the language: Novo1 becomes &New while B_Grava keeps its text.
    EXPECT_EQ(e->B_Grava->text(), "&Grava");
    test::DialogScript script;
    // The delete question uses the same text as IDS_0, so the script has to expect it in the new
    // language.
    script.expectMessage(MessageKind::Confirmation, "Do you delete record?", Answer::No);
    e->ExcluiRegistro(&q(), true, mrYes);
    // The dispatcher is one shared instance, so the language is set back for the tests that
    // follow, and the captions must follow it back.
    ui::LanguageDispatcher::instance().setLanguage(1);
    EXPECT_EQ(e->B_Novo->text(), "&Novo");
}

}  // namespace

namespace {

// The list applies its row in its after-post step and then runs a block that updates the
// row and commits, as lists with texts kept apart from the record do; `texto` is what the
// block writes (the table's check refuses "PROIBIDO").
class SaveAfterPostTest : public DetailGridTest {
protected:
    void SetUp() override
    {
        DetailGridTest::SetUp();
        // texto is read at each post, so a test can change it between two saves in the same
        // window.
        lista->query.afterPost = [this](db::Query& query) {
            // Applied first, because the block's UPDATE needs a new row to be on the server
            // already.
            query.applyUpdates();
            db::Query bloco;
            // When the check refuses the name, the commit behind the UPDATE is not reached, and
            // the row just inserted goes with the rollback. When it is reached, the row is stored
            // before the editor's own commit.
            bloco.setSql(QStringLiteral("begin UPDATE ORBEX.TESTE_REGISTRO SET NOME = :NOME WHERE CODIGO = :CODIGO ; "
                                        "commit; end ;"));
            bloco.paramByName("NOME").setAsString(texto);
            bloco.paramByName("CODIGO").setValue(query.fieldByName("CODIGO").value());
            bloco.execSql();
        };
    }
    QString texto;
};

TEST_F(SaveAfterPostTest, NewRowFailingInTheAfterPostBlockIsInsertedAgainOnTheRetry)
{
    auto* e = editor<Editor5>();
    duranteModal(e, [&] {
        digita(e->DBEdit1, "10");
        digita(e->DBEdit2, "Dez");
        // The typed name is valid, so the insert succeeds and only the block fails.
        texto = "PROIBIDO";
        e->B_Grava->click();
        EXPECT_EQ(errors.size(), 1);
        ASSERT_TRUE(e->isVisible());
        EXPECT_FALSE(database->inTransaction());
        EXPECT_EQ(nome(10), "<nenhum>") << "the insert was rolled back with the block";
        EXPECT_TRUE(q().updatesPending()) << "the row is still new";

        texto = "Dez corrigido";
        // The row is gone from the server, so this save has to insert again; an UPDATE of code 10
        // would find nothing.
        e->B_Grava->click();
        EXPECT_FALSE(e->isVisible());
    });
    e->NovoRegistro(&q());
    EXPECT_EQ(errors.size(), 1) << errors.join("\n").toStdString();
    EXPECT_EQ(nome(10), "Dez corrigido");
    EXPECT_EQ(linhas(), 4);
    EXPECT_FALSE(q().updatesPending());
}

TEST_F(SaveAfterPostTest, RowCommittedByTheBlockCountsAsStoredWhenALaterStepFails)
{
    auto* e = editor<Editor5>();
    bool falha = true;
    e->OnCommit = [&](bool) {
        // exchange returns true once and leaves false, so the first save fails here, after the
        // block has committed, and the second goes through.
        if (std::exchange(falha, false)) throw db::Error("Falhou depois do bloco.");
    };
    duranteModal(e, [&] {
        digita(e->DBEdit1, "11");
        digita(e->DBEdit2, "Onze");
        texto = "Onze";
        e->B_Grava->click();
        EXPECT_EQ(errors.size(), 1);
        ASSERT_TRUE(e->isVisible());
        EXPECT_EQ(nome(11), "Onze") << "the block committed the row";

        // The code is the primary key, so a second insert of 11 would be refused and errors would
        // grow to two.
        digita(e->DBEdit2, "Onze de novo");
        texto = "Onze de novo";
        e->B_Grava->click();  // an update of the stored row, not a second insert
        EXPECT_FALSE(e->isVisible());
    });
    e->NovoRegistro(&q());
    EXPECT_EQ(errors.size(), 1) << errors.join("\n").toStdString();
    EXPECT_EQ(nome(11), "Onze de novo");
    EXPECT_EQ(linhas(), 4);
    EXPECT_FALSE(q().updatesPending());
}

TEST_F(DetailGridTest, FailedSaveOfAChangedRowRepeatsTheSameUpdate)
{
    // A change applied, then the transaction rolled back: applying again runs it again.
    ASSERT_TRUE(q().locate("CODIGO", 2));
    // Works on the query without an editor, to test the cached updates on their own.
    q().edit();
    q().fieldByName("NOME").setAsString("Beta 2");
    q().post();
    database->startTransaction();
    q().applyUpdates();
    q().applyUpdates();  // nothing new to apply inside the same transaction
    database->rollback();
    EXPECT_EQ(nome(2), "Beta");
    // Applied does not mean settled: the change stays pending until a commit, which lets the
    // rollback put it back in line.
    EXPECT_TRUE(q().updatesPending());
    database->startTransaction();
    q().applyUpdates();
    database->commit();
    EXPECT_EQ(nome(2), "Beta 2");
    EXPECT_FALSE(q().updatesPending()) << "settled by the commit";
}

}  // namespace
