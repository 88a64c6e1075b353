// The editor pages' rules over the record: Funrural composition totals, the Fundepec and
// Fundeinfra switches, the Fundesa index, the Danfe substitution fields, the reimbursement
// cascades and enabling, and the carcass label combinations.
#include "datatest.h"

#include "compra_gado/ParametrosAbate.h"
#include "compra_gado/ParametrosCompraGadoPadroes.h"
#include "compra_gado/ParametrosCompraGadoSql.h"
#include "compra_gado/ParametrosFaturamento.h"
#include "compra_gado/ParametrosFunrural.h"
#include "db/Field.h"
#include "db/Query.h"
#include "ui/ScriptedDialogs.h"

#include <QLocale>

using namespace orbex;
using ui::MessageKind;

namespace {

// Gives each test a parameters record in insert state, filled with the defaults and with company
// 3. A test writes fields with set, calls a rule from compra_gado by hand, then reads back the
// fields the rule changed. Nothing is posted, so the rules are checked on the open record alone.
class RegrasParametros : public test::DataBaseTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the query opened below needs the test database to be
        // ready.
        DataBaseTest::SetUp();
        registro.setSql(compra_gado::SQL_MainTable);
        registro.open();
        // The rules write into the current record, so it has to be in insert state before the
        // defaults and the test values go in.
        registro.append();
        // The defaults come before the company code, so the 3 set next stands whatever they write.
        compra_gado::AplicaValoresPadraoParametros(registro);
        set("CODIGO_EMPRESA", 3);
    }
    // Stores the value and leaves the rule to the test. That lets a test prepare several fields,
    // even a combination the rule will refuse, before making the call.
    void set(const char* campo, const QVariant& v) { registro.fieldByName(campo).setValue(v); }
    QVariant get(const char* campo) { return registro.fieldByName(campo).value(); }
    QString texto(const char* campo) { return registro.fieldByName(campo).asString(); }
    // Ends a step that scripted a message or must show none. The failure text lists the problems,
    // and the reset keeps one step's expectations from leaking into the next.
    void semProblemas()
    {
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
        dialogs.reset();
    }

    db::Query registro;
    // The rules are not handed this object, yet their boxes are checked against it, so it is a
    // member and lives as long as the test does.
    ui::ScriptedDialogs dialogs;
};

TEST_F(RegrasParametros, FunruralCompositionTotals)
{
    set("FUNRURAL_PF_CONTRIBUICAO", 2.0);
    set("FUNRURAL_PF_GILRAL", 0.2);
    set("FUNRURAL_PF_SENAR", 0.1);
    // Adding the three doubles from left to right gives 2.3000000000000003, so the total has to be
    // brought back to a decimal value before it is stored.
    compra_gado::TotalizaFunrural(registro, compra_gado::PessoaFunrural::Fisica);
    // The save compares the total with the rate exactly: 2.0 + 0.2 + 0.1 must be 2.3 itself.
    EXPECT_EQ(registro.fieldByName("FUNRURAL_PF_TOTAL").asFloat(), 2.3);

    set("FUNRURAL_PJ_CONTRIBUICAO", 1.7);
    set("FUNRURAL_PJ_GILRAL", QVariant());
    set("FUNRURAL_PJ_SENAR", 0.25);
    // A null part counts as zero: 1.7 + nothing + 0.25 gives 1.95.
    compra_gado::TotalizaFunrural(registro, compra_gado::PessoaFunrural::Juridica);
    EXPECT_DOUBLE_EQ(registro.fieldByName("FUNRURAL_PJ_TOTAL").asFloat(), 1.95);
    // The two kinds of person keep separate totals, so computing the second must leave the first
    // at 2.3.
    EXPECT_EQ(registro.fieldByName("FUNRURAL_PF_TOTAL").asFloat(), 2.3);
}

