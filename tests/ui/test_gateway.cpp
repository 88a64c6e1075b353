// The handler gateway and the dialog services: what a user sees when handlers fail, and
// how scripted answers reach the code.
#include "dialogscript.h"
#include "ui/Dialogs.h"
#include "ui/Gateway.h"
#include "ui/LanguageDispatcher.h"
#include "ui/WaitCursor.h"
#include "db/Errors.h"

#include <array>
#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTimer>
#include <QGuiApplication>

#include <stdexcept>

using namespace orbex;
using ui::Answer;
using ui::MessageKind;

namespace {

// Each handler runs through guarded(), which must contain whatever it throws and tell by its
// result whether it ran to the end. A silent abort shows nothing, yet it still counts as not
// finished.
TEST(Gateway, ErrorsGoToOneBoxAndAbortIsSilent)
{
    struct Case {
        const char* name;
        std::function<void()> handler;
        std::optional<QString> shown;  // the error box's text, or no box
    };
    // The first case also passes a code, "42P01", which must not appear in the text shown.
    const Case cases[] = {
        {"database error", [] { throw db::DatabaseError("relação \"x\" não existe", "42P01"); },
         QStringLiteral("relação \"x\" não existe")},
        {"library error", [] { throw db::Error("Tipo de dado inválido!"); }, QStringLiteral("Tipo de dado inválido!")},
        {"standard error", [] { throw std::runtime_error("sem memória"); }, QStringLiteral("sem memória")},
        {"silent abort", [] { throw db::Abort(); }, std::nullopt},
        {"no error", [] {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::DialogScript boxes;
        // The expectation is set only for cases with a text. For the abort and the clean run the
        // script stays empty, so a box would be an unexpected one.
        if (c.shown) boxes.expectMessage(MessageKind::Error, *c.shown, Answer::Ok, QStringLiteral("Erro"));
        const bool finished = ui::guarded(c.handler);
        // True only for the last case: the abort is silent but still returns false.
        EXPECT_EQ(finished, std::string(c.name) == "no error");
    }
}

TEST(Gateway, InstalledHandlerReceivesErrorsButNotAborts)
{
    QStringList received;
    // The handler receives the exception itself and turns it into text with errorMessage(). The
    // previous handler is kept because the setting outlasts this test.
    auto previous = ui::setErrorHandler([&](const std::exception_ptr& e) { received << ui::errorMessage(e); });
    test::DialogScript boxes;  // no box may appear
    ui::guarded([] { throw db::DatabaseError("falhou"); });
    ui::guarded([] { throw db::Abort(); });
    // Two handlers failed but one entry arrived: the abort is filtered out before the installed
    // handler is called.
    EXPECT_EQ(received, QStringList{"falhou"});

    // A failing error handler is contained as well.
    ui::setErrorHandler([](const std::exception_ptr&) { throw std::runtime_error("pior"); });
    // Two exceptions occur here, "x" from the handler and "pior" from the error handler. Neither
    // gets out, and the result is an ordinary false.
    EXPECT_FALSE(ui::guarded([] { throw db::Error("x"); }));
    // Without this, later tests would report their errors to the throwing handler instead of a
    // box.
    ui::setErrorHandler(previous);
}

// A row another session changed and a lost server session are told in the active language,
// saying what became of the data; the technical text keeps the raw words for support.
TEST(Gateway, ConflictsAndLostSessionsSpeakTheUsersLanguage)
{
    struct Caso {
        std::exception_ptr erro;
        const char* tecnica;
        std::array<const char*, 3> inicio;  // how the message starts in Portuguese, Spanish, English
    };
    // The flag of ConnectionLostError selects the wording. False says that unsaved work was not
    // saved; true says that the connection went while the save was being committed, so the message
    // makes no such promise.
    const Caso casos[] = {
        {std::make_exception_ptr(db::RecordChangedError("0 row(s) instead of one", 0)), "0 row(s) instead of one",
         {"O registro foi alterado ou excluído por outro usuário", "El registro fue modificado o borrado por otro usuario",
          "The record was changed or deleted by another user"}},
        {std::make_exception_ptr(db::ConnectionLostError("server closed the connection unexpectedly", false)),
         "server closed the connection unexpectedly",
         {"A conexão com o servidor de banco de dados foi perdida. O que ainda não estava gravado não foi gravado",
          "Se perdió la conexión con el servidor de base de datos. Lo que aún no estaba grabado no se grabó",
          "The connection to the database server was lost. What had not been saved yet was not saved"}},
        {std::make_exception_ptr(db::ConnectionLostError("no connection to the server", true)),
         "no connection to the server",
         {"A conexão com o servidor de banco de dados foi perdida enquanto a gravação era confirmada",
          "Se perdió la conexión con el servidor de base de datos mientras se confirmaba la grabación",
          "The connection to the database server was lost while the save was being committed"}},
    };
    ui::LanguageDispatcher& idioma = ui::LanguageDispatcher::instance();
    // The dispatcher is one instance shared by the whole program, so the language found here is
    // put back after the loop.
    const int antes = idioma.language();
    for (const Caso& c : casos)
        for (int lingua = 1; lingua <= 3; ++lingua) {
            SCOPED_TRACE(c.tecnica + std::to_string(lingua));
            idioma.setLanguage(lingua);
            // Languages count from 1 and the array from 0: language 3 reads inicio[2], the English
            // text. Only the beginning is compared, since the message may go on after it.
            EXPECT_TRUE(ui::errorMessage(c.erro).startsWith(QString::fromUtf8(c.inicio[size_t(lingua - 1)])))
                << ui::errorMessage(c.erro).toStdString();
            // The same raw text is expected in all three languages.
            EXPECT_EQ(ui::technicalMessage(c.erro), QString::fromUtf8(c.tecnica));
        }
    idioma.setLanguage(antes);
    // Any other error reads as its own message.
    const auto outro = std::make_exception_ptr(db::DatabaseError("duplicate key"));
    EXPECT_EQ(ui::errorMessage(outro), "duplicate key");
    EXPECT_EQ(ui::technicalMessage(outro), "duplicate key");
}

TEST(Gateway, SignalsConnectedThroughTheGatewayNeverThrow)
{
    test::DialogScript boxes;
    boxes.expectMessage(MessageKind::Error, "valor 7 recusado");
    QObject sender;
    int seen = 0;
    // An exception must not travel through Qt's signal delivery, so the connection itself wraps
    // the slot in the gateway.
    ui::connectGuarded(&sender, &QObject::objectNameChanged, &sender, [&](const QString& name) {
        ++seen;
        if (name == "7") throw db::Error("valor 7 recusado");
    });
    // Qt emits objectNameChanged only when the name really changes. Three different names
    // therefore give three calls.
    sender.setObjectName("1");
    sender.setObjectName("7");
    sender.setObjectName("8");
    // The failing call was counted before it threw, and "8" still arrived, so the error did not
    // break the connection.
    EXPECT_EQ(seen, 3);
}

TEST(Dialogs, ScriptAnswersAndRecordsEveryBox)
{
    test::DialogScript boxes;
    // Expectations are used up in the order given here, which has to match the order of the calls
    // below.
    boxes.expectMessage(MessageKind::Confirmation, "Confirma a exclusão?", Answer::Yes)
        .expectMessage(MessageKind::Confirmation, "Salvar alterações?", Answer::Cancel, QStringLiteral("Atenção"))
        .expectMessage(MessageKind::Warning, "Informe o código!")
        .expectMessage(MessageKind::Information, "Processo concluído")
        .expectInput(QStringLiteral("12"))
        .expectInput(std::nullopt)
        .expectOpenFile("/tmp/pre-resumo.pdf");

    EXPECT_TRUE(ui::confirm("Confirma a exclusão?"));
    EXPECT_EQ(ui::confirmWithCancel("Salvar alterações?", "Atenção"), Answer::Cancel);
    ui::showWarning("Informe o código!");
    ui::showInformation("Processo concluído");
    EXPECT_EQ(ui::inputBox("Lote", "Número do lote:"), QStringLiteral("12"));
    // The same question as before now gets the second scripted input, no value, which is how a
    // cancelled box reaches the caller.
    EXPECT_EQ(ui::inputBox("Lote", "Número do lote:"), std::nullopt);
    EXPECT_EQ(ui::openFileName("Pré-resumo", "PDF (*.pdf)"), "/tmp/pre-resumo.pdf");

    // Only message boxes are recorded in this list: the two inputs and the file choice are not
    // among the four. ASSERT stops the test before the indexing below could run past the end.
    ASSERT_EQ(boxes.messages().size(), 4u);
    const auto& yesNo = boxes.messages()[0];
    // confirm() was called without a title, so this is the default for its kind. The next box
    // shows that a given title replaces it.
    EXPECT_EQ(yesNo.title, "Confirmação");
    EXPECT_EQ(yesNo.buttons, ui::ButtonSet::YesNo);
    EXPECT_EQ(yesNo.buttonTexts, (QStringList{"&Sim", "&Não"}));
    EXPECT_EQ(boxes.messages()[1].title, "Atenção");
    EXPECT_EQ(boxes.messages()[1].buttonTexts, (QStringList{"&Sim", "&Não", "Cancela"}));
    EXPECT_EQ(boxes.messages()[2].title, "Advertência");
    EXPECT_EQ(boxes.messages()[3].title, "Informação");
    EXPECT_EQ(boxes.messages()[3].buttonTexts, QStringList{"OK"});
}

TEST(Dialogs, ScriptReportsUnexpectedDifferentAndMissingBoxes)
{
    // The script class is used directly because the mismatches are the subject here: problems()
    // returns them as texts to compare.
    ui::ScriptedDialogs boxes;
    boxes.expectMessage(MessageKind::Warning, "Informe o código!").expectMessage(MessageKind::Error, "nunca mostrado");
    // A different kind counts, even with the same text; the second box never comes.
    ui::showError("Informe o código!");
    QStringList problems = boxes.problems();
    // One box shown gives two problems. The mismatched error box used up the first expectation, so
    // only the second is reported as missing.
    ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].startsWith("expected warning \"Informe o código!\", got error"));
    EXPECT_TRUE(problems[1].startsWith("expected message box did not appear: nunca mostrado"));

    // A box beyond the script is unexpected and answered as a refusal.
    boxes.reset();
    // Refusal takes the form that fits the buttons: false for a yes/no question, Cancel where
    // there is a cancel button.
    EXPECT_FALSE(ui::confirm("Continuar?"));
    EXPECT_EQ(ui::confirmWithCancel("Salvar?"), Answer::Cancel);
    problems = boxes.problems();
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[0].startsWith("unexpected message box: confirmation \"Continuar?\""));
    // A different title counts too.
    boxes.reset();
    boxes.expectMessage(MessageKind::Warning, "x", Answer::Ok, QStringLiteral("Atenção"));
    ui::showWarning("x");
    // Kind and text agree and only the title differs. The box counts as shown, so there is no
    // second problem about a missing one.
    EXPECT_EQ(boxes.problems().size(), 1);
}

