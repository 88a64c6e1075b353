// The save-time validation of the purchase parameter record, step by step, on a new record
// built from the list's query and defaults.
#include "datatest.h"

#include "compra_gado/ParametrosCompraGadoPadroes.h"
#include "compra_gado/ParametrosCompraGadoSql.h"
#include "compra_gado/ValidacaoParametros.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "ui/ScriptedDialogs.h"

#include <functional>
#include <set>

using namespace orbex;
using compra_gado::MainTableBeforePost;
using ui::MessageKind;

namespace {

// The editor as the checks see it: which controls can take the focus, what was focused.
class EditorAberto : public compra_gado::EditorDaValidacao {
public:
    // Off unless a test turns it on; the ledger account refusals are tested with it on.
    bool planoUnificado = false;
    // Names of the controls that accept the focus. It starts empty, so by default the checks find
    // none that does, and a test adds the names it needs.
    std::set<QString> focaveis;
    // Focus requests in the order they came. The list is not cleared between runs, so a test that
    // validates several times sees the requests of the earlier runs too.
    QStringList focados;
    // Counters instead of flags, so a test can tell a single call from a repeated one.
    int paginasRessarcimento = 0, tfsaGravados = 0;

    bool UsaPlanoContasUnificado() const override { return planoUnificado; }
    bool podeFocar(const QString& c) const override { return focaveis.count(c) > 0; }
    void foca(const QString& c) override { focados << c; }
    void mostraPaginaRessarcimento() override { ++paginasRessarcimento; }
    void gravaTfsaPendente() override { ++tfsaGravados; }
};

// Keeps a new record open in a query that passes the validation as it stands, next to the editor
// double and the scripted message boxes. A test breaks one rule with set and then calls refused or
// accepted, which run MainTableBeforePost directly. The record is never posted, so the same one
// can be corrected and validated again.
class Validacao : public test::DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        // The conflict clause rewrites the entry flag, so 901, 903 and 904 are entry taxes and 902
        // is not, whatever the table held before.
        pg->exec("insert into orbex_fis.tipo_imposto (codigo_tipo_imposto, descricao, entrada) values "
                 "(901, 'Funrural', 1), (902, 'Saída', 0), (903, 'Senar', 1), (904, 'Gilrat', 1) "
                 "on conflict (codigo_tipo_imposto) do update set entrada = excluded.entrada");
        // Tax type 2 is forced to be an entry tax, so that its refusal later cannot come from the
        // entry flag and must be about the type itself.
        pg->exec("insert into orbex_fis.tipo_imposto (codigo_tipo_imposto, descricao, entrada) values (2, 'IPI', 1) "
                 "on conflict (codigo_tipo_imposto) do update set entrada = 1");
        // 9001 is a debit that is deducted from the settlement, 9002 a credit that is not; the
        // steps use them as the accepted and the refused occurrence.
        pg->exec("insert into orbex_pec.ocorrencia (codigo_ocorrencia, descricao, tipo, deduzir_acerto) values "
                 "(9001, 'Débito', 'D', 1), (9002, 'Crédito', 'C', 0) on conflict do nothing");
        pg->exec("insert into orbex_mat.integracao_api (id_integracao_api, nome) values (77, 'Visão Carcaça') "
                 "on conflict do nothing");
        // "ZY" exists but is not open to entry invoices, while "ZZ" is not inserted here, which
        // keeps the refusal of a barred unit apart from that of an unknown one.
        pg->exec("insert into orbex_mat.unidade_medida (codigo_unidade_medida, descricao, visivel_faturamento_entrada) "
                 "values ('ZY', 'Não usada na entrada', 0) on conflict do nothing");
        pg->exec("insert into orbex_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa) "
                 "values (9801, 'Inativa', 0) on conflict do nothing");
        // The group's key, 7001, differs from its code, 77, so a check that stored the code in
        // place of the key would be noticed.
        pg->exec("insert into orbex_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) "
                 "values (7001, 77, 'Grupo teste') on conflict do nothing");
        q.setSql(compra_gado::SQL_MainTable);
        q.open();
        q.append();
        // The defaults come first and the fixture's values after them, so these win. The
        // individual total of 2.3 and the company total of 0 agree with the default rates; without
        // the first the record is refused, as a test below shows.
        compra_gado::AplicaValoresPadraoParametros(q);
        set("CODIGO_EMPRESA", 3);
        set("FUNRURAL_PF_TOTAL", 2.3);
        set("FUNRURAL_PJ_TOTAL", 0.0);
    }

