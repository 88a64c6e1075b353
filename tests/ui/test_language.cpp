// The language dispatcher and screens' translation tables.
#include "dialogscript.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/LanguageDispatcher.h"
#include "ui/TranslationTable.h"

#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orbex;
using ui::TextKind;

namespace {

// Checks that one call to the shared dispatcher retranslates the screens alive at that moment, and
// that a screen built later starts in the current language. The form gives its widgets object
// names and Portuguese texts, then hands its table rows keyed by those names, with one cell per
// language in the order Portuguese, Spanish, English. The tests switch by number, 1 to 3, and read
// the widgets and scripted message boxes back. The dispatcher outlives each test, so the fixture
// must put the language back.
class TranslatedForm : public ui::Form {
public:
    TranslatedForm()
    {
        setObjectName("TF_EntryGrid5");
        setWindowTitle("Listagem");
        auto* layout = new QVBoxLayout(this);
        B_Novo = new QToolButton(this);
        B_Novo->setObjectName("B_Novo");
        B_Novo->setText("&Novo");
        B_Novo->setToolTip("Cria um novo registro");
        layout->addWidget(B_Novo);
        B_Localiza = new QToolButton(this);
        B_Localiza->setObjectName("B_Localiza");
        B_Localiza->setText("&Localiza");
        layout->addWidget(B_Localiza);
        pages = new QTabWidget(this);
        auto* page = new QWidget;
        // The caption row for this name changes the tab's label, so the name belongs on the page,
        // not on the tab widget.
        page->setObjectName("tsGeral");
        pages->addTab(page, "Geral");
        layout->addWidget(pages);
        // Built after the widgets have their names and first texts: a later setText would put
        // Portuguese back over a translation already applied.
        siLang = new ui::TranslationTable(this, {
            {TextKind::Caption, "B_Novo", {}, {"&Novo", "&Nuevo", "&New"}},
            {TextKind::Hint, "B_Novo", {}, {"Cria um novo registro", "", "Creates a new record"}},
            {TextKind::Caption, "B_Localiza", {}, {"&Localiza", "En&contra", ""}},
            {TextKind::Caption, "tsGeral", {}, {"Geral", "General", "General"}},
            {TextKind::Caption, "TF_EntryGrid5", {}, {"Listagem", "Listado", "Report"}},
            {TextKind::NamedString, "IDS_0", {}, {"Listagem ", "Listado", "Report"}},
            {TextKind::DialogCaption, "Yes", {}, {"&Sim", "&Si", "&Yes"}},
            {TextKind::DialogCaption, "No", {}, {"&Não", "&No", "&No"}},
            {TextKind::DialogCaption, "Cancel", {}, {"Cancela", "Cancela", "Cancel"}},
            {TextKind::DialogCaption, "Confirm", {}, {"Confirmação", "", "Confirm"}},
            {TextKind::DialogCaption, "Warning", {}, {"Advertência", "", "Warning"}},
        });
    }
    int languageChanges = 0;
    // The form is the Qt parent of the buttons and the tab widget and deletes them.
    QToolButton *B_Novo, *B_Localiza;
    QTabWidget* pages;
    ui::TranslationTable* siLang;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange) ++languageChanges;
        ui::Form::changeEvent(event);
    }
};

struct Portuguese : ::testing::Test {
    // Runs after the test body, when its local forms are already destroyed. Without it the next
    // test would start in the language left here.
    void TearDown() override { ui::LanguageDispatcher::instance().setLanguage(1); }
};

TEST_F(Portuguese, SwitchingLanguageReappliesEveryScreenAndTheBoxTexts)
{
    auto& dispatcher = ui::LanguageDispatcher::instance();
    TranslatedForm form;
    test::DialogScript boxes;
    // Answers are used in order: Yes goes to the English box, No to the Spanish one.
    boxes.expectMessage(ui::MessageKind::Confirmation, "Confirma?", ui::Answer::Yes)
        .expectMessage(ui::MessageKind::Confirmation, "Confirma?", ui::Answer::No);

    dispatcher.setLanguage(3);
    EXPECT_EQ(form.B_Novo->text(), "&New");
    EXPECT_EQ(form.B_Novo->toolTip(), "Creates a new record");
    EXPECT_EQ(form.B_Localiza->text(), "&Localiza");  // empty cell: unchanged
    EXPECT_EQ(form.pages->tabText(0), "General");
    EXPECT_EQ(form.windowTitle(), "Report");
    EXPECT_EQ(form.siLang->string("IDS_0"), "Report");
    // One switch sends one event, however many rows it applies.
    EXPECT_EQ(form.languageChanges, 1);
    EXPECT_TRUE(ui::confirm("Confirma?"));
    EXPECT_EQ(boxes.messages().back().title, "Confirm");
    EXPECT_EQ(boxes.messages().back().buttonTexts, (QStringList{"&Yes", "&No"}));

    dispatcher.setLanguage(2);
    EXPECT_EQ(form.B_Novo->text(), "&Nuevo");
    // The Spanish cell is empty, so the text of the previous switch stays: English here, because 3
    // came before 2.
    EXPECT_EQ(form.B_Novo->toolTip(), "Creates a new record");
    EXPECT_EQ(form.B_Localiza->text(), "En&contra");
    EXPECT_EQ(form.siLang->string("IDS_0"), "Listado");
    EXPECT_FALSE(ui::confirm("Confirma?"));
    // Spanish has no title of its own for confirmations: the English one stays.
    EXPECT_EQ(boxes.messages().back().title, "Confirm");
    EXPECT_EQ(boxes.messages().back().buttonTexts, (QStringList{"&Si", "&No"}));

    // Values outside 1..3 change nothing.
    for (int invalid : {0, 4, -1}) dispatcher.setLanguage(invalid);
    EXPECT_EQ(dispatcher.language(), 2);
    EXPECT_EQ(form.B_Novo->text(), "&Nuevo");

    dispatcher.setLanguage(1);
    EXPECT_EQ(form.B_Novo->text(), "&Novo");
    EXPECT_EQ(form.B_Novo->toolTip(), "Cria um novo registro");
    // Read straight from the dispatcher, as both scripted answers are used up.
    EXPECT_EQ(ui::LanguageDispatcher::instance().dialogText(ui::DialogText::Yes), "&Sim");
}

TEST_F(Portuguese, AScreenOpenedInAnotherLanguageStartsTranslated)
{
    ui::LanguageDispatcher::instance().setLanguage(3);
    TranslatedForm form;
    // No switch has happened since construction, so the table itself applied language 3.
    EXPECT_EQ(form.B_Novo->text(), "&New");
    {
        // A screen that went away no longer takes part.
        TranslatedForm closed;
    }
    // The inner form is destroyed by now; this switch must reach only the one still alive.
    ui::LanguageDispatcher::instance().setLanguage(1);
    EXPECT_EQ(form.B_Novo->text(), "&Novo");
}

}  // namespace