TEST_F(RegrasParametros, FundepecAndFundeinfraExcludeEachOther)
{
    set("DESCONTAR_FUNDEPEC", 1);
    set("DESCRICAO_CAMPO_FUNDEPEC", QVariant());
    set("ALIQUOTA_FUNDEPEC", QVariant());
    // Marking the switch fills what is empty: the description gets its standard text and the rate
    // becomes 0.25.
    compra_gado::MarcouFundepec(registro);
    EXPECT_EQ(texto("DESCRICAO_CAMPO_FUNDEPEC"), "Desc. Fundepec");
    EXPECT_DOUBLE_EQ(registro.fieldByName("ALIQUOTA_FUNDEPEC").asFloat(), 0.25);

    set("DESCONTAR_FUNDEINFRA", 1);
    dialogs.expectMessage(MessageKind::Warning, "Atenção! Desative a geração do Fundepec para ativar o Fundeinfra.");
    // Fundepec is still 1 from the step above, so this mark is refused: one warning, a false
    // result, and the Fundeinfra switch put back to 0 by the rule itself.
    EXPECT_FALSE(compra_gado::MarcouFundeinfra(registro));
    semProblemas();
    EXPECT_EQ(registro.fieldByName("DESCONTAR_FUNDEINFRA").asFloat(), 0);

    set("DESCONTAR_FUNDEPEC", 0);
    set("DESCONTAR_FUNDEINFRA", 1);
    set("DESCRICAO_CAMPO_FUNDEINFRA", QVariant());
    set("ALIQUOTA_FUNDEINFRA", QVariant());
    // With Fundepec at 0 the same mark is accepted without a box.
    EXPECT_TRUE(compra_gado::MarcouFundeinfra(registro));
    semProblemas();
    EXPECT_EQ(texto("DESCRICAO_CAMPO_FUNDEINFRA"), "Desc. Fundeinfra");
    // Unlike Fundepec, which falls back to 0.25, Fundeinfra gets a default description but no
    // default rate; the user has to give one.
    EXPECT_TRUE(registro.fieldByName("ALIQUOTA_FUNDEINFRA").isNull());

    // A description already given is kept.
    set("DESCONTAR_FUNDEPEC", 1);
    set("DESCRICAO_CAMPO_FUNDEPEC", "Fundo");
    compra_gado::MarcouFundepec(registro);
    EXPECT_EQ(texto("DESCRICAO_CAMPO_FUNDEPEC"), "Fundo");
}

TEST_F(RegrasParametros, FundesaIndexQuotation)
{
    // The expected number comes from the database for the current date, through the same index
    // code 2 that the record gets below.
    const double cotacao =
        std::stod(pg->value("select orbex_fin.valor_indice(2, current_date)").value_or("0"));
    // A default-constructed QLocale holds the default in force now, kept here so it can be put
    // back.
    const QLocale anterior;
    // The quotation is glued to the description as text, and its decimal comma depends on this
    // locale. The setting is process-wide, so leaving it in place would reach later tests.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    set("FUNDESA_CODIGO_INDICE", 2);
    // EXPECT rather than ASSERT matters here: a failed check still runs on to the line that
    // restores the locale.
    EXPECT_EQ(compra_gado::SaiIndiceFundesa(registro), std::optional<QString>("Valor US$"));
    QLocale::setDefault(anterior);
    EXPECT_DOUBLE_EQ(registro.fieldByName("FUNDESA_COTACAO_INDICE").asFloat(), cotacao);
    // The sample quotation since December 2026 is 5.45: written as the user reads it, glued on.
    EXPECT_EQ(texto("FUNDESA_DESCRICAO_INDICE"), "Dólar americano5,45");
    EXPECT_EQ(texto("FUNDESA_DESCRICAO_INDICE_GRID"), "Valor US$");

    set("FUNDESA_CODIGO_INDICE", 3);  // no currency sign
    // With no sign to show, the caption falls back to the word "Índice", and the grid field gets
    // the same text as the returned caption.
    EXPECT_EQ(compra_gado::SaiIndiceFundesa(registro), std::optional<QString>("Valor Índice"));
    EXPECT_EQ(texto("FUNDESA_DESCRICAO_INDICE_GRID"), "Valor Índice");

    set("FUNDESA_CODIGO_INDICE", 999);
    // An unknown code is not refused with a box. The generic caption still comes back, but both
    // descriptions are emptied so that those of index 3 don't linger.
    EXPECT_EQ(compra_gado::SaiIndiceFundesa(registro), std::optional<QString>("Valor Índice"));
    EXPECT_TRUE(registro.fieldByName("FUNDESA_DESCRICAO_INDICE").isNull());
    EXPECT_TRUE(registro.fieldByName("FUNDESA_DESCRICAO_INDICE_GRID").isNull());

    set("FUNDESA_CODIGO_INDICE", 0);
    set("FUNDESA_DESCRICAO_INDICE", "mantida");
    // Code 0 means there is nothing to look up: no caption is returned and the description already
    // in the record is left alone.
    EXPECT_FALSE(compra_gado::SaiIndiceFundesa(registro).has_value());
    EXPECT_EQ(texto("FUNDESA_DESCRICAO_INDICE"), "mantida");
}