public:
    // This and the members after it are public because the step table calls them from lambdas,
    // which are outside the class.
    void set(const char* column, const QVariant& v) { q.fieldByName(column).setValue(v); }
    QVariant get(const char* column) { return q.fieldByName(column).value(); }
    // Runs the checks expecting one refusal with this box.
    void refused(MessageKind kind, const QString& text, std::optional<QString> title = std::nullopt)
    {
        // The box is queued before the run, since the validation shows it from inside the call. An
        // omitted title is passed on as nullopt, which states no expectation about it.
        dialogs.expectMessage(kind, text, ui::Answer::Ok, title);
        // A refusal leaves the validation as db::Abort, so a check that only showed its message
        // and went on would fail here.
        EXPECT_THROW(MainTableBeforePost(q, &editor), db::Abort) << text.toStdString();
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
        // Clearing the script lets the same test expect another box in its next run.
        dialogs.reset();
    }
    // The counterpart of refused: no box is queued, so the run has to end without an exception and
    // without a dialog problem.
    void accepted()
    {
        EXPECT_NO_THROW(MainTableBeforePost(q, &editor));
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
        dialogs.reset();
    }

    db::Query q;
    EditorAberto editor;
    ui::ScriptedDialogs dialogs;
};

TEST_F(Validacao, DefaultsWithAMatchingFunruralCompositionPass)
{
    accepted();
    // The record starts with a printing form chosen by the defaults, and the validation turns its
    // description into the code "UN".
    EXPECT_EQ(get("FORMA_IMPRESSAO_ETIQUETA").toString(), "UN");
    // A run that passes asks the editor once to save the pending TFSA data.
    EXPECT_EQ(editor.tfsaGravados, 1);
}

TEST_F(Validacao, DefaultsAloneAreRefusedAtTheFunruralComposition)
{
    set("FUNRURAL_PF_TOTAL", QVariant());
    refused(MessageKind::Warning,
            "Atenção! O Percetual do Funrural Pessoa Física esta diferente do Total de Percentual da Composição da "
            "Alíquota - Aba Faturamento - Funrural - Composição Alíquota");
}

// One row of the table of refusals: a name for the trace, a function that breaks the record, and
// the box that must appear.
struct Passo {
    const char* nome;
    std::function<void(Validacao&)> prepara;
    MessageKind kind;
    const char* texto;
};

