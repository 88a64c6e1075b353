// The flavour-5 filter dialog on the real server: criteria rows turned into the list's
// condition, tested with "1 = 0" before the list gets them, the list's order kept, and
// the row-editing rules.
#include "filterstest.h"

#include "framework/CriterioFiltro.h"
#include "framework/TF_FiltroGlobal2.h"
#include "ui/DBComboBox.h"
#include "ui/DBEdit.h"
#include "ui/Form.h"

#include <QToolButton>

using namespace orbex;
using framework::Criterio;
using framework::TF_FiltroGlobal2;

namespace {

// Enters criteria rows in the filter dialog and checks what becomes of the list's statement, rows
// and parameters. A test opens lista first, then filtra creates a dialog, queues the row entry and
// calls Filtro, which runs the queued steps while it is modal. On OK the condition stands in the
// list's statement, ahead of its ORDER BY, and the list shows the filtered rows; on cancel or
// refusal the list is as before. The dialog is new each time, so an earlier filter is known only
// from the list's own statement.
class FiltroGlobal2Test : public test::FiltersTest {
protected:
    // Opens a new dialog over the list, enters `criterios` as a user adds rows, then
    // confirms (or cancels); returns the dialog's OK.
    bool filtra(const std::vector<Criterio>& criterios, bool confirma = true)
    {
        std::unique_ptr<TF_FiltroGlobal2> f(ui::createForm<TF_FiltroGlobal2>(nullptr));
        duranteModal(f.get(), [&] {
            for (const Criterio& c : criterios) {
                f->nbInsert->click();
                // A null string leaves the default that nbInsert gave the row, while an empty one
                // overwrites it. OPERADOR is written before the values because changing it can
                // clear them: set afterwards, NULO would wipe the Alfa that its case below wants
                // present and ignored.
                auto set = [&](const char* campo, const QString& v) {
                    if (!v.isNull()) f->Q_Criterio->fieldByName(campo).setValue(v);
                };
                set("CONECTOR", c.conector);
                set("CAMPO", c.campo);
                set("OPERADOR", c.operador);
                set("VALOR1", c.valor1);
                set("VALOR2", c.valor2);
                f->Q_Criterio->post();
            }
            (confirma ? f->B_OK : f->B_Cancela)->click();
        });
        f->Filtro(lista);
        return f->OK;
    }
    // Matches at the start of a line, so searching for WHERE does not count the marker line that
    // carries the same word inside a comment.
    QStringList linhasQueComecam(const QString& inicio)
    {
        QStringList out;
        for (const QString& l : lista.sql())
            if (l.startsWith(inicio)) out << l;
        return out;
    }
};

TEST_F(FiltroGlobal2Test, OuRowsGiveOneWhereAndAnOrLineAndKeepTheListsOrder)
{
    lista.open();
    ASSERT_TRUE(filtra({{"", "CODIGO", "IGUAL", "1", ""}, {"OU", "CODIGO", "IGUAL", "4", ""}}));
    EXPECT_EQ(linhasQueComecam("WHERE").size(), 1);
    EXPECT_EQ(linhasQueComecam("OR ").size(), 1);
    // The first row's connector is empty and its condition opens the WHERE line; OU is translated
    // to OR on a line of its own.
    EXPECT_EQ(linhasQueComecam("OR ").value(0), "OR  \"CODIGO\" = 4");
    EXPECT_EQ(lista.sql().last(), "ORDER BY CODIGO DESC");
    EXPECT_EQ(codigos(lista), (QStringList{"4", "1"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(FiltroGlobal2Test, ASecondFilterReplacesTheFirstAndAnEmptyOneRemovesIt)
{
    lista.open();
    ASSERT_TRUE(filtra({{"", "NOME", "CONTENDO", "a", ""}}));
    // The match respects case: BETA has no small a and is left out, while Alfa, D'Ávila and Gama
    // have one.
    EXPECT_EQ(codigos(lista), (QStringList{"4", "3", "1"}));
    ASSERT_TRUE(filtra({{"", "CODIGO", "MAIOR", "3", ""}}));
    EXPECT_EQ(lista.sql().count("/* Clausula WHERE */"), 1);
    EXPECT_EQ(lista.sql().count("/* Clausula ORDER BY */"), 1);
    EXPECT_EQ(linhasQueComecam("WHERE").size(), 1);
    EXPECT_FALSE(lista.sqlText().contains("LIKE"));
    EXPECT_EQ(codigos(lista), (QStringList{"5", "4"}));
    ASSERT_TRUE(filtra({}));
    // The marker comment contains the word WHERE too, so this also requires the marker line to be
    // gone once no criterion is left.
    EXPECT_FALSE(lista.sqlText().contains("WHERE"));
    EXPECT_EQ(codigos(lista), (QStringList{"5", "4", "3", "2", "1"}));
}

// Each operator and field kind, as the server then filters.
TEST_F(FiltroGlobal2Test, OperatorsAndValuesByFieldKind)
{
    struct Caso {
        Criterio criterio;
        QStringList esperados;
    };
    // Expected codes are in the list's descending order. DENTRO splits at commas, trims blanks and
    // takes items bare or quoted, so '2',4 finds rows 4 and 2. For IGUAL the apostrophe in D'Ávila
    // is entered singly. -1.5e0 shows that a sign and an exponent are accepted; no code equals it,
    // so DIFERENTE returns all five rows.
    const Caso casos[] = {
        {{"", "CODIGO", "DENTRO", "1, 3,5", ""}, {"5", "3", "1"}},
        {{"", "CODIGO", "DENTRO", "'2',4", ""}, {"4", "2"}},
        {{"", "NOME", "DENTRO", "Alfa, 'D''Ávila'", ""}, {"3", "1"}},
        {{"", "NOME", "NULO", "Alfa", "Gama"}, {"5"}},
        {{"", "NASCIMENTO", "NULO", "", ""}, {"3"}},
        {{"", "NOME", "IGUAL", "D'Ávila", ""}, {"3"}},
        {{"", "NOME", "INICIADO", "G", ""}, {"4"}},
        {{"", "NOME", "FINALIZADO", "TA", ""}, {"2"}},
        {{"", "CODIGO", "ENTRE", "2", "4"}, {"4", "3", "2"}},
        {{"", "CODIGO", "MENOR IGUAL", " 2 ", ""}, {"2", "1"}},
        {{"", "CODIGO", "DIFERENTE", "-1.5e0", ""}, {"5", "4", "3", "2", "1"}},
        {{"", "NASCIMENTO", "IGUAL", "15/03/2024", ""}, {"5", "2"}},
        {{"", "NASCIMENTO", "ENTRE", "1/1/2024", "31/03/2024"}, {"5", "2", "1"}},
        {{"", "NASCIMENTO", "MENOR", "01/01/2024", ""}, {"4"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.criterio.operador.toStdString() + " " + caso.criterio.valor1.toStdString());
        // Back to the plain statement, so that a case does not start from the condition left by
        // the one before.
        lista.close();
        lista.setSql(kListaSql);
        lista.open();
        ASSERT_TRUE(filtra({caso.criterio}));
        EXPECT_EQ(codigos(lista), caso.esperados);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Refused by the value writers or by the server's test: the list keeps its statement and
// rows and is not reopened.
TEST_F(FiltroGlobal2Test, ARejectedCriterionLeavesTheListUntouched)
{
    // Each entry is one complete use of the dialog. Refused are text after a number, an empty item
    // in 1,,2, a text operator on a number, an impossible date or one in another layout, ENTRE
    // without its second value, and unknown fields or operators. In the last entry the first row
    // is valid by itself, yet one bad row is enough to refuse them all.
    const std::vector<Criterio> recusados[] = {
        {{"", "CODIGO", "IGUAL", "1 OR 1 = 1", ""}},
        {{"", "CODIGO", "IGUAL", "1; DELETE FROM ORBEX.TESTE_FILTRO", ""}},
        {{"", "CODIGO", "DENTRO", "1, 2) OR (1 = 1", ""}},
        {{"", "CODIGO", "DENTRO", "1,,2", ""}},
        {{"", "CODIGO", "INICIADO", "1", ""}},
        {{"", "NASCIMENTO", "IGUAL", "31/02/2024", ""}},
        {{"", "NASCIMENTO", "IGUAL", "2024-03-15", ""}},
        {{"", "CODIGO", "ENTRE", "1", ""}},
        {{"", "NOME\" OR \"X", "IGUAL", "1", ""}},
        {{"", "CODIGO", "PARECIDO", "1", ""}},
        {{"", "CODIGO", "IGUAL", "1e999999", ""}},  // the server refuses the number
        {{"", "CODIGO", "IGUAL", "1", ""}, {"OU", "NOME", "MAIOR", "", ""}, {"E", "CODIGO", "MAIOR", "x", ""}},
    };
    lista.open();
    int aberturas = 0;
    // Hooked up after the opening above, so a count of 0 at the end means that no refused
    // criterion reopened the list.
    lista.afterOpen = [&](db::Query&) { ++aberturas; };
    const QString antes = lista.sqlText();
    for (const auto& criterios : recusados) {
        SCOPED_TRACE(criterios.back().valor1.toStdString());
        test::DialogScript script;
        script.expectMessage(ui::MessageKind::Error, "Erro no Critério de Seleção!");
        EXPECT_FALSE(filtra(criterios));
        EXPECT_EQ(lista.sqlText(), antes);
        EXPECT_TRUE(lista.active());
        EXPECT_EQ(codigos(lista), (QStringList{"5", "4", "3", "2", "1"}));
    }
    EXPECT_EQ(aberturas, 0);
    // Counted on the table itself, not through the list, to show that the DELETE entered as a
    // value was not run.
    EXPECT_EQ(*pg->value("SELECT count(*) FROM orbex.teste_filtro"), "5");
}

TEST_F(FiltroGlobal2Test, CancelLeavesTheListAsItWas)
{
    lista.open();
    int aberturas = 0;
    lista.afterOpen = [&](db::Query&) { ++aberturas; };
    EXPECT_FALSE(filtra({{"", "CODIGO", "IGUAL", "1", ""}}, false));
    EXPECT_EQ(lista.sql(), kListaSql);
    EXPECT_EQ(aberturas, 0);
}

TEST_F(FiltroGlobal2Test, TheListsParametersKeepTheirValues)
{
    // The parameter sits in the inner SELECT, which the filter leaves alone. Its value 2 has to
    // outlive the change of statement: together with CODIGO below 5 it gives rows 2, 3 and 4.
    lista.setSql(QStringList{"SELECT * FROM (SELECT CODIGO, NOME FROM ORBEX.TESTE_FILTRO WHERE CODIGO >= :pMinimo) X",
                             "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY CODIGO"});
    lista.paramByName("pMinimo").setAsFloat(2);
    lista.open();
    ASSERT_TRUE(filtra({{"", "CODIGO", "MENOR", "5", ""}}));
    EXPECT_EQ(lista.paramByName("pMinimo").asFloat(), 2);
    EXPECT_EQ(codigos(lista), (QStringList{"2", "3", "4"}));
}

TEST_F(FiltroGlobal2Test, RowEditingRules)
{
    lista.open();
    std::unique_ptr<TF_FiltroGlobal2> f(ui::createForm<TF_FiltroGlobal2>(nullptr));
    duranteModal(f.get(), [&] {
        db::Query& q = *f->Q_Criterio;
        EXPECT_EQ(f->DBComboBox1->count(), 3);
        EXPECT_EQ(f->DBComboBox2->itemText(0), "CONTENDO");
        f->nbInsert->click();
        EXPECT_EQ(q.fieldByName("CONECTOR").asString(), "E");
        EXPECT_EQ(q.fieldByName("OPERADOR").asString(), "IGUAL");
        EXPECT_EQ(q.fieldByName("CAMPO").asString(), "CODIGO");
        q.fieldByName("VALOR1").setValue("1");
        q.fieldByName("VALOR2").setValue("2");
        // ENTRE takes two values, so both entered before the change of operator are kept.
        q.fieldByName("OPERADOR").setValue("ENTRE");
        EXPECT_EQ(q.fieldByName("VALOR2").asString(), "2");
        f->DBEdit1Enter();
        f->DBEdit2Enter();
        EXPECT_FALSE(f->DBEdit1->isReadOnly());
        EXPECT_FALSE(f->DBEdit2->isReadOnly());
        // MAIOR takes one value: VALOR2 becomes null and VALOR1 stays. NULO, further down, takes
        // none and clears VALOR1 as well.
        q.fieldByName("OPERADOR").setValue("MAIOR");
        EXPECT_TRUE(q.fieldByName("VALOR2").isNull());
        EXPECT_EQ(q.fieldByName("VALOR1").asString(), "1");
        // A real click instead of a direct call of DBEdit2Enter, so the link between the widget
        // and its handler is tested too.
        QTest::mouseClick(f->DBEdit2, Qt::LeftButton);
        EXPECT_TRUE(f->DBEdit2->isReadOnly());
        EXPECT_EQ(f->DBEdit2->cursor().shape(), Qt::ForbiddenCursor);
        q.fieldByName("OPERADOR").setValue("NULO");
        EXPECT_TRUE(q.fieldByName("VALOR1").isNull());
        f->DBEdit1Enter();
        EXPECT_TRUE(f->DBEdit1->isReadOnly());
        q.post();
        f->nbDelete->click();
        EXPECT_TRUE(q.isEmpty());
        // Confirming without rows is a valid empty filter, hence OK is true below.
        f->B_OK->click();
    });
    f->Filtro(lista);
    EXPECT_TRUE(f->OK);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

}  // namespace