TEST_F(RegrasParametros, DanfeSubstitutionFieldGoesAtTheCaret)
{
    // The final caret is the insertion point plus the 16 characters of the field. At caret 6 in
    // "Valor  retido" the field lands between the two spaces and the caret ends at 6 + 16 = 22. A
    // caret past the end is pulled back to the length, so 99 on "fim" becomes 3 and ends at 19.
    struct Caso {
        QString texto;
        int cursor;
        QString esperado;
        int cursorFinal;
    } casos[] = {
        {"", 0, "<valor_funrural>", 16},
        {"Funrural: ", 10, "Funrural: <valor_funrural>", 26},
        {"Valor  retido", 6, "Valor <valor_funrural> retido", 22},
        {"fim", 99, "fim<valor_funrural>", 19},
    };
    for (const Caso& c : casos) {
        const auto r = compra_gado::InsereCampoSubstituicao(c.texto, c.cursor, "<valor_funrural>");
        EXPECT_EQ(r.texto, c.esperado);
        EXPECT_EQ(r.cursor, c.cursorFinal) << c.texto.toStdString();
    }
    // ASSERT ends the test on a wrong size, so the indexed read below can't run past a list that
    // has shrunk.
    ASSERT_EQ(compra_gado::CamposSubstituicaoDanfe().size(), 2);
    EXPECT_EQ(compra_gado::CamposSubstituicaoDanfe()[0].campo, "<aliquota_funrural>");
}

TEST_F(RegrasParametros, ReimbursementChoiceFillsItsDefaults)
{
    set("RESSARCIMENTO_AUTOMATICO", "N");
    // With "N" the result is false and the prefix is not filled, so a record without reimbursement
    // gains no text of its own.
    EXPECT_FALSE(compra_gado::EscolheuRessarcimento(registro));
    EXPECT_TRUE(registro.fieldByName("PREFIXO_DOCUMENTO").isNull());

    set("RESSARCIMENTO_AUTOMATICO", "P");
    set("DIAS_VENCIMENTO", 0);
    set("VENCIMENTO_PROXIMO_MES", 0);
    // Zero days counts as not given: the rule fills the prefix, sets 20 days and turns the
    // next-month flag from 0 to 1.
    EXPECT_TRUE(compra_gado::EscolheuRessarcimento(registro));
    EXPECT_EQ(texto("PREFIXO_DOCUMENTO"), "RESSARCIMENTO / ");
    EXPECT_EQ(registro.fieldByName("DIAS_VENCIMENTO").asFloat(), 20);
    EXPECT_EQ(registro.fieldByName("VENCIMENTO_PROXIMO_MES").asFloat(), 1);

    set("PREFIXO_DOCUMENTO", "RES-");
    set("DIAS_VENCIMENTO", 5);
    set("RESSARCIMENTO_AUTOMATICO", "G");
    // "G" also turns reimbursement on, but the prefix and the 5 days the user typed win over the
    // defaults.
    EXPECT_TRUE(compra_gado::EscolheuRessarcimento(registro));
    EXPECT_EQ(texto("PREFIXO_DOCUMENTO"), "RES-");
    EXPECT_EQ(registro.fieldByName("DIAS_VENCIMENTO").asFloat(), 5);
}

TEST_F(RegrasParametros, ReimbursementEnablingAsData)
{
    // Runs through the table of controls, so an entry added there is tested without touching this
    // code.
    for (const auto& c : compra_gado::ControlesRessarcimento()) {
        SCOPED_TRACE(c.nome.toStdString());
        EXPECT_FALSE(compra_gado::ControleHabilitado(c, false, "CO"));
        EXPECT_TRUE(compra_gado::ControleHabilitado(c, true, "CO"));
        // With a species type other than "CO", the controls marked bancoConta are disabled and the
        // others stay enabled.
        EXPECT_EQ(compra_gado::ControleHabilitado(c, true, "CA"), !c.bancoConta);
    }
    EXPECT_TRUE(compra_gado::BancoContaHabilitados(true, "CO"));
    EXPECT_FALSE(compra_gado::BancoContaHabilitados(true, ""));
}