TEST_F(Validacao, EachRefusingStepShowsItsMessage)
{
    // Each entry spoils a fresh record that would otherwise pass. Some set more than one field to
    // get past a neighbouring check: "TFSA sem moeda" supplies the valid occurrence 9001 so that
    // the missing currency is what is refused, and "RCM máximo" fills the minimum for the same
    // reason.
    const Passo passos[] = {
        {"ocorrência TFSA", [](Validacao& t) { t.set("TFSA_CODIGO_OCORRENCIA", 9002); }, MessageKind::Warning,
         "Atenção! O tipo de ocorrência informado deve deduzir do acerto. Por favor verifique"},
        {"banda", [](Validacao& t) { t.set("UTILIZA_DESCLASSIFICACAO_BANDA", 1); t.set("METODO_IDENTIFICA_ANIMAL_ABATE", "C"); },
         MessageKind::Warning,
         "Atenção! Quando o Método de Identificação do animal na Rastreabilidade é por \"Crahá\", não é possível "
         "utilizar o \"Controle Desclassificação por Banda\"!"},
        {"fundos", [](Validacao& t) { t.set("DESCONTAR_FUNDEPEC", 1); t.set("DESCONTAR_FUNDEINFRA", 1); },
         MessageKind::Warning,
         "Atenção! Não pode ativar a geração do Fundepec e Fundeinfra ao mesmo tempo. Desative uma opção!."},
        {"TFSA sem moeda", [](Validacao& t) { t.set("TFSA_UTILIZA", 1); t.set("TFSA_CODIGO_OCORRENCIA", 9001); t.set("TFSA_CODIGO_INDICE", QVariant()); },
         MessageKind::Warning, "Atenção! Informe o Código da Moeda TFSA no Acerto - Aba Faturamento / TFSA"},
        {"local vazio", [](Validacao& t) { t.set("LOCAL_RECEBIMENTO_ANIMAIS", QVariant()); }, MessageKind::Warning,
         "Atenção! Informe o Local Recebimento de Animais - Aba Abate / Escala."},
        {"local de 4", [](Validacao& t) { t.set("LOCAL_RECEBIMENTO_ANIMAIS", "Pátio"); t.set("LOCAL_RECEBIMENTO_ANIMAIS", "Pati"); },
         MessageKind::Warning,
         "Atenção! O Local Recebimento de Animais - Aba Abate / Escala - não poder ser menor que 5 caracteres."},
        {"categoria de devolução desativada", [](Validacao& t) { t.set("CATEGORIA_DEVOLUCAO_SAIDA", 4); },
         MessageKind::Error, "Atenção! Esta categoria está desativada!"},
        {"ocorrência de devolução", [](Validacao& t) { t.set("SOMA_DEVOLUCAO_NOTA_ENTRADA", 1); t.set("CODIGO_OCORRENCIA_DEV_PFISICA", 9002); },
         MessageKind::Warning, "Ocorrência não permitida! Informe apenas ocorrências do tipo Débito"},
        {"almoxarifado", [](Validacao& t) { t.set("UTILIZA_END_CLASS_FINAL", 1); t.set("CODIGO_ALMOXARIFADO_PADRAO", QVariant()); },
         MessageKind::Error, "Como Utiliza Endereçamento na Classificação Final, o Almoxarifado Padrão deve ser preenchido! "},
        {"RCM máximo", [](Validacao& t) { t.set("UTILIZA_BONIFICACAO_RCM", 1); t.set("RCM_MINIMO", 1); t.set("RCM_MAXIMO", QVariant()); },
         MessageKind::Error, "É necessário informar um valor para o RCM Máximo! "},
        {"cinco resumos", [](Validacao& t) {
             // The five summary flags together are one too many; the boundary test further down
             // shows four passing.
             for (const char* c : {"EXIBIR_RESUMO_ABATE_DESTINO", "EXIBIR_RESUMO_ABATE_SEXO", "EXIBIR_RESUMO_ABATE_PESO",
                                   "EXIBIR_RESUMO_ABATE_ESPECIE", "EXIBIR_RESUMO_ABATE_CLASSIF"})
                 t.set(c, 1);
         },
         MessageKind::Warning,
         "Não é Permitido marcar os Cinco resumos para o Abate, devido ao Posicionamento de Tela, Marque no Máximo Quatro!"},
        {"rendimento negativo", [](Validacao& t) { t.set("RENDIMENTO_PADRAO_CARCACA", -0.5); }, MessageKind::Warning,
         "ATENÇÃO! O Redinmento Padrão da Carcaça deverá ser maior que 0 (Zero). Por favor verique."},
        {"Funrural PJ", [](Validacao& t) { t.set("FUNRURAL_PESSOA_JURIDICA", 1.5); }, MessageKind::Warning,
         "Atenção! O Percetual do Funrural Pessoa Jurídica esta diferente do Total de Percentual da Composição da "
         "Alíquota - Aba Faturamento - Funrural - Composição Alíquota"},
        {"layout de abate inativo", [](Validacao& t) { t.set("ID_LAYOUT_ETQ_ABATE", 2); }, MessageKind::Error,
         "O Layout (2) encontra-se inativo! Por favor, verifique! "},
        {"layout de classificação inexistente", [](Validacao& t) { t.set("LAYOUT_ETIQUETA_CLASSIFICACAO", 999); },
         MessageKind::Error, "O Layout (999) encontra-se inativo! Por favor, verifique! "},
        {"workflow de preço", [](Validacao& t) { t.set("UTILIZA_WORKFLOW_PRECO_ACERTO", 1); t.set("FORMA_CONTROLE_WORKFLOW_ACERTO", QVariant()); },
         MessageKind::Warning, "Atenção! Informe a Forma de Controle de Alteração de Preços no Acerto - Aba Faturamento"},
        {"tolerância por idade", [](Validacao& t) { t.set("UTILIZA_TOLERANCIA_DESCL_IDADE", 1); t.set("TOLERANCIA_MES", QVariant()); },
         MessageKind::Warning,
         "Atenção! Informe a Tolerância para Desclassificação por Idade - Aba Abate - Rastreabilidade - Ponto de "
         "Controle - Ponto de Controle #1"},
        {"TFSA sem ocorrência", [](Validacao& t) { t.set("TFSA_UTILIZA", 1); t.set("TFSA_CODIGO_OCORRENCIA", QVariant()); },
         MessageKind::Warning, "Atenção! Informe o Código da Ocorrência TFSA no Acerto - Aba Faturamento / TFSA"},
        {"categoria de devolução inexistente", [](Validacao& t) { t.set("CATEGORIA_DEVOLUCAO_SAIDA", 99); },
         MessageKind::Warning, "Categoria não cadastrada!"},
        {"RCM mínimo", [](Validacao& t) { t.set("UTILIZA_BONIFICACAO_RCM", 1); t.set("RCM_MINIMO", QVariant()); },
         MessageKind::Error, "É necessário informar um valor para o RCM Mínimo! "},
        {"unidade inexistente", [](Validacao& t) { t.set("UNIDADE_MEDIDA_NOTA_ENTRADA", "ZZ"); }, MessageKind::Warning,
         "Atenção Unidade de Medida Nota Entrada não cadastrada!"},
        {"unidade não permitida", [](Validacao& t) { t.set("UNIDADE_MEDIDA_NOTA_ENTRADA", "ZY"); }, MessageKind::Warning,
         "Atenção Unidade de Medida não permitida para o Faturamento de Entrada de Matéria Prima!"},
        {"desconto no acerto", [](Validacao& t) { t.set("UTILIZA_DESCONTO_DEFAULT_PRECO", 1); t.set("PERC_DESCONTO_ACERTO_PRECO", QVariant()); },
         MessageKind::Warning, "É Necessário Informar um Percentual de Desconto para o Acerto!"},
        {"validade da OC", [](Validacao& t) { t.set("UTILIZA_VALIDADE_OC", 1); t.set("DIAS_VALIDADE_OC", 0); },
         MessageKind::Warning, "É Necessário Informar uma quantidade de dias para Validade!"},
        {"nenhum resumo", [](Validacao& t) {
             // The other end of the same rule: with the five flags at 0 no summary is left to
             // show.
             for (const char* c : {"EXIBIR_RESUMO_ABATE_DESTINO", "EXIBIR_RESUMO_ABATE_SEXO", "EXIBIR_RESUMO_ABATE_PESO",
                                   "EXIBIR_RESUMO_ABATE_ESPECIE", "EXIBIR_RESUMO_ABATE_CLASSIF"})
                 t.set(c, 0);
         },
         MessageKind::Warning, "É Necessário Marcar ao Menos um Resumo de Abate!"},
        {"animais mortos", [](Validacao& t) { t.set("INFORMAR_ANIMAIS_MORTOS", 1); t.set("QUALIDADE_SEQUESTRO", QVariant()); },
         MessageKind::Warning,
         "Operação não permitida! Foi marcado o campo Informar Animais Mortos no Acerto e não foram informados todos os "
         "dados referentes ao Destino e a Qualidade. Por favor verifique."},
        {"Fundepec sem descrição", [](Validacao& t) { t.set("DESCONTAR_FUNDEPEC", 1); t.set("DESCRICAO_CAMPO_FUNDEPEC", QVariant()); },
         MessageKind::Information, "É necessário informar a Descrição do Campo Fundepec!"},
        {"API não informada", [](Validacao& t) { t.set("UTILIZA_CLASS_AUTO_CARCACA", "2"); t.set("ID_API_CLASS_AUTO_CARCACA", QVariant()); },
         MessageKind::Error, "Atenção! É obrigatório informar a Api de Classificação Automatizada de Carcaças. Por favor verifique!"},
        {"GILRAT igual à contribuição", [](Validacao& t) { t.set("TIPO_IMPOSTO_CONTRIBUICAO_PREV", 903); t.set("TIPO_IMPOSTO_GILRAT", 903); },
         MessageKind::Error,
         "Tipo Imposto GILRAT não pode ser igual ao Tipo Imposto Contribuição Previdenciária! Por favor Verifique."},
        {"API não localizada", [](Validacao& t) { t.set("UTILIZA_CLASS_AUTO_CARCACA", "2"); t.set("ID_API_CLASS_AUTO_CARCACA", 78); },
         MessageKind::Error, "Atenção! Api de Classificação Automatizada de Carcaças não localizada. Por favor verifique!"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        // Rebuilds the record by hand for each step, so values changed or cleared by one refusal
        // do not reach the next. Tearing down first keeps the calls alternating, because the
        // framework has already called SetUp and will call TearDown once more at the end.
        TearDown();
        SetUp();
        p.prepara(*this);
        refused(p.kind, QString::fromUtf8(p.texto));
        // The abort has to leave the new record open for editing, so the user can correct it and
        // save again.
        EXPECT_EQ(q.state(), db::DataSetState::Insert);
    }
}

TEST_F(Validacao, DerivedColumnsAndBoundaries)
{
    // Four summaries pass; a local of exactly five characters passes.
    for (const char* c : {"EXIBIR_RESUMO_ABATE_DESTINO", "EXIBIR_RESUMO_ABATE_SEXO", "EXIBIR_RESUMO_ABATE_PESO",
                          "EXIBIR_RESUMO_ABATE_ESPECIE"})
        set(c, 1);
    set("EXIBIR_RESUMO_ABATE_CLASSIF", 0);
    set("LOCAL_RECEBIMENTO_ANIMAIS", "Pátio");
    // The ICMS group's key follows its code; no code clears it; an unknown code leaves it.
    set("CODIGO_GRUPO_ICMS", 77);
    // "Pátio" counts as five characters although its accented letter takes two bytes in UTF-8; the
    // four-letter "Pati" is refused in the table above.
    accepted();
    EXPECT_EQ(get("SEQUENCIAL_GRUPO_ICMS").toInt(), 7001);
    set("CODIGO_GRUPO_ICMS", 78);
    accepted();
    // Code 78 names no group, and the 7001 found by the previous run is still in place.
    EXPECT_EQ(get("SEQUENCIAL_GRUPO_ICMS").toInt(), 7001);
    set("CODIGO_GRUPO_ICMS", QVariant());
    accepted();
    EXPECT_FALSE(get("SEQUENCIAL_GRUPO_ICMS").isValid());
    // Zero passes as a carcass yield.
    set("RENDIMENTO_PADRAO_CARCACA", 0);
    accepted();
}

// The same inactive category gives both results, and the one thing that changes between the two
// runs is whether its edit can take the focus.
TEST_F(Validacao, InactiveEntryCategoryOnlyWhileItsEditCanTakeTheFocus)
{
    set("CATEGORIA_COMPLEMENTO", 9801);
    accepted();  // its page is not the one shown
    editor.focaveis = {"DBEdit2"};
    refused(MessageKind::Error, "Categoria de Complemento informada não está ativa! ");
    // The refusal also sends the focus to the edit at fault, and the accepted run before it asked
    // for none.
    EXPECT_EQ(editor.focados, QStringList{"DBEdit2"});
}

TEST_F(Validacao, LabelPrintingFormIsDerivedOrRefused)
{
    set("DESCRICAO_FORMA_IMPRESSAO_ETQ", "Traseiro/PA/Dianteiro");
    accepted();
    // The description chosen on the screen is translated into the stored code: this one gives
    // "TP", the default one gives "UN".
    EXPECT_EQ(get("FORMA_IMPRESSAO_ETIQUETA").toString(), "TP");
    set("DESCRICAO_FORMA_IMPRESSAO_ETQ", "Dianteiro");
    // "Dianteiro" is a part of two accepted texts but none of them in full, so it is refused. The
    // box has a title of its own, which is why the title is passed here.
    refused(MessageKind::Warning,
            "O campo \"Forma de Impressão Etiqueta\" deve conter algum dos seguintes valores:\r-> Única\r\n"
            "-> Traseiro/Dianteiro\r-> Traseiro/PA/Dianteiro",
            ".:: Advertência ::.");
}

TEST_F(Validacao, TaxTypesMustBeUsableAndDistinct)
{
    set("TIPO_IMPOSTO_FUNRURAL", 902);
    // 902 is registered but is not an entry tax.
    refused(MessageKind::Error, "Tipo Imposto Funrural/Descontos não é do tipo entrada !");
    EXPECT_FALSE(get("TIPO_IMPOSTO_FUNRURAL").isValid()) << "a refused tax type is cleared";
    set("TIPO_IMPOSTO_FUNRURAL", 2);
    refused(MessageKind::Error, "Tipo Imposto inválido !");
    set("TIPO_IMPOSTO_FUNRURAL", 999);
    // The three refusals have three different texts: not an entry tax, a type that is not valid
    // here, and one that is not registered. The field is set again before each run because the
    // refusal has just cleared it.
    refused(MessageKind::Error, "Tipo Imposto Funrural/Descontos não cadastrado !");

    set("TIPO_IMPOSTO_FUNRURAL", 901);
    set("TIPO_IMPOSTO_CONTRIBUICAO_PREV", 903);
    set("TIPO_IMPOSTO_SENAR", 903);  // the same as social security: allowed
    // Funrural is 901 and the other two are both 903, so sharing a type is allowed for this pair.
    accepted();
    set("TIPO_IMPOSTO_CONTRIBUICAO_PREV", 901);
    // Social security now repeats Funrural's 901. The refusal clears the social security type,
    // which leaves it empty for the GILRAT and SENAR comparison that follows.
    refused(MessageKind::Error,
            "Tipo Imposto Contribuição Previdenciária não pode ser Igual ao Tipo Imposto Funrural! Por favor Verique.");
    EXPECT_FALSE(get("TIPO_IMPOSTO_CONTRIBUICAO_PREV").isValid());
    set("TIPO_IMPOSTO_GILRAT", 904);
    set("TIPO_IMPOSTO_SENAR", 904);
    refused(MessageKind::Error, "Tipo Imposto SENAR não pode ser igual ao Tipo Imposto GILRAT! Por favor Verifique.");
    // Of the two fields that share 904 the validation clears SENAR and keeps GILRAT.
    EXPECT_FALSE(get("TIPO_IMPOSTO_SENAR").isValid());
    EXPECT_EQ(get("TIPO_IMPOSTO_GILRAT").toInt(), 904);
}

TEST_F(Validacao, FundsNeedTheirFieldsAndFocusThem)
{
    // The rate edit is made focusable beforehand, because the request is recorded only if the
    // check finds that the edit can take it.
    editor.focaveis = {"edtAliquotaFundeinfra"};
    set("DESCONTAR_FUNDEINFRA", 1);
    set("DESCRICAO_CAMPO_FUNDEINFRA", "Fundeinfra GO");
    set("ALIQUOTA_FUNDEINFRA", QVariant());
    // The description is filled in above, so the missing rate is what is reported.
    refused(MessageKind::Information, "É necessário informar a Alíquota Fundeinfra!");
    EXPECT_EQ(editor.focados, QStringList{"edtAliquotaFundeinfra"});
}

TEST_F(Validacao, ClassificationApiIsKeptOnlyForVersionTwo)
{
    set("UTILIZA_CLASS_AUTO_CARCACA", "1");
    set("ID_API_CLASS_AUTO_CARCACA", 77);
    set("DESC_API_CLASS_AUTO_CARCACA", "x");
    // With "1" chosen the validation empties both the id and its description, even though API 77
    // exists.
    accepted();
    EXPECT_FALSE(get("ID_API_CLASS_AUTO_CARCACA").isValid());
    EXPECT_FALSE(get("DESC_API_CLASS_AUTO_CARCACA").isValid());
    set("UTILIZA_CLASS_AUTO_CARCACA", "2");
    set("ID_API_CLASS_AUTO_CARCACA", 77);
    accepted();
    // The name comes from the row inserted in SetUp: the validation looks the id up and refills
    // the description that the first run had emptied.
    EXPECT_EQ(get("DESC_API_CLASS_AUTO_CARCACA").toString(), "Visão Carcaça");
}

TEST_F(Validacao, ReimbursementChecksShowItsPageAndSetThePrefix)
{
    set("RESSARCIMENTO_AUTOMATICO", "P");
    // Both edits may take the focus, so the recorded request shows which field the check picked.
    editor.focaveis = {"Edt_CodigoEmpresaLocal", "SpE_DiaVencimento"};
    refused(MessageKind::Information, "É necessário informar a Empresa Local do Ressarcimento!");
    EXPECT_EQ(editor.paginasRessarcimento, 1);
    EXPECT_EQ(editor.focados, QStringList{"Edt_CodigoEmpresaLocal"});
    // Fills the other required fields and leaves two gaps: the prefix is null and the due day is
    // 0. The pair type is spelled out because the compiler cannot deduce it from nested braces.
    for (const auto& [column, value] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"CODIGO_EMPRESA_LOCAL", 1}, {"CODIGO_ESPECIE_RESSARCIMENTO", 1}, {"CONTA_CONTABIL", 1},
             {"ID_ESPECIE_COBRANCA", 1}, {"CODIGO_INDICE", 1}, {"PREFIXO_DOCUMENTO", QVariant()}, {"DIAS_VENCIMENTO", 0}})
        set(column, value);
    refused(MessageKind::Information, "É necessário informar o Dia Vencimento do Ressarcimento!");
    // The prefix is filled in by the validation itself and stays in the record even though this
    // run ends in a refusal over the due day.
    EXPECT_EQ(get("PREFIXO_DOCUMENTO").toString(), "RESSARCIMENTO /");
    set("TIPO_ESPECIE_COBRANCA", "CO");
    set("DIAS_VENCIMENTO", 10);
    // The due day is now 10, so the checks get as far as the bank, which is asked for with a
    // species of type "CO".
    refused(MessageKind::Information, "É necessário informar o Banco do Ressarcimento!");
}

TEST_F(Validacao, EntryCategoryAlreadyInTheNatureTable)
{
    // The line belongs to company 3, the company of the fixture's record, and uses the category
    // that the test then sets as the cash one.
    pg->exec("insert into orbex_pec.parametros_natureza_operacao (id_parametros_nat_operacao, codigo_empresa, "
             "sequencial_categoria_entrada) values (1, 3, 41)");
    set("CATEGORIA_A_VISTA", 41);
    refused(MessageKind::Error,
            "Categoria A Vista Já Cadastrada na Tabela de Parametros de Natureza de Operação! Por Favor Verifique\r"
            "Na Aba Faturamento -  Natureza da Operação / Categoria - Faturamento Entrada - Grupo Categoria - A Vista. ");
    set("CODIGO_EMPRESA", 2);  // another company's line does not count
    // The category is still 41 and the line is still in the table; changing the record's company
    // is enough for it to pass.
    accepted();
}

TEST_F(Validacao, UnifiedChartNeedsThePurchaseAccount)
{
    // Company 1 has leaf ledger accounts; the Funrural one is valid and the transfer one may
    // stay empty: the purchase account is the one refused.
    editor.planoUnificado = true;
    set("CODIGO_EMPRESA", 1);
    set("EMPENHO_FUNRURAL", 21305);
    set("EMPENHO_TRANSFERENCIA", QVariant());
    set("EMPENHO_ADIANTAMENTO", QVariant());
    refused(MessageKind::Error,
            "Conta Contábil Compra inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
            "É necessário configurá-la no cadastro de Plano de Contas! ");
    set("EMPENHO_ADIANTAMENTO", 11306);
    // With the purchase account filled in, the next refusal names the ICMS advance account, so the
    // accounts are judged one after another and one box is shown per run.
    refused(MessageKind::Error,
            "Conta Contábil Adiantamento ICMS inválida, não pertencente á empresa ou não visível no Módulo "
            "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ");
}

// Uses plain TEST without the database fixture, as a missing occurrence is refused for the value
// alone. A null and a 0 both count as missing and give the same warning.
TEST(ValidarOcorrenciaAcerto, NeedsAnExistingDebitOccurrence)
{
    ui::ScriptedDialogs dialogs;
    dialogs.expectMessage(MessageKind::Warning, "Ocorrência Acerto não informada!", ui::Answer::Ok, QString("Atenção"));
    EXPECT_FALSE(compra_gado::ValidarOcorrenciaAcerto(QVariant()));
    // Queued a second time because each call shows its own box; the problems are read once, after
    // both calls.
    dialogs.expectMessage(MessageKind::Warning, "Ocorrência Acerto não informada!", ui::Answer::Ok, QString("Atenção"));
    EXPECT_FALSE(compra_gado::ValidarOcorrenciaAcerto(0));
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
}

}  // namespace