TEST(Dialogs, ClipboardAndBeepGoThroughTheService)
{
    test::DialogScript boxes;
    ui::setClipboardText("123,45");
    EXPECT_EQ(ui::clipboardText(), "123,45");
    ui::beep();
    EXPECT_EQ(boxes.beeps(), 1);
}

TEST(WaitCursor, RestoredOnEveryPathAndNormalInsideBoxes)
{
    // Checked first, since a cursor left over from elsewhere would make the final comparison
    // meaningless.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    test::DialogScript boxes;
    boxes.expectMessage(MessageKind::Error, "falha no meio");
    ui::guarded([] {
        ui::WaitCursor outer;
        {
            ui::WaitCursor inner;
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // Qt stacks override cursors, so the end of the inner scope removes one level and the
        // outer wait cursor stays.
        EXPECT_TRUE(ui::WaitCursor::active());
        // Leaves the scope by exception: unwinding destroys outer before guarded() gets to show
        // the error.
        throw db::Error("falha no meio");
    });
    EXPECT_FALSE(ui::WaitCursor::active());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace

namespace {

// The real boxes: Qt's message box with the active language's texts, answered by clicking.
TEST(QtDialogs, BoxesShowTheirTextsAndReturnTheClickedButton)
{
    struct Case {
        ui::ButtonSet buttons;
        const char* click;
        Answer answer;
    };
    const Case cases[] = {
        {ui::ButtonSet::YesNo, "&Não", Answer::No},
        {ui::ButtonSet::YesNo, "&Sim", Answer::Yes},
        {ui::ButtonSet::YesNoCancel, "Cancela", Answer::Cancel},
        {ui::ButtonSet::Ok, "OK", Answer::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.click);
        QString title, text;
        QStringList buttons;
        // showMessage() blocks in its own event loop, so the click is queued beforehand and runs
        // once that loop has the box open.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            // The texts are collected in a separate pass before any click, because clicking ends
            // the box.
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == c.click) b->click();
        });
        // The empty title asks for the default one, checked below as "Confirmação".
        const Answer answer = ui::showMessage(MessageKind::Confirmation, "Confirma?", {}, c.buttons);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(title.toStdString(), "Confirmação");
        EXPECT_EQ(text.toStdString(), "Confirma?");
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(c.click)));
    }
}

}  // namespace