TEST_F(RegrasParametros, ReimbursementBankAndAccountCascade)
{
    set("ID_ESPECIE_COBRANCA", 1);
    EXPECT_TRUE(compra_gado::SaiEspecieCobranca(registro));
    EXPECT_EQ(texto("TIPO_ESPECIE_COBRANCA"), "CO");

    set("CODIGO_BANCO", 1);
    // The second argument is the bank code held before the edit. Going from 0 to 1 is a change, so
    // the bank's default account is loaded along with its description.
    EXPECT_TRUE(compra_gado::SaiBanco(registro, 0));
    EXPECT_EQ(texto("DESCRICAO_BANCO"), "Banco do Brasil S.A.");
    EXPECT_EQ(registro.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat(), 1);
    EXPECT_EQ(registro.fieldByName("NUMERO_CONTA_CORRENTE").asFloat(), 452301);

    // Leaving the bank unchanged keeps an account the user chose.
    set("SEQUENCIAL_CONTA_CORRENTE", 2);
    // Old and new bank are both 1, so the default account 1 must not replace the chosen 2.
    EXPECT_TRUE(compra_gado::SaiBanco(registro, 1));
    EXPECT_EQ(registro.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat(), 2);

    // Changing to a bank without a default account clears the account.
    set("CODIGO_BANCO", 237);
    EXPECT_TRUE(compra_gado::SaiBanco(registro, 1));
    EXPECT_TRUE(registro.fieldByName("SEQUENCIAL_CONTA_CORRENTE").isNull());
    EXPECT_TRUE(registro.fieldByName("NUMERO_CONTA_CORRENTE").isNull());

    set("CODIGO_BANCO", 999);
    dialogs.expectMessage(MessageKind::Error, "Banco informado não cadastrado!");
    // An unknown bank is refused, and the description of the previous bank goes with it.
    EXPECT_FALSE(compra_gado::SaiBanco(registro, 237));
    semProblemas();
    EXPECT_TRUE(registro.fieldByName("DESCRICAO_BANCO").isNull());

    // A collection species other than 'CO' empties bank and account.
    set("CODIGO_BANCO", 1);
    // The steps above left the bank description and the account empty. They are filled again here,
    // or the null checks below would pass without the species having cleared anything.
    compra_gado::SaiBanco(registro, 0);
    set("ID_ESPECIE_COBRANCA", 2);
    EXPECT_TRUE(compra_gado::SaiEspecieCobranca(registro));
    for (const char* c : {"CODIGO_BANCO", "DESCRICAO_BANCO", "SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA_CORRENTE",
                          "DESCRICAO_CONTA_CORRENTE"})
        EXPECT_TRUE(registro.fieldByName(c).isNull()) << c;
}

TEST_F(RegrasParametros, CurrentAccountNumberIsLookedUpWithinTheBank)
{
    // Puts the number 452301 under a second bank, so the number alone no longer identifies one
    // account.
    pg->exec("insert into orbex_fin.conta_corrente (sequencial_conta_corrente, numero_conta, nome, codigo_banco, "
             "sequencial_agencia, codigo_empresa) values (7, 452301, 'Itaú - mesmo número', 341, 2, 1)");
    set("NUMERO_CONTA_CORRENTE", 452301);
    set("CODIGO_BANCO", 341);
    // The same number leads to sequence 7 under bank 341 and to sequence 1 under bank 1 below.
    EXPECT_TRUE(compra_gado::SaiContaCorrente(registro));
    EXPECT_EQ(registro.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat(), 7);
    EXPECT_EQ(texto("DESCRICAO_CONTA_CORRENTE"), "Itaú - mesmo número");
    set("CODIGO_BANCO", 1);
    EXPECT_TRUE(compra_gado::SaiContaCorrente(registro));
    EXPECT_EQ(registro.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat(), 1);
    set("CODIGO_BANCO", 237);
    dialogs.expectMessage(MessageKind::Error, "Conta Corrente informada não cadastrada!");
    // Bank 237 has no account with this number, so the exit refuses it and drops the sequence 1
    // found just before.
    EXPECT_FALSE(compra_gado::SaiContaCorrente(registro));
    semProblemas();
    EXPECT_TRUE(registro.fieldByName("SEQUENCIAL_CONTA_CORRENTE").isNull());
}

