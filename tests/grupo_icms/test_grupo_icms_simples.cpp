// The item editor's exception tabs on the server. "Simples Nacional": what activating the tab enables
// and locks for each tax situation, the presumed credit computed on leaving the retention
// (never over one the user typed), and its picture for the docs. "Consumidor Final": what
// activating the tab enables for each code without writing anything, and what leaving the
// code sets to 0.
#include "editoritem.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "grupo_icms/PaginaConsumidorFinal.h"
#include "framework/PesquisaGlobal.h"
#include "grupo_icms/PaginaSimplesNacional.h"
#include "grupo_icms/TF_Grupo_Icms.h"
#include "grupo_icms/TF_Grupo_Icms_Detalhe.h"
#include "grupo_icms/TF_Grupo_Icms_Item.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBMemo.h"

#include <QGroupBox>
#include <QImage>
#include <QTabWidget>
#include <QToolButton>

using namespace orbex;
using grupo_icms::PaginaSimplesNacional;
using grupo_icms::TF_Grupo_Icms;
using grupo_icms::TF_Grupo_Icms_Detalhe;
using grupo_icms::TF_Grupo_Icms_Item;
using test::digita;

namespace {

// The noItem here hides the base one and fixes its group, mode and item. Within one call all cases
// work on the same open record, so each must set every field it depends on.
class AbaSimplesNacional : public test::EditorItem {
protected:
    // Runs `passos` in the item editor of the demo item 911 (group 10, rate 12, code 010)
    // opened for alteration; nothing is saved.
    void noItem(std::function<void(TF_Grupo_Icms_Item&, db::Query&)> passos) { EditorItem::noItem(10, false, 911, passos); }
};

// Locked can mean disabled or read-only, so both are checked; a widget that is not a line edit
// counts by its enabled state alone. isEnabled is also false when a parent is disabled.
bool editavel(QWidget* w)
{
    auto* e = qobject_cast<QLineEdit*>(w);
    return w->isEnabled() && (!e || !e->isReadOnly());
}

using test::mostraAba;

struct Refresh {
    // Value of the exception box: 0 is off, 1 is on.
    int excecao;
    // An empty text stands for a null code.
    const char* cst;
    // Expected state of the main fields, the substitution panel, its four parameters and the
    // retained box.
    bool principais, painel, parametros, retido;
};

// The first row has a substitution code with the box off, and everything stays locked: the box
// comes before the code. With it on, "010" and "060" open the panel, and only "060" opens the
// retained box.
const Refresh kRefresh[] = {
    // box cst     main   panel  params 060
    {0, "010", false, false, false, false},
    {1, "", true, false, false, false},
    {1, "000", true, false, false, false},
    {1, "020", true, false, false, false},
    {1, "010", true, true, true, false},
    {1, "060", true, true, true, true},
};

TEST_F(AbaSimplesNacional, ActivatingTheTabEnablesAndLocksByTheBoxAndTheTaxSituation)
{
    noItem([](TF_Grupo_Icms_Item& item, db::Query& r) {
        PaginaSimplesNacional& p = *item.SimplesNacional;
        for (const Refresh& c : kRefresh) {
            SCOPED_TRACE(std::string("box ") + std::to_string(c.excecao) + " code " + c.cst);
            // Fields can be set only while the record is being edited; asking first avoids
            // starting an edit that is already open.
            if (!(r.state() == db::DataSetState::Edit || r.state() == db::DataSetState::Insert)) r.edit();
            r.fieldByName("POSSUI_EXCEC_SIMPLES_NACIONAL").setValue(c.excecao);
            // The first character decides: an empty code is stored as null, not as an empty
            // string.
            r.fieldByName("CST_SIMPLES_NACIONAL").setValue(*c.cst ? db::Value(QString::fromLatin1(c.cst)) : db::Value());
            // Comes after both fields are set, because activation is what reads them. The same tab
            // is shown on each pass, so mostraAba has to activate it again even when it is already
            // current.
            mostraAba(item, p.tabSimplesNacional);
            for (QWidget* w : {static_cast<QWidget*>(p.edtCSTSimplesNacional), static_cast<QWidget*>(p.edtAliquotaSimplesNacional),
                               static_cast<QWidget*>(p.edtReducaoSimplesNacional), static_cast<QWidget*>(p.edtRetencaoSimplesNacional),
                               static_cast<QWidget*>(p.edtPresumidoSimplesNacional)})
                EXPECT_EQ(editavel(w), c.principais) << w->objectName().toStdString();
            EXPECT_EQ(p.btnCSTSimplesNacional->isEnabled(), c.principais);
            EXPECT_EQ(p.pSubstituicaoTributaria->isEnabled(), c.painel);
            // Only the read-only state is compared here; whether the panel itself is enabled was
            // checked just above.
            for (ui::DBEdit* e : {p.edtMargemSimples, p.edtReducaoSimples, p.edtAnulacaoSimples, p.edtInternoSimples})
                EXPECT_EQ(!e->isReadOnly(), c.parametros) << e->objectName().toStdString();
            EXPECT_EQ(p.cxICMSRetidoSimples->isEnabled(), c.retido);
            // Only the locked state of this box is fixed by the test; with the exception on,
            // nothing is required of it.
            if (!c.excecao) {
                EXPECT_FALSE(p.dbIcmsDiferidoSN->isEnabled());
            }
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(AbaSimplesNacional, TickingTheBoxOnTheTabUnlocksAndFillsTheDescription)
{
    noItem([](TF_Grupo_Icms_Item& item, db::Query& r) {
        PaginaSimplesNacional& p = *item.SimplesNacional;
        r.fieldByName("POSSUI_EXCEC_SIMPLES_NACIONAL").setValue(0);
        r.fieldByName("CST_SIMPLES_NACIONAL").setValue(QStringLiteral("010"));
        // Emptied so that the text found after the click can only come from ticking the box. The
        // tab is then shown with the exception off, to start from the locked state.
        r.fieldByName("DESCRICAO_CST_SIMPLES_NACIONAL").setValue(db::Value());
        mostraAba(item, p.tabSimplesNacional);
        EXPECT_FALSE(editavel(p.edtCSTSimplesNacional));
        // A real click runs the box's handlers, which must write the field, unlock the editors and
        // look up the description without the tab being activated again.
        p.ckbPossuiExcecaoSimplesNacional->click();
        EXPECT_EQ(r.fieldByName("POSSUI_EXCEC_SIMPLES_NACIONAL").asInteger(), 1);
        EXPECT_TRUE(editavel(p.edtCSTSimplesNacional));
        EXPECT_TRUE(p.btnCSTSimplesNacional->isEnabled());
        EXPECT_EQ(r.fieldByName("DESCRICAO_CST_SIMPLES_NACIONAL").asString(),
                  QStringLiteral("Tributada e com cobrança do ICMS por substituição tributária"));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(AbaSimplesNacional, AnUnknownTaxSituationIsRefusedOnExit)
{
    noItem([this](TF_Grupo_Icms_Item& item, db::Query& r) {
        PaginaSimplesNacional& p = *item.SimplesNacional;
        r.fieldByName("POSSUI_EXCEC_SIMPLES_NACIONAL").setValue(1);
        // Shown before the wrong code is set, so only the exit handler meets "999".
        mostraAba(item, p.tabSimplesNacional);
        r.fieldByName("CST_SIMPLES_NACIONAL").setValue(QStringLiteral("999"));
        // Lets pending events finish first, so the message expected next is tied to the exit call.
        QApplication::processEvents();
        caixas.expectMessage(ui::MessageKind::Error, "Situação Tributária do ICMS informada não encontrada!");
        // The handler is called directly so that its exception reaches the test. Abort stops the
        // exit after the message has been shown.
        EXPECT_THROW(p.edtCSTSimplesNacionalExit(), db::Abort);
        caixas.verify();
        // The refused code stays in the field for the user to correct, and no description is given
        // to it.
        EXPECT_EQ(r.fieldByName("CST_SIMPLES_NACIONAL").asString(), QStringLiteral("999"));
        EXPECT_TRUE(r.fieldByName("DESCRICAO_CST_SIMPLES_NACIONAL").isNull());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

struct Presumido {
    // Rate and reduction of the item; the reduction is a percentage of the rate, so 10 on a rate
    // of 12 takes off 1.2.
    double aliquota, reducao;
    // In order: the retention, the credit present before the exit, the hidden presumed-credit rate
    // and the expected credit, where null means it must remain empty.
    db::Value retencao, antes, aliquotaCreditoPresumido, esperado;
};

// The credit is the reduced rate less the retention, never below 0. A positive credit that does
// not come from a computation is kept; an empty, zero or negative one is replaced.
TEST_F(AbaSimplesNacional, LeavingTheRetentionComputesThePresumedCreditButKeepsATypedOne)
{
    // A default-constructed value is null, which differs from 0: in the cases an empty credit and
    // a zero one are separate rows.
    const db::Value nulo;
    const Presumido casos[] = {
        {12, 0, 5, nulo, nulo, 7.0},          // rate − retention
        {12, 10, 5, nulo, nulo, 5.8},         // 12 − 1.2 − 5
        {12, 0, 15, nulo, nulo, 0.0},         // a retention above the rate gives 0, not −3
        {12, 0, 5, 0.0, nulo, 7.0},           // a zero credit is computed
        {12, 0, 5, 3.0, nulo, 3.0},           // a credit the user typed is kept
        {12, 0, 5, nulo, 2.0, nulo},          // a hidden presumed-credit rate with a retention: no recompute
        {0, 0, 5, nulo, nulo, nulo},          // no rate, nothing to compute
        {12, 0, 5, -2.0, nulo, 7.0},          // a negative one is recomputed
    };
    noItem([&](TF_Grupo_Icms_Item& item, db::Query& r) {
        PaginaSimplesNacional& p = *item.SimplesNacional;
        for (const Presumido& c : casos) {
            SCOPED_TRACE(testing::Message() << c.aliquota << " " << c.reducao << " " << c.retencao.toString().toStdString()
                                            << " " << c.antes.toString().toStdString());
            // All five inputs are written on every pass, since the record still holds the values
            // and the result of the case before.
            r.fieldByName("ALIQUOTA").setValue(c.aliquota);
            r.fieldByName("REDUCAO").setValue(c.reducao);
            r.fieldByName("RETENCAO_SIMPLES_NACIONAL").setValue(c.retencao);
            r.fieldByName("PRESUMIDO_SIMPLES_NACIONAL").setValue(c.antes);
            r.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO").setValue(c.aliquotaCreditoPresumido);
            p.edtRetencaoSimplesNacionalExit();
            const db::Field& f = r.fieldByName("PRESUMIDO_SIMPLES_NACIONAL");
            // Null needs its own branch because 0 is a valid result in the third case, and
            // comparing numbers could not tell the two apart.
            if (db::isNull(c.esperado)) {
                EXPECT_TRUE(f.isNull()) << f.asFloat();
            } else {
                ASSERT_FALSE(f.isNull());
                EXPECT_DOUBLE_EQ(f.asFloat(), c.esperado.toDouble());
            }
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Typed as a user does: a computed credit follows each new retention, a typed one stays.
TEST_F(AbaSimplesNacional, AComputedPresumedCreditFollowsTheRetentionATypedOneStays)
{
    noItem([&](TF_Grupo_Icms_Item& item, db::Query& r) {
        PaginaSimplesNacional& p = *item.SimplesNacional;
        // The numbers below all start from this rate: 12 - 5 = 7, 12 - 4 = 8 and 12 - 2 = 10.
        EXPECT_EQ(r.fieldByName("ALIQUOTA").asFloat(), 12);
        mostraAba(item, p.tabSimplesNacional);
        // Clicked only when it is off, because a click on a ticked box would lock the fields
        // again.
        if (!p.ckbPossuiExcecaoSimplesNacional->isChecked()) p.ckbPossuiExcecaoSimplesNacional->click();
        ASSERT_TRUE(editavel(p.edtRetencaoSimplesNacional));
        // Reads the field instead of the editor's text, so it sees the value that would be saved.
        const auto presumido = [&r] { return r.fieldByName("PRESUMIDO_SIMPLES_NACIONAL").asFloat(); };
        // 15 is above the rate and gives 0; the 2 after it gives 10, so a credit that was cut to 0
        // still follows the next retention.
        const std::pair<const char*, double> retencoes[] = {{"5", 7}, {"4", 8}, {"15", 0}, {"2", 10}};
        for (const auto& [retencao, esperado] : retencoes) {
            digita(p.edtRetencaoSimplesNacional, retencao);
            EXPECT_DOUBLE_EQ(presumido(), esperado) << "retention " << retencao;
        }
        digita(p.edtPresumidoSimplesNacional, "9");
        // A computation would give 12 - 6 = 6, so the 9 still there shows that the typed credit
        // was respected.
        digita(p.edtRetencaoSimplesNacional, "6");
        EXPECT_DOUBLE_EQ(presumido(), 9) << "a typed credit stays";
    });
    // A credit an earlier computation stored follows a new retention too.
    pg->exec("update orbex_ven.item_grupo_icms set retencao_simples_nacional = 5, presumido_simples_nacional = 7, "
             "possui_excec_simples_nacional = 1 where sequencial_item_grupo_icms = 911");
    // The item is opened a second time within one test, so the count of openings starts again from
    // 0.
    aberturas = 0;
    noItem([&](TF_Grupo_Icms_Item& item, db::Query& r) {
        PaginaSimplesNacional& p = *item.SimplesNacional;
        mostraAba(item, p.tabSimplesNacional);
        // The stored 7 equals 12 - 5, the result for the stored retention, so it counts as
        // computed and becomes 12 - 3 = 9.
        digita(p.edtRetencaoSimplesNacional, "3");
        EXPECT_DOUBLE_EQ(r.fieldByName("PRESUMIDO_SIMPLES_NACIONAL").asFloat(), 9);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(AbaSimplesNacional, PictureOfTheSimplesNacionalTab)
{
    noItem([](TF_Grupo_Icms_Item& item, db::Query& r) {
        PaginaSimplesNacional& p = *item.SimplesNacional;
        r.fieldByName("POSSUI_EXCEC_SIMPLES_NACIONAL").setValue(1);
        r.fieldByName("CST_SIMPLES_NACIONAL").setValue(QStringLiteral("010"));
        r.fieldByName("ALIQUOTA_SIMPLES_NACIONAL").setValue(7.0);
        r.fieldByName("REDUCAO_SIMPLES_NACIONAL").setValue(0.0);
        r.fieldByName("RETENCAO_SIMPLES_NACIONAL").setValue(5.0);
        r.fieldByName("OBSERVACAO_SIMPLES_NACIONAL").setValue(QStringLiteral("Cliente optante pelo Simples Nacional"));
        mostraAba(item, p.tabSimplesNacional);
        // Values set by code do not pass through the editors, so both exits are called by hand to
        // fill the description and the credit shown in the picture.
        p.edtCSTSimplesNacionalExit();
        p.edtRetencaoSimplesNacionalExit();
        // The item's own rate counts: 12 - 5 = 7. With the tab's rate of 7 the result would be 2.
        EXPECT_DOUBLE_EQ(r.fieldByName("PRESUMIDO_SIMPLES_NACIONAL").asFloat(), 7.0);
        // A fixed size keeps the picture's dimensions independent of the window's default; the
        // events are then processed so the layout is settled before the grab.
        item.resize(820, 760);
        QApplication::processEvents();
        // The picture replaces the one in the docs only when ORBEX_UPDATE_DOCS is 1; a normal run
        // writes it to the build folder and leaves the sources unchanged.
        const QString pasta = qEnvironmentVariableIntValue("ORBEX_UPDATE_DOCS") == 1
                                  ? qEnvironmentVariable("ORBEX_SOURCE_DIR") + QStringLiteral("/docs")
                                  : qEnvironmentVariable("ORBEX_BINARY_DIR");
        const QImage imagem = item.grab().toImage();
        ASSERT_FALSE(imagem.isNull());
        EXPECT_TRUE(imagem.save(pasta + QStringLiteral("/grupo-icms-simples-nacional.png")));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Like the table of the other tab but without an exception box, as the code alone decides here. An
// empty code again stands for null.
struct RefreshCf {
    const char* cst;
    bool painel, parametros, retido;
};

const RefreshCf kRefreshCf[] = {
    {"", false, false, false},
    {"000", false, false, false},
    {"020", false, false, false},
    {"010", true, true, false},
    {"060", true, true, true},
};

// Viewing the tab never writes: the _SSC values and the retained flag stay as they are.
TEST_F(AbaSimplesNacional, ActivatingConsumidorFinalEnablesByTheCodeAndChangesNothing)
{
    noItem([](TF_Grupo_Icms_Item& item, db::Query& r) {
        grupo_icms::PaginaConsumidorFinal& p = *item.ConsumidorFinal;
        for (const RefreshCf& c : kRefreshCf) {
            SCOPED_TRACE(std::string("code ") + c.cst);
            r.fieldByName("CST_CONSUMIDOR_FINAL").setValue(*c.cst ? db::Value(QString::fromLatin1(c.cst)) : db::Value());
            // 5 and, below, a retained flag of 1 are values that leaving the code could zero. They
            // are set for every code, so a write made by the activation would be noticed.
            for (const char* col : {"MARGEM_LUCRO_SSC", "REDUCAO_SUBSTITUICAO_SSC", "ANULACAO_PROPORCIONAL_SSC", "ICMS_INTERNO_SSC"})
                r.fieldByName(col).setValue(5.0);
            r.fieldByName("CALCULA_ICMSST_RETIDO_SSC").setValue(1);
            mostraAba(item, p.tabConsumidorFinal);
            EXPECT_EQ(p.pSubstituicaoTributariaC->isEnabled(), c.painel);
            for (ui::DBEdit* e : {p.edtMargemC, p.edtReducaoC, p.edtAnulacaoC, p.edtICMSInternoC})
                EXPECT_EQ(!e->isReadOnly(), c.parametros) << e->objectName().toStdString();
            EXPECT_EQ(p.cxICMSRetidoC->isEnabled(), c.retido);
            // Checked for the codes that lock the parameters too: locking must not clear them,
            // since zeroing belongs to the exit from the code.
            for (const char* col : {"MARGEM_LUCRO_SSC", "REDUCAO_SUBSTITUICAO_SSC", "ANULACAO_PROPORCIONAL_SSC", "ICMS_INTERNO_SSC"})
                EXPECT_DOUBLE_EQ(r.fieldByName(col).asFloat(), 5.0) << col;
            EXPECT_EQ(r.fieldByName("CALCULA_ICMSST_RETIDO_SSC").asInteger(), 1);
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

struct SaidaCf {
    const char* cst;
    // Value expected in each of the four _SSC columns after the exit, starting from 5.
    double ssc;
    // Retained flag expected after the exit, starting from 1.
    int retido;
    const char* descricao;
};

TEST_F(AbaSimplesNacional, LeavingTheConsumidorFinalCodeFillsTheDescriptionAndZeroesWhatItCannotCarry)
{
    // "000" has no substitution and loses both the parameters and the flag, "010" keeps the
    // parameters but loses the flag, and "060" keeps both.
    const SaidaCf casos[] = {
        {"000", 0, 0, "Tributada integralmente"},
        {"010", 5, 0, "Tributada e com cobrança do ICMS por substituição tributária"},
        {"060", 5, 1, "ICMS cobrado anteriormente por substituição tributária"},
    };
    noItem([&](TF_Grupo_Icms_Item& item, db::Query& r) {
        grupo_icms::PaginaConsumidorFinal& p = *item.ConsumidorFinal;
        // Shown once, before the loop, so the changes checked inside it come from the exit handler
        // and not from an activation.
        mostraAba(item, p.tabConsumidorFinal);
        for (const SaidaCf& c : casos) {
            SCOPED_TRACE(std::string("code ") + c.cst);
            r.fieldByName("CST_CONSUMIDOR_FINAL").setValue(QString::fromLatin1(c.cst));
            for (const char* col : {"MARGEM_LUCRO_SSC", "REDUCAO_SUBSTITUICAO_SSC", "ANULACAO_PROPORCIONAL_SSC", "ICMS_INTERNO_SSC"})
                r.fieldByName(col).setValue(5.0);
            // Set again on each pass because the case before may have cleared it; without this
            // "060" could not show that the flag is kept.
            r.fieldByName("CALCULA_ICMSST_RETIDO_SSC").setValue(1);
            QApplication::processEvents();
            p.edt_CST_CONSUMIDOR_FINALExit();
            EXPECT_EQ(r.fieldByName("DESCRICAO_CST_CONSUMIDOR_FINAL").asString(), QString::fromUtf8(c.descricao));
            for (const char* col : {"MARGEM_LUCRO_SSC", "REDUCAO_SUBSTITUICAO_SSC", "ANULACAO_PROPORCIONAL_SSC", "ICMS_INTERNO_SSC"})
                EXPECT_DOUBLE_EQ(r.fieldByName(col).asFloat(), c.ssc) << col;
            EXPECT_EQ(r.fieldByName("CALCULA_ICMSST_RETIDO_SSC").asInteger(), c.retido);
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// "060" whose row carries no substitution: both tabs enable the panel and the retained box,
// and keep the four parameters locked.
TEST_F(AbaSimplesNacional, Code060WithoutSubstitutionKeepsTheParametersLocked)
{
    // Changed before the editor is opened. The parameters follow this column of the code's row,
    // while the panel and the retained box still open for "060" itself.
    pg->exec("update orbex_fis.situacao_tributaria set substituicao_tributaria = 0 where codigo_situacao_tributaria = '060'");
    noItem([](TF_Grupo_Icms_Item& item, db::Query& r) {
        PaginaSimplesNacional& sn = *item.SimplesNacional;
        r.fieldByName("POSSUI_EXCEC_SIMPLES_NACIONAL").setValue(1);
        r.fieldByName("CST_SIMPLES_NACIONAL").setValue(QStringLiteral("060"));
        mostraAba(item, sn.tabSimplesNacional);
        EXPECT_TRUE(sn.pSubstituicaoTributaria->isEnabled());
        EXPECT_TRUE(sn.cxICMSRetidoSimples->isEnabled());
        for (ui::DBEdit* e : {sn.edtMargemSimples, sn.edtReducaoSimples, sn.edtAnulacaoSimples, sn.edtInternoSimples})
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();

        // The second tab is checked on the same open item, to show that both tabs apply the same
        // rule.
        grupo_icms::PaginaConsumidorFinal& cf = *item.ConsumidorFinal;
        r.fieldByName("CST_CONSUMIDOR_FINAL").setValue(QStringLiteral("060"));
        mostraAba(item, cf.tabConsumidorFinal);
        EXPECT_TRUE(cf.pSubstituicaoTributariaC->isEnabled());
        EXPECT_TRUE(cf.cxICMSRetidoC->isEnabled());
        for (ui::DBEdit* e : {cf.edtMargemC, cf.edtReducaoC, cf.edtAnulacaoC, cf.edtICMSInternoC})
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// A code of blanks left on "Consumidor Final" is stored as no code, without a description.
TEST_F(AbaSimplesNacional, BlanksLeftInTheConsumidorFinalCodeClearIt)
{
    noItem([](TF_Grupo_Icms_Item& item, db::Query& r) {
        grupo_icms::PaginaConsumidorFinal& p = *item.ConsumidorFinal;
        mostraAba(item, p.tabConsumidorFinal);
        r.fieldByName("CST_CONSUMIDOR_FINAL").setValue(QStringLiteral("   "));
        // An old description is planted so that its removal can be seen; an empty one would pass
        // even if the exit did nothing.
        r.fieldByName("DESCRICAO_CST_CONSUMIDOR_FINAL").setValue(QStringLiteral("antiga"));
        p.edt_CST_CONSUMIDOR_FINALExit();
        EXPECT_TRUE(r.fieldByName("CST_CONSUMIDOR_FINAL").isNull());
        EXPECT_TRUE(r.fieldByName("DESCRICAO_CST_CONSUMIDOR_FINAL").isNull());
        // The exit also refreshes the panel: with no code left there is no substitution to fill
        // in.
        EXPECT_FALSE(p.pSubstituicaoTributariaC->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The two exception observations hold at most 350 characters: a longer paste and typing past
// the limit keep the first 350, and the item saves.
TEST_F(AbaSimplesNacional, ExceptionObservationsStopAt350Characters)
{
    noItem([](TF_Grupo_Icms_Item& item, db::Query& r) {
        // Pairs each tab with its memo and the column it writes, so both go through the same
        // steps.
        const struct {
            QWidget* aba;
            QWidget* memo;
            const char* coluna;
        } memos[] = {
            {item.SimplesNacional->tabSimplesNacional, item.SimplesNacional->memObsSimplesNacional,
             "OBSERVACAO_SIMPLES_NACIONAL"},
            {item.ConsumidorFinal->tabConsumidorFinal, item.ConsumidorFinal->edtObservacaoConsumidorFinal,
             "OBSERVACAO_CONSUMIDOR_FINAL"},
        };
        r.fieldByName("POSSUI_EXCEC_SIMPLES_NACIONAL").setValue(1);
        for (const auto& m : memos) {
            SCOPED_TRACE(m.coluna);
            mostraAba(item, m.aba);
            // The table holds plain widgets, while the text calls need the memo's own type; a
            // failed cast gives null and stops here.
            auto* memo = qobject_cast<ui::DBMemo*>(m.memo);
            ASSERT_NE(memo, nullptr);
            memo->setFocus();
            memo->selectAll();
            // 340 pasted characters leave room for 10. Of the 14 typed next, the ten "b" fit and
            // the four "c" are refused.
            memo->insertPlainText(QString(340, QLatin1Char('a')));
            QTest::keyClicks(memo, QStringLiteral("bbbbbbbbbbcccc"));
            EXPECT_EQ(memo->toPlainText(), QString(340, QLatin1Char('a')) + QString(10, QLatin1Char('b')));
            // The selected text is replaced, so its 350 characters do not count against the new
            // paste: 400 go in and the first 350 stay.
            memo->selectAll();
            memo->insertPlainText(QString(400, QLatin1Char('z')));
            EXPECT_EQ(memo->toPlainText().size(), 350);
            // Moving the focus away makes the memo hand its text to the field, which is read next.
            item.PageControl1->setFocus();
            EXPECT_EQ(r.fieldByName(m.coluna).asString(), QString(350, QLatin1Char('z')));
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Each tab's tax situation is searched with F3 or its button, only while the button is
// enabled; the picked code runs the tab's exit (description, substitution parameters).
TEST_F(AbaSimplesNacional, TheTaxSituationOfBothTabsIsSearchedWhileItsButtonIsEnabled)
{
    // The search form is a global that may already exist. It is created only when absent, and only
    // then deleted at the end, so a form owned by someone else is left alone.
    const bool criou = !framework::F_PesquisaGlobal;
    if (criou) framework::F_PesquisaGlobal = ui::createForm<framework::TF_PesquisaGlobal>(nullptr);
    int pesquisas = 0;
    noItem([&](TF_Grupo_Icms_Item& item, db::Query& r) {
        // Prepares the answer for the next search and must be called before the key or click that
        // opens it. The code is captured by copy because the callback runs after this function has
        // returned.
        const auto escolhe = [&](const QString& codigo) {
            quandoAbrir([] { return static_cast<QWidget*>(framework::F_PesquisaGlobal); }, [&, codigo](QWidget&) {
                ++pesquisas;
                framework::TF_PesquisaGlobal& d = *framework::F_PesquisaGlobal;
                EXPECT_EQ(d.ResultField, 2);
                EXPECT_FALSE(d.WordSearch);
                // Leaves the query on the row with the wanted code, the one B_OK then takes.
                for (d.Query->first(); !d.Query->eof(); d.Query->next())
                    if (d.Query->field(1).asString() == codigo) break;
                d.B_OK->click();
            });
        };
        PaginaSimplesNacional& sn = *item.SimplesNacional;
        r.fieldByName("POSSUI_EXCEC_SIMPLES_NACIONAL").setValue(0);
        mostraAba(item, sn.tabSimplesNacional);
        sn.edtCSTSimplesNacional->setFocus();
        // No answer has been prepared at this point, and the counter must still be 0.
        QTest::keyClick(sn.edtCSTSimplesNacional, Qt::Key_F3);  // locked: no search
        EXPECT_EQ(pesquisas, 0);
        // Ticking the box enables the button, and from then on F3 works in the editor.
        sn.ckbPossuiExcecaoSimplesNacional->click();
        escolhe("060");
        QTest::keyClick(sn.edtCSTSimplesNacional, Qt::Key_F3);
        EXPECT_EQ(r.fieldByName("CST_SIMPLES_NACIONAL").asString(), "060");
        EXPECT_EQ(r.fieldByName("DESCRICAO_CST_SIMPLES_NACIONAL").asString(),
                  "ICMS cobrado anteriormente por substituição tributária");
        // The tab was not activated again, so the enabled box shows that the picked code went
        // through the exit handler.
        EXPECT_TRUE(sn.cxICMSRetidoSimples->isEnabled());

        grupo_icms::PaginaConsumidorFinal& cf = *item.ConsumidorFinal;
        mostraAba(item, cf.tabConsumidorFinal);
        escolhe("000");
        // This tab is tried through its button and the other through F3, so both ways of opening
        // the search are used.
        cf.btn_CST_CONSUMIDOR_FINAL->click();
        EXPECT_EQ(r.fieldByName("CST_CONSUMIDOR_FINAL").asString(), "000");
        EXPECT_EQ(r.fieldByName("DESCRICAO_CST_CONSUMIDOR_FINAL").asString(), "Tributada integralmente");
        EXPECT_FALSE(cf.pSubstituicaoTributariaC->isEnabled());
    });
    // One search per tab; the F3 pressed while the field was locked added none.
    EXPECT_EQ(pesquisas, 2);
    if (criou) {
        delete framework::F_PesquisaGlobal;
        // Set back to null so that a later test sees there is no form and does not use the deleted
        // one.
        framework::F_PesquisaGlobal = nullptr;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace
