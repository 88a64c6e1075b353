// Browse lists: rights read on show, button states, editors opened from the list, title
// sorting in both flavours, the criteria kept between filters, the filter steps of flavour
// 2, re-reading one row, and the listing placeholder.
#include "frameworktest.h"
#include "testlist.h"

#include "db/Errors.h"
#include "framework/TF_FiltroGlobal2.h"
#include "framework/BandedReport.h"
#include "framework/ReportViewer.h"
#include "framework/TF_Preview.h"
#include "ui/LanguageDispatcher.h"
#include "framework/TitleSort.h"
#include "ui/Form.h"
#include "ui/ScriptedDialogs.h"

#include <QAction>
#include <QHeaderView>

using namespace orbex;
using test::digita;

namespace {

// Fixture for the browse lists: a test may narrow the rights or change the table first, then
// builds a list with lista(), shows it with mostra() and works its controls as a user would. That
// order matters, because rights and rows are taken in when the list is shown. What happened is
// read back from the list's queries with nomes(), or from the server itself.
class EntryGridTest : public test::FrameworkTest {
protected:
    template <typename L>
    L* lista()
    {
        // The form is created without a parent, so nothing in Qt deletes it; the fixture takes
        // ownership and the returned pointer stays valid until the end of the test.
        auto* l = ui::createForm<L>(nullptr);
        owned.emplace_back(l);
        return l;
    }
    static void mostra(QWidget* w)
    {
        // Showing may queue further events, so they are processed here and the assertions that
        // follow see the list in its settled state.
        w->show();
        QApplication::processEvents();
    }
    static QStringList nomes(db::Query& q)
    {
        QStringList out;
        // Field 1 is NOME, as CODIGO comes first at 0. The names come out in row order, so one
        // comparison checks both which rows are there and how they are sorted.
        for (int r = 0; r < q.recordCount(); ++r) out << q.valueAt(r, 1).toString();
        return out;
    }
    // A member of the derived fixture, so the forms are destroyed after TearDown but before the
    // members of the base fixture.
    std::vector<std::unique_ptr<QWidget>> owned;
};

// One row of the rights table: the restriction and the emptiness of the table go in, the expected
// state of the four actions comes out.
struct RightsCase {
    const char* name;
    const char* restricao;  // nullptr: none
    bool vazia;
    bool novo, altera, exclui, imprime;
};
// GoogleTest finds this through the argument's namespace, so it has to stay beside RightsCase;
// failures then show the case name instead of raw bytes.
void PrintTo(const RightsCase& c, std::ostream* os) { *os << c.name; }

// The parameter is added in a subclass because the plain TEST_F cases share EntryGridTest and have
// no parameter to read.
class EntryGridRightsTest : public EntryGridTest, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(EntryGridRightsTest, ButtonsFollowRightsAndRows)
{
    const RightsCase& c = GetParam();
    // Restriction and deletion both come before the list is shown; made later, they would not be
    // part of the state that showing computes.
    if (c.restricao) restringe(c.restricao);
    if (c.vazia) pg->exec("DELETE FROM orbex.teste_registro");
    auto* l = lista<test::TF_TesteLista5>();
    mostra(l);
    // Each action is offered twice, as a B_ control and as a counterpart ending in 1, and the two
    // must agree.
    EXPECT_EQ(l->B_Novo->isEnabled(), c.novo);
    EXPECT_EQ(l->B_Altera->isEnabled(), c.altera);
    EXPECT_EQ(l->B_Exclui->isEnabled(), c.exclui);
    EXPECT_EQ(l->B_Print->isEnabled(), c.imprime);
    EXPECT_EQ(l->Novo1->isEnabled(), c.novo);
    EXPECT_EQ(l->Altera1->isEnabled(), c.altera);
    EXPECT_EQ(l->Exclui1->isEnabled(), c.exclui);
    EXPECT_EQ(l->Imprime1->isEnabled(), c.imprime);
}

// Rights and rows combine: an empty table takes away change, delete and print but leaves insert,
// so "Empty" keeps just the first flag. "NoInsertEmpty" loses that one too and ends with four
// times false. The names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EntryGridRightsTest,
                         ::testing::Values(RightsCase{"Free", nullptr, false, true, true, true, true},
                                           RightsCase{"NoDelete", "no_delete", false, true, true, false, true},
                                           RightsCase{"NoInsertEmpty", "no_insert", true, false, false, false, false},
                                           RightsCase{"Empty", nullptr, true, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts from an empty table, inserts one row through the editor and deletes it again, checking
// that the buttons follow each change without the list being shown anew.
TEST_F(EntryGridTest, EditorsOpenedFromTheListKeepTheButtonsCurrent)
{
    pg->exec("DELETE FROM orbex.teste_registro");
    auto* l = lista<test::TF_TesteLista5>();
    mostra(l);
    ASSERT_FALSE(l->B_Altera->isEnabled());
    // The list hands its editor to this callback, which plays the user: it types code 7 and a
    // name, then saves.
    l->noEditor = [](framework::TF_DetailGrid5& e) {
        digita(e.component<ui::DBEdit>("DBEdit1"), "7");
        digita(e.component<ui::DBEdit>("DBEdit2"), "Sete");
        e.B_Grava->click();
    };
    // By the time click() returns the editor has done its work, so the row can be looked up on the
    // server at once.
    l->B_Novo->click();
    EXPECT_EQ(nome(7), "Sete");
    EXPECT_TRUE(l->B_Altera->isEnabled());
    EXPECT_TRUE(l->B_Print->isEnabled());

    // The insertion script is removed first, so that it cannot type into an editor during the
    // deletion.
    l->noEditor = nullptr;
    // Row 7 is the only one in the table, so deleting it brings the list back to the empty state
    // and its disabled buttons.
    l->B_Exclui->click();
    EXPECT_EQ(linhas(), 0);
    EXPECT_FALSE(l->B_Altera->isEnabled());
    EXPECT_FALSE(l->B_Exclui->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// In flavour 5 the sort clause goes after the ORDER BY marker, which stays in the statement so
// that a later sort finds its place again.
TEST_F(EntryGridTest, TitleClickSortsFlavour5AtTheMarkers)
{
    auto* l = lista<test::TF_TesteLista5>();
    mostra(l);
    // sectionClicked is a signal of QHeaderView; calling it emits it as a click on the title
    // would, here for section 1, NOME.
    l->cxGrid1->horizontalHeader()->sectionClicked(1);
    // The statement is compared line by line: both markers are present, and a title click of this
    // kind adds the quoted column without a direction.
    EXPECT_EQ(l->MainTable->sql(), (QStringList{"SELECT CODIGO, NOME FROM ORBEX.TESTE_REGISTRO",
                                                "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                                "ORDER BY \"NOME\""}));
    EXPECT_EQ(nomes(*l->MainTable), (QStringList{"Alfa", "Beta", "D'Ávila"}));
    EXPECT_TRUE(l->B_Altera->isEnabled());

    // A statement without markers gets both; the toolkit grid alternates its direction.
    EXPECT_EQ(framework::ordenaLinhas({"SELECT 1 X FROM DUAL"}, "X", "DESC"),
              (QStringList{"SELECT 1 X FROM DUAL", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                           "ORDER BY \"X\" DESC"}));
    // CliqueTituloCxGrid is given just the grid, so the current cell says which column is meant;
    // column 0 is CODIGO. It is set again before the second call so that both calls sort the same
    // column and the direction turns from ASC to DESC.
    l->cxGrid1->setCurrentIndex(l->cxGrid1->model()->index(0, 0));
    l->CliqueTituloCxGrid(*l->cxGrid1);
    EXPECT_EQ(l->MainTable->sql().last(), "ORDER BY \"CODIGO\" ASC");
    l->cxGrid1->setCurrentIndex(l->cxGrid1->model()->index(0, 0));
    l->CliqueTituloCxGrid(*l->cxGrid1);
    EXPECT_EQ(l->MainTable->sql().last(), "ORDER BY \"CODIGO\" DESC");
    // After the descending sort the query stands on its first row, which now holds the highest
    // code of the three, 3.
    EXPECT_EQ(l->MainTable->fieldByName("CODIGO").asInteger(), 3);
}

// Without the update right flavour 2 still lets the user open a record, but the button reads
// "&Visualiza"; inserting is a separate right and stays available.
TEST_F(EntryGridTest, Flavour2ReadsViewWithoutUpdateRightAndAlternatesTitleOrder)
{
    restringe("no_update");
    auto* l = lista<test::TF_TesteLista2>();
    mostra(l);
    EXPECT_EQ(l->B_Altera->text(), "&Visualiza");
    EXPECT_TRUE(l->B_Novo->isEnabled());
    // The base text is taken before any sort or filter has changed the statement, so right after
    // showing the two are equal.
    EXPECT_EQ(l->SQL_INICIAL_Filtro, l->Q_Registro->sqlText());
    // Three clicks on the same title: ascending, descending, ascending again.
    const QStringList esperado[] = {{"Alfa", "Beta", "D'Ávila"}, {"D'Ávila", "Beta", "Alfa"}, {"Alfa", "Beta", "D'Ávila"}};
    for (const QStringList& ordem : esperado) {
        l->Grid->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(nomes(*l->Q_Registro), ordem);
        // However often the title is clicked, the statement keeps one wrapping SELECT and one
        // ORDER BY: a new order replaces the last one instead of being nested around it.
        EXPECT_EQ(l->Q_Registro->sqlText().count("SELECT * FROM ("), 1);
        EXPECT_EQ(l->Q_Registro->sqlText().count("\nORDER BY"), 1);
    }
    // The list remembers the column without its direction; the direction is in the statement, once
    // as SQL and once in the closing comment.
    EXPECT_EQ(l->ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
    EXPECT_EQ(l->Q_Registro->sql().last(), "ORDER BY \"NOME\" ASC /* ORDER ASC */");
    // OrdenaColuna: always ascending, no direction, remembered by the list.
    framework::OrdenaColuna(*l->Grid, 0);
    EXPECT_EQ(l->Q_Registro->sql().last(), "ORDER BY \"CODIGO\"");
    EXPECT_EQ(l->ULTIMO_ORDER_BY_Filtro, "\"CODIGO\"");
}

TEST_F(EntryGridTest, NoDeleteInFlavour2)
{
    // Two calls add up, so both rights are missing at once; the update right is untouched and the
    // third button therefore keeps its normal caption.
    restringe("no_delete");
    restringe("no_insert");
    auto* l = lista<test::TF_TesteLista2>();
    mostra(l);
    EXPECT_FALSE(l->B_Exclui->isEnabled());
    EXPECT_FALSE(l->Exclui1->isEnabled());
    EXPECT_FALSE(l->B_Novo->isEnabled());
    EXPECT_EQ(l->B_Altera->text(), "&Altera");
}

TEST_F(EntryGridTest, EnterMovesThroughTheGridInFlavour5AndOutOfItInFlavour2)
{
    auto* l5 = lista<test::TF_TesteLista5>();
    // Focus needs an active window, so this test uses mostraAtiva instead of the plain mostra;
    // otherwise hasFocus() could fail for reasons unrelated to the Enter key.
    test::FrameworkTest::mostraAtiva(l5);
    ui::DBGrid* grade5 = l5->cxGrid1;
    grade5->setFocus();
    grade5->setCurrentIndex(grade5->model()->index(0, 1));
    QTest::keyClick(grade5, Qt::Key_Return);
    EXPECT_EQ(grade5->currentIndex().column(), 0);  // from the last column to the first
    EXPECT_TRUE(grade5->hasFocus());

    auto* l2 = lista<test::TF_TesteLista2>();
    test::FrameworkTest::mostraAtiva(l2);
    l2->Grid->setFocus();
    // Enter leaves this grid at once, although the cell is in the first column and there is
    // another one to its right; the current column must stay 0.
    l2->Grid->setCurrentIndex(l2->Grid->model()->index(0, 0));
    QTest::keyClick(l2->Grid, Qt::Key_Return);
    EXPECT_FALSE(l2->Grid->hasFocus());
    EXPECT_EQ(l2->Grid->currentIndex().column(), 0);
}

TEST_F(EntryGridTest, CriteriaAreCopiedAndForgottenWhenTheListCloses)
{
    auto* l = lista<test::TF_TesteLista5>();
    mostra(l);
    db::Query& criterios = *l->Q_Criterio_Filtro2;
    // Each inner list is one criterion in field order: connector, field, operator, first value,
    // and a fifth left empty. The first criterion has no connector because nothing stands before
    // it.
    const QList<QStringList> dados = {{"", "NOME", "Contendo", "a", ""}, {"E", "CODIGO", ">", "1", ""}};
    for (const QStringList& valores : dados) {
        criterios.append();
        for (int c = 0; c < valores.size(); ++c) criterios.field(c).setAsString(valores[c]);
        criterios.post();
    }
    // A second query on the same statement and update object. With cached updates, what is posted
    // to it stays in memory.
    db::Query copia;
    copia.setSql(criterios.sql());
    copia.setCachedUpdates(true);
    copia.setUpdateObject(&l->Upd_Criterio);
    copia.open();
    copia.append();
    // A row left over in the target. The copy has to empty the target first: 1 old row plus 2
    // copied ones would give 3, and 2 are expected.
    copia.field(1).setAsString("SOBRA");
    copia.post();
    // The target is the first argument, the source the second.
    framework::CopiaCriterios(copia, criterios);
    ASSERT_EQ(copia.recordCount(), 2);
    // Field, operator and first value are compared, in the order they were entered; trimming keeps
    // padding at the ends of a text from counting as a difference.
    for (int r = 0; r < 2; ++r)
        for (int c = 1; c < 4; ++c) EXPECT_EQ(copia.valueAt(r, c).toString().trimmed(), dados[r][c]);

    // The form is closed and shown again but not destroyed, so the same criteria query is looked
    // at before and after.
    l->close();
    mostra(l);
    EXPECT_EQ(criterios.recordCount(), 0);
    EXPECT_EQ(linhas(), 3);  // nothing was written anywhere
}

TEST_F(EntryGridTest, PrintListsTheChosenGridUnderTheListsTitle)
{
    auto* l5 = lista<test::TF_TesteLista5>();
    mostra(l5);
    l5->B_Print->click();  // no grid chosen for printing: nothing happens
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    auto* l2 = lista<test::TF_TesteLista2>();
    mostra(l2);
    // click() does nothing on a disabled button, so the test enables this one by hand.
    l2->B_Print->setEnabled(true);
    // Flavour 5 prints the grid that cxGridTV points to; with it set, the same button that did
    // nothing above opens a preview.
    l5->cxGridTV = l5->cxGrid1;
    // Language 3 is set while both lists are open. Flavour 5 takes its title prefix from the
    // language and gives "ReportRegistros", while flavour 2 keeps "Listagem Registros".
    ui::LanguageDispatcher::instance().setLanguage(3);
    const struct {
        framework::TF_EntryGrid* lista;
        const char* reportClass;
        const char* title;
    } casos[] = {{l5, "orbex::framework::TF_Listagem5", "ReportRegistros"},
                 {l2, "orbex::framework::TF_Listagem", "Listagem Registros"}};
    for (const auto& c : casos) {
        QString shownClass, shownTitle;
        // The preview is modal and holds up click() in its own event loop, so the reader is queued
        // beforehand and runs inside that loop. Its references to the local strings hold because
        // the click returns within the same pass.
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<framework::TF_Preview*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves just this lambda, not the test; the two strings then stay
            // empty and the comparisons after the click fail as well.
            ASSERT_NE(preview, nullptr);
            framework::BandedReport* report = preview->ppViewer1->report();
            shownClass = QString::fromLatin1(report->metaObject()->className());
            // Class name and title are copied out before the preview is told to close, since the
            // report belongs to what is on screen.
            shownTitle = report->item("QRLabel1")->text;
            preview->B_Sair->click();
        });
        c.lista->B_Print->click();
        EXPECT_EQ(shownClass, c.reportClass);
        EXPECT_EQ(shownTitle, c.title);
    }
    // The dispatcher is one shared instance, so the language is set back for the tests that
    // follow; the flavour 5 title turns Portuguese with it.
    ui::LanguageDispatcher::instance().setLanguage(1);
    EXPECT_EQ(l5->tituloListagem(), "Listagem Registros");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(EntryGridTest, Flavour5FilterKeepsItsCriteriaUntilTheListCloses)
{
    auto* l = lista<test::TF_TesteLista5>();
    mostra(l);
    // Acts in the filter dialog once it is shown: checks the criteria it was handed, adds
    // `novo` (when given) and confirms, or cancels.
    const auto noFiltro = [&](int criteriosRecebidos, QStringList novo) {
        // The dialog appears inside the click; act once it is shown.
        auto age = std::make_shared<std::function<void()>>();
        *age = [&, proximo = std::weak_ptr(age), criteriosRecebidos, novo] {
            // If the dialog does not exist yet or is not visible, the step tries again after 10
            // ms. The function refers to itself through a weak pointer: a shared one would keep it
            // alive for good, and once noFiltro has returned lock() gives nothing and the retries
            // stop.
            framework::TF_FiltroGlobal2* f = l->F_FiltroGlobal2;
            if (!f || !f->isVisible()) {
                if (auto de_novo = proximo.lock()) QTimer::singleShot(10, l, *de_novo);
                return;
            }
            EXPECT_EQ(f->Q_Criterio->recordCount(), criteriosRecebidos);
            if (novo.isEmpty()) {
                f->B_Cancela->click();
                return;
            }
            f->nbInsert->click();
            const char* campos[] = {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1"};
            // The fields are filled by name on the freshly inserted row, in the order in which the
            // caller lists the four values.
            for (int i = 0; i < 4; ++i) f->Q_Criterio->fieldByName(campos[i]).setAsString(novo[i]);
            f->Q_Criterio->post();
            f->B_OK->click();
        };
        // The timer is started before the click, because the click does not return until the
        // dialog is done.
        QTimer::singleShot(0, l, *age);
        l->B_Filtro->click();
        // The list's pointer is cleared with the dialog, so the next round cannot mistake the old
        // dialog for the new one.
        EXPECT_EQ(l->F_FiltroGlobal2, nullptr);
    };
    noFiltro(0, {"", "NOME", "IGUAL", "Beta"});
    EXPECT_EQ(nomes(*l->MainTable), QStringList{"Beta"});
    EXPECT_EQ(l->Q_Criterio_Filtro2->recordCount(), 1);
    noFiltro(1, {});  // cancelled: the criteria stay as they were
    EXPECT_EQ(l->Q_Criterio_Filtro2->recordCount(), 1);
    EXPECT_EQ(l->Q_Criterio_Filtro2->fieldByName("VALOR1").asString().trimmed(), "Beta");
    // Closing empties the kept criteria: the next dialog receives 0 rows where the previous one
    // received 1.
    l->close();
    mostra(l);
    noFiltro(0, {});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A filter dialog that answers with a fixed statement, standing in for the user's choice.
class FiltroFixo : public framework::FiltroGlobal {
public:
    // Static because the list creates the dialog itself through the factory and the test has no
    // pointer to it; answers and recorded arguments pass through the class. They outlive a single
    // test.
    static inline QString resposta;
    static inline int chamadas = 0;
    static inline bool oculto = false;
    static inline QString extraRecebido;
    QString Filtro(db::Query& query, bool Oculto) override
    {
        ++chamadas;
        oculto = Oculto;
        extraRecebido = CONDICAO_EXTRA;
        // Handing back the query's own text means that nothing was changed, and the list then
        // leaves its query as it is.
        if (resposta.isEmpty()) return query.sqlText();
        // A real choice sets more than the statement: criterion, order and the value bound to
        // :PADRAO. The returned statement must contain that parameter.
        Criterio = "NOME LIKE :PADRAO";
        OrderBy = "\"NOME\"";
        Parametros = {{QString("B%"), "PADRAO", db::DataType::String}};
        return resposta;
    }
};

TEST_F(EntryGridTest, Flavour2FilterReopensOnlyOnChange)
{
    // The factory is static and shared by the flavour 2 lists, so the real one is kept here and
    // put back at the end of the test.
    const framework::CriaFiltroGlobal dialogoReal =
        std::exchange(framework::TF_EntryGrid2::criaFiltroGlobal, [] { return std::make_unique<FiltroFixo>(); });
    auto* l = lista<test::TF_TesteLista2>();
    mostra(l);
    int aberturas = 0;
    // Set after the list has been shown, so its first opening is not counted.
    l->Q_Registro->afterOpen = [&](db::Query&) { ++aberturas; };

    FiltroFixo::resposta.clear();
    l->B_Filtro->click();
    EXPECT_EQ(aberturas, 0);
    EXPECT_FALSE(FiltroFixo::oculto);
    EXPECT_TRUE(l->ULTIMO_CRITERIO_Filtro.isEmpty());

    // The base text is wrapped as a subquery and filtered by the bound pattern "B%", which of the
    // three names matches just Beta.
    FiltroFixo::resposta = "SELECT * FROM (" + l->SQL_INICIAL_Filtro + ") X WHERE NOME LIKE :PADRAO";
    // Unlike the button, AplicaFiltro asks for the hidden mode and passes its condition on to the
    // dialog; the single opening counted afterwards comes from this call.
    l->AplicaFiltro("CODIGO > 0");
    EXPECT_TRUE(FiltroFixo::oculto);
    EXPECT_EQ(FiltroFixo::extraRecebido, "CODIGO > 0");
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(nomes(*l->Q_Registro), QStringList{"Beta"});
    EXPECT_EQ(l->ULTIMO_CRITERIO_Filtro, "NOME LIKE :PADRAO");
    EXPECT_EQ(l->ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
    EXPECT_EQ(l->ULTIMA_CONDICAO_EXTRA, "CODIGO > 0");
    framework::TF_EntryGrid2::criaFiltroGlobal = dialogoReal;
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(EntryGridTest, Flavour2ExtraConditionThroughTheFilterDialog)
{
    auto* l = lista<test::TF_TesteLista2>();
    mostra(l);
    // With the real dialog in place and nobody to operate it, the hidden mode must finish alone;
    // codes 2 and 3 satisfy the condition.
    l->AplicaFiltro("CODIGO > 1");
    EXPECT_EQ(l->Q_Registro->recordCount(), 2);
    EXPECT_EQ(l->ULTIMA_CONDICAO_EXTRA, "CODIGO > 1");
    EXPECT_EQ(l->SQL_INICIAL_Filtro.count("SELECT"), 1);  // every filter starts from the base text
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(EntryGridTest, AtualizaValueFieldsRereadsTheCurrentRowOnly)
{
    auto* l = lista<test::TF_TesteLista2>();
    mostra(l);
    // The method works on the current row, so the test stops here if row 2 cannot be reached.
    ASSERT_TRUE(l->Q_Registro->locate("CODIGO", 2));
    // Both rows change on the server behind the list's back; the list still holds the old names
    // until it reads them again.
    pg->exec("UPDATE orbex.teste_registro SET nome = 'Beta lida' WHERE codigo = 2;"
             "UPDATE orbex.teste_registro SET nome = 'Alfa lida' WHERE codigo = 1");
    l->AtualizaValueFields("CODIGO");
    EXPECT_EQ(l->Q_Registro->fieldByName("NOME").asString(), "Beta lida");
    // The value read anew must not count as an edit by the user, or a later apply would write it
    // back.
    EXPECT_FALSE(l->Q_Registro->updatesPending());
    // The key named in the call ends up in the WHERE clause with the OLD_ prefix, so the row is
    // found by the code it had before any edit.
    EXPECT_EQ(l->upd.modifySql.join(""), "UPDATE ORBEX.TESTE_REGISTRO SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO");
    EXPECT_EQ(nomes(*l->Q_Registro).first(), "Alfa");  // other rows are not re-read
    EXPECT_EQ(nome(2), "Beta lida");
}

}  // namespace

namespace {

// The message boxes' buttons and titles follow the language through the real tables of the
// flavour-5 list and of both record editors: each screen alone translates every box.
TEST(TranslatedBoxes, TheListsAndEditorsTablesTranslateEveryBox)
{
    // The expected captions and titles for one language number.
    struct Idioma {
        int language;
        QString yes, no, cancel, confirm, error, information, warning;
    };
    // Spanish has no Confirm or Warning of its own: the Portuguese ones stay from before.
    const Idioma idiomas[] = {
        {2, "&Si", "&No", "Cancela", "Confirmação", "Error", "Informacíon", "Advertência"},
        {3, "&Yes", "&No", "Cancel", "Confirm", "Error", "Information", "Warning"},
        {1, "&Sim", "&Não", "Cancela", "Confirmação", "Erro", "Informação", "Advertência"},
    };
    // Functions rather than ready forms, so that one screen exists at a time and has to supply the
    // translations by itself.
    const std::function<ui::Form*()> telas[] = {
        [] { return ui::createForm<framework::TF_EntryGrid5>(nullptr); },
        [] { return ui::createForm<framework::TF_DetailGrid5>(nullptr); },
        [] { return ui::createForm<framework::TF_DetailGrid2>(nullptr); },
    };
    auto& dispatcher = ui::LanguageDispatcher::instance();
    for (const auto& cria : telas) {
        std::unique_ptr<ui::Form> tela(cria());
        SCOPED_TRACE(tela->objectName().toStdString());
        // The order 2, 3, 1 is part of the test. Spanish comes first, while the Portuguese titles
        // are still set; after language 3 it would find "Confirm" and "Warning" instead. Ending
        // with 1 puts Portuguese back for the next screen and for later tests.
        for (const Idioma& i : idiomas) {
            SCOPED_TRACE(i.language);
            dispatcher.setLanguage(i.language);
            ui::ScriptedDialogs boxes;
            // The answers are laid down in the order of the calls below, each with its kind, text
            // and expected title, before the first box is asked for.
            boxes.expectMessage(ui::MessageKind::Confirmation, "c", ui::Answer::Yes, i.confirm)
                .expectMessage(ui::MessageKind::Confirmation, "c3", ui::Answer::Cancel, i.confirm)
                .expectMessage(ui::MessageKind::Error, "e", ui::Answer::Ok, i.error)
                .expectMessage(ui::MessageKind::Information, "i", ui::Answer::Ok, i.information)
                .expectMessage(ui::MessageKind::Warning, "w", ui::Answer::Ok, i.warning);
            EXPECT_TRUE(ui::confirm("c"));
            EXPECT_EQ(ui::confirmWithCancel("c3"), ui::Answer::Cancel);
            ui::showError("e");
            ui::showInformation("i");
            ui::showWarning("w");
            EXPECT_TRUE(boxes.problems().isEmpty()) << boxes.problems().join('\n').toStdString();
            // Stops the test if a box is missing, as the checks below index the recorded messages
            // from 0 to 4.
            ASSERT_EQ(boxes.messages().size(), 5u);
            EXPECT_EQ(boxes.messages()[0].buttonTexts, (QStringList{i.yes, i.no}));
            EXPECT_EQ(boxes.messages()[1].buttonTexts, (QStringList{i.yes, i.no, i.cancel}));
            // The three plain boxes carry a single "OK" that is the same in each language.
            for (size_t m = 2; m < 5; ++m) EXPECT_EQ(boxes.messages()[m].buttonTexts, QStringList{"OK"});
        }
    }
}

}  // namespace