TEST_F(RegrasParametros, ReimbursementLookupsRefuseUnknownCodes)
{
    // The function pointer fits exits that take the record alone. SaiBanco also needs the previous
    // code, which is why it is tested apart.
    struct Caso {
        const char* campo;
        QVariant valor;
        bool (*sai)(db::Query&);
        const char* descricao;
        QString mensagem;
    } casos[] = {
        {"CODIGO_EMPRESA_LOCAL", 99, compra_gado::SaiEmpresaLocal, "DESCRICAO_EMPRESA_LOCAL",
         "Empresa Local informada não cadastrada!"},
        {"CODIGO_ESPECIE_RESSARCIMENTO", "ZZZ", compra_gado::SaiEspecieTituloRessarcimento, "DESCRICAO_ESPECIE_RESSARC",
         "Espécie informada não cadastrada!"},
        {"ID_ESPECIE_COBRANCA", 99, compra_gado::SaiEspecieCobranca, "DESCRICAO_ESPECIE_COBRANCA",
         "Espécie Cobrança informada não cadastrada!"},
        {"CODIGO_INDICE", 999, compra_gado::SaiMoeda, "DESCRICAO_MOEDA", "Moeda informada não cadastrada!"},
        {"CONTA_CONTABIL", 987654, compra_gado::SaiContaContabilRessarcimento, "DESCRICAO_CONTA_CONTABIL",
         "Conta Contábil informada não cadastrada!"},
    };
    // Each description starts as "antiga", so finding it null proves that the refused code cleared
    // it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        set(c.descricao, "antiga");
        set(c.campo, c.valor);
        dialogs.expectMessage(MessageKind::Error, c.mensagem);
        EXPECT_FALSE(c.sai(registro));
        semProblemas();
        EXPECT_TRUE(registro.fieldByName(c.descricao).isNull());
    }
    set("CODIGO_EMPRESA_LOCAL", 2);
    // After the refusals, valid codes must fill the descriptions again and raise no box.
    EXPECT_TRUE(compra_gado::SaiEmpresaLocal(registro));
    EXPECT_EQ(texto("DESCRICAO_EMPRESA_LOCAL"), "Frigorífico Sul Pecuária Ltda - Filial Goiás");
    set("CODIGO_INDICE", 2);
    EXPECT_TRUE(compra_gado::SaiMoeda(registro));
    EXPECT_EQ(texto("DESCRICAO_MOEDA"), "Dólar americano");
    semProblemas();
}

TEST_F(RegrasParametros, CarcassLabelCombinations)
{
    set("ETQ_ABATE_SEM_RASTREABILIDADE", 1);
    EXPECT_TRUE(compra_gado::QuandoImprimirHabilitado(registro));
    set("ETQ_ABATE_SEM_RASTREABILIDADE", 0);
    EXPECT_FALSE(compra_gado::QuandoImprimirHabilitado(registro));

    const char* impressoras[] = {"IMPRIMIR_P1_TRASEIRO", "IMPRIMIR_P1_DIANTEIRO", "IMPRIMIR_P1_PONTA_AGULHA",
                                 "IMPRIMIR_P2_TRASEIRO", "IMPRIMIR_P2_DIANTEIRO", "IMPRIMIR_P2_PONTA_AGULHA"};
    for (const char* c : impressoras) set(c, 1);
    set("UTILIZA_ETIQUETAS_SIMULTANEAS", 1);
    // Turning the option on leaves the six printer flags at 1; turning it off below sets them to
    // 0. The returned value repeats the state of the option.
    EXPECT_EQ(compra_gado::AplicaEtiquetasSimultaneas(registro), std::optional<bool>(true));
    for (const char* c : impressoras) EXPECT_EQ(registro.fieldByName(c).asFloat(), 1) << c;
    set("UTILIZA_ETIQUETAS_SIMULTANEAS", 0);
    EXPECT_EQ(compra_gado::AplicaEtiquetasSimultaneas(registro), std::optional<bool>(false));
    for (const char* c : impressoras) EXPECT_EQ(registro.fieldByName(c).asFloat(), 0) << c;

    // Outside insert or edit nothing happens.
    registro.cancel();
    // Cancelling drops the inserted record, and the move goes to a stored one. The ASSERT that
    // follows makes sure there is a row, so the empty result comes from the record not being
    // edited and not from an empty query.
    registro.first();
    ASSERT_FALSE(registro.isEmpty());
    EXPECT_FALSE(compra_gado::AplicaEtiquetasSimultaneas(registro).has_value());
}

}  // namespace
