// Exit checks of the editor's coded edits that refuse a value: the contribution tax types,
// the TFSA occurrence, dead-animal destinations and qualities, the complement category, the
// default disqualification reason and the automated carcass classification.
#include "datatest.h"

#include "compra_gado/ParametrosCompraGadoPadroes.h"
#include "compra_gado/ParametrosCompraGadoSql.h"
#include "compra_gado/ParametrosFaturamento.h"
#include "compra_gado/ParametrosSaidasCampos.h"
#include "compra_gado/ParametrosTiposImposto.h"
#include "db/Field.h"
#include "db/Query.h"
#include "ui/ScriptedDialogs.h"

using namespace orbex;
using ui::MessageKind;

namespace {

// Like the fixture of the rules tests, but built around refusals: a test sets a code, runs the
// exit for that field through avisada or recusada, and then checks which of code and description
// were kept or emptied.
class SaidasParametros : public test::DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        // Tax type 902 must exist and not be of the entry kind. The conflict clause forces entrada
        // to 0 even when the sample data already has that code.
        pg->exec("insert into orbex_fis.tipo_imposto (codigo_tipo_imposto, descricao, entrada) values "
                 "(902, 'Saída', 0) on conflict (codigo_tipo_imposto) do update set entrada = 0");
        registro.setSql(compra_gado::SQL_MainTable);
        registro.open();
        registro.append();
        // Needs the record in insert state, and runs before the company is set so that the 3 is
        // the last value written.
        compra_gado::AplicaValoresPadraoParametros(registro);
        set("CODIGO_EMPRESA", 3);
    }
    // Takes a QString because the tax type table supplies its column names in that form.
    void set(const QString& campo, const QVariant& v) { registro.fieldByName(campo).setValue(v); }
    bool vazio(const QString& campo) { return registro.fieldByName(campo).isNull(); }
    QString texto(const QString& campo) { return registro.fieldByName(campo).asString(); }
    // The message is shown, but the value is not refused (the save checks it again).
    template <typename Saida>
    void avisada(Saida sai, MessageKind kind, const QString& mensagem)
    {
        // The message has to be scripted before the exit runs, since the box comes up during that
        // call.
        dialogs.expectMessage(kind, mensagem);
        EXPECT_TRUE(sai()) << mensagem.toStdString();
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
        dialogs.reset();
    }
    // Runs an exit expecting one box and a refusal.
    template <typename Saida>
    void recusada(Saida sai, MessageKind kind, const QString& mensagem)
    {
        dialogs.expectMessage(kind, mensagem);
        // Differs from avisada in the result expected: here the exit must return false. What
        // happens to the code varies between exits, so the caller checks the fields itself.
        EXPECT_FALSE(sai()) << mensagem.toStdString();
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
        dialogs.reset();
    }

    db::Query registro;
    ui::ScriptedDialogs dialogs;
};

TEST_F(SaidasParametros, TaxTypesOfTheContributionPages)
{
    // The contribution pages share one exit, driven by this table. Each entry goes through the
    // same five cases: valid, unknown, not of the entry kind, wrong for the edit, and empty.
    for (const auto& t : compra_gado::TiposImpostoContribuicoes()) {
        SCOPED_TRACE(t.edit.toStdString());
        // The record is captured by reference and read on each call, so one lambda serves every
        // case once set has changed the code.
        auto sai = [&] { return compra_gado::SaiTipoImposto(registro, t.edit); };
        set(t.coluna, 10);
        EXPECT_TRUE(sai());
        EXPECT_EQ(texto(t.descricao), "Funrural");

        set(t.coluna, 999);
        // For an unknown code the description is emptied but the 999 stays, so the user can see
        // and correct what was typed.
        recusada(sai, MessageKind::Error, t.naoCadastrado);
        EXPECT_TRUE(vazio(t.descricao));
        EXPECT_EQ(texto(t.coluna), "999");

        set(t.coluna, 902);
        // 902 is found, but SetUp gave it entrada 0, so it fails with the message about the kind
        // and not the one about a missing code.
        recusada(sai, MessageKind::Error, t.naoEntrada);

        set(t.coluna, 3);
        set(t.descricao, "PIS");
        // Code 3 exists but is not accepted for these edits, hence a third message. The
        // description is filled beforehand so that its clearing shows.
        recusada(sai, MessageKind::Error, t.invalido);
        EXPECT_TRUE(vazio(t.descricao));
        // Whether the refused code is emptied too depends on the entry: limpaCodigo true means it
        // must be null, false means it must remain.
        EXPECT_EQ(vazio(t.coluna), t.limpaCodigo);

        set(t.coluna, QVariant());
        set(t.descricao, "antiga");
        // Leaving the field empty is allowed and asks nothing, but the old description must not
        // outlive its code.
        EXPECT_TRUE(sai());
        EXPECT_TRUE(vazio(t.descricao));
    }
    // The loop compares the table with itself, so a few texts are pinned here literally. The
    // indexes depend on the order of the entries: moving one breaks these checks.
    const auto& tipos = compra_gado::TiposImpostoContribuicoes();
    EXPECT_EQ(tipos[0].naoCadastrado, "Tipo Imposto Funrural/Descontos não cadastrado !");
    EXPECT_EQ(tipos[2].naoEntrada, "Tipo Imposto Gilrat não é do tipo entrada !");
    EXPECT_EQ(tipos[5].invalido, "Tipo Imposto inválido!");
    EXPECT_EQ(tipos[6].naoCadastrado, "Tipo Imposto informado não cadastrado!");
}

TEST_F(SaidasParametros, TfsaOccurrenceMustBeDeductedFromTheSettlement)
{
    set("TFSA_CODIGO_OCORRENCIA", 1);
    EXPECT_TRUE(compra_gado::SaiOcorrenciaTfsa(registro));
    EXPECT_EQ(texto("Descrição Ocorrência"), "Desconto TFSA");
    set("TFSA_CODIGO_OCORRENCIA", 3);
    // Occurrence 3 doesn't deduct from the settlement. The refusal empties the code as well as the
    // description, so the "Desconct TFSA" of the accepted code is gone too.
    recusada([&] { return compra_gado::SaiOcorrenciaTfsa(registro); }, MessageKind::Warning,
             "Atenção! O tipo de ocorrência informado deve deduzir do acerto. Por favor verifique");
    EXPECT_TRUE(vazio("TFSA_CODIGO_OCORRENCIA"));
    EXPECT_TRUE(vazio("Descrição Ocorrência"));
}

TEST_F(SaidasParametros, DeadAnimalDestinationsAndQualities)
{
    using compra_gado::MortosEm;
    set("TIPIFICACAO_SEQUESTRO", 3);
    // The MortosEm value selects which fields the exit reads and fills: Sequestro works on
    // TIPIFICACAO_SEQUESTRO, Viagem on TIPIFICACAO_MORTOS.
    EXPECT_TRUE(compra_gado::SaiDestinoMortos(registro, MortosEm::Sequestro));
    EXPECT_EQ(texto("DESCRICAO_DESTINO_SEQUEST"), "Sequestro sanitário");
    set("TIPIFICACAO_MORTOS", 2);  // rendering is no destination here
    recusada([&] { return compra_gado::SaiDestinoMortos(registro, MortosEm::Viagem); }, MessageKind::Error,
             "Destino não cadastrado ou configurado como \"Graxaria\"!");
    EXPECT_TRUE(vazio("TIPIFICACAO_MORTOS"));

    set("QUALIDADE_MORTOS", 99);
    // Unlike a refused destination, an unknown quality stays in its field; the description alone
    // is left empty.
    recusada([&] { return compra_gado::SaiQualidadeMortos(registro, MortosEm::Viagem); }, MessageKind::Warning,
             "Qualidade não Cadastrada no Sistema!");
    EXPECT_EQ(texto("QUALIDADE_MORTOS"), "99");
    EXPECT_TRUE(vazio("DESCRICAO_QUALIDADE_MORTOS"));
    set("QUALIDADE_SEQUESTRO", 4);
    EXPECT_TRUE(compra_gado::SaiQualidadeMortos(registro, MortosEm::Sequestro));
    EXPECT_EQ(texto("DESCRICAO_QUALIDADE_SEQUEST"), "Condenada");
}

TEST_F(SaidasParametros, ComplementCategoryAndDisqualificationReason)
{
    set("CATEGORIA_COMPLEMENTO", 3);
    EXPECT_TRUE(compra_gado::SaiCategoriaComplemento(registro));
    EXPECT_FALSE(vazio("DESCRICAO_CATEGORIA_COMPL"));
    set("CATEGORIA_COMPLEMENTO", 1);
    // Category 1 is refused for any of the reasons the message joins together, and its code is
    // emptied.
    recusada([&] { return compra_gado::SaiCategoriaComplemento(registro); }, MessageKind::Warning,
             "Categoria informada não é uma categoria de complemento ou não esta cadastrada ou não está Ativa! ");
    EXPECT_TRUE(vazio("CATEGORIA_COMPLEMENTO"));

    // Two reasons that differ in the active flag, NULL and 0, since the exit has to treat them in
    // opposite ways.
    pg->exec("insert into orbex_pec.motivo_desclassificacao (sigla, descricao, ativo) values "
             "('SEM', 'Sem flag', NULL), ('INA', 'Inativo', 0)");
    set("MOTIVO_DESCLASSIFICA_CANALETA", "SEM");  // no active flag counts as active
    EXPECT_TRUE(compra_gado::SaiMotivoDesclassificacao(registro));
    EXPECT_EQ(texto("DESCRICAO_MOTIVO_DESCLASSIFICA"), "Sem flag");
    set("MOTIVO_DESCLASSIFICA_CANALETA", "INA");
    recusada([&] { return compra_gado::SaiMotivoDesclassificacao(registro); }, MessageKind::Warning,
             "Motivo Desclassificação não encontrado, ou não esta ativo!");
    EXPECT_TRUE(vazio("MOTIVO_DESCLASSIFICA_CANALETA"));
}

TEST_F(SaidasParametros, AutomatedCarcassClassification)
{
    set("UTILIZA_CLASS_AUTO_CARCACA", "2");
    // Mode "2" returns true and keeps the fields of the automated classification; mode "1" below
    // returns false and empties them.
    EXPECT_TRUE(compra_gado::EscolheuClassificacaoAutomatica(registro));
    set("ID_API_CLASS_AUTO_CARCACA", 2);
    EXPECT_TRUE(compra_gado::SaiApiClassificacaoAutomatica(registro));
    EXPECT_EQ(texto("DESC_API_CLASS_AUTO_CARCACA"), "Tipificação por câmera de carcaça");
    set("ID_QUALIDADE_CARCACA_IA", 88);
    recusada([&] { return compra_gado::SaiQualidadePadraoCarcaca(registro); }, MessageKind::Error,
             "Atenção! Qualidade padrão de carcaças não localizada. Por favor verifique!");
    EXPECT_TRUE(vazio("ID_QUALIDADE_CARCACA_IA"));
    set("ID_API_CLASS_AUTO_CARCACA", 55);
    recusada([&] { return compra_gado::SaiApiClassificacaoAutomatica(registro); }, MessageKind::Error,
             "Atenção! Api de Classificação Automatizada de Carcaças não localizada. Por favor verifique!");

    set("ID_API_CLASS_AUTO_CARCACA", 1);
    // Code 55 was refused just before, so a valid API is loaded again. Otherwise the API fields
    // might already be empty when the mode changes, and the check would prove nothing.
    compra_gado::SaiApiClassificacaoAutomatica(registro);
    set("UTILIZA_CLASS_AUTO_CARCACA", "1");
    EXPECT_FALSE(compra_gado::EscolheuClassificacaoAutomatica(registro));
    for (const char* c : {"ID_API_CLASS_AUTO_CARCACA", "DESC_API_CLASS_AUTO_CARCACA", "ID_QUALIDADE_CARCACA_IA",
                          "DESCR_QUAL_PADRAO_CARCACA"})
        EXPECT_TRUE(vazio(c)) << c;
}

TEST_F(SaidasParametros, InactiveLabelLayouts)
{
    // The inactive layout belongs to company 3, the company of the record, so the active flag is
    // what sets it apart.
    pg->exec("insert into orbex_ven.layout_exp (id_layout_exp, descricao, ativo, codigo_empresa) values "
             "(90, 'Layout desativado', 0, 3)");
    set("ID_LAYOUT_ETQ_ABATE", 10);
    EXPECT_TRUE(compra_gado::SaiLayoutEtiquetaAbate(registro));
    EXPECT_EQ(texto("DESCRICAO_LAYOUT_ABATE"), "Etiqueta carcaça 100x80 mm");
    set("ID_LAYOUT_ETQ_ABATE", 90);
    // The exit warns but returns true, and it stops before loading the description: the text of
    // layout 10 stays beside code 90.
    avisada([&] { return compra_gado::SaiLayoutEtiquetaAbate(registro); }, MessageKind::Error,
             "O Layout (90) encontra-se inativo! Por favor, verifique! ");
    EXPECT_EQ(texto("DESCRICAO_LAYOUT_ABATE"), "Etiqueta carcaça 100x80 mm");

    // Without a billing cost object the classification layout is not tested for activity here.
    set("OBJETO_CUSTO_FATURAMENTO", QVariant());
    set("LAYOUT_ETIQUETA_CLASSIFICACAO", 90);
    // The inactive layout is accepted here and its description is loaded.
    EXPECT_TRUE(compra_gado::SaiLayoutEtiquetaClassificacao(registro));
    EXPECT_EQ(texto("ETIQUETA"), "Layout desativado");
    set("OBJETO_CUSTO_FATURAMENTO", 1);
    // Once the cost object is 1, the same layout 90 brings up the message, though the value is
    // still not refused.
    avisada([&] { return compra_gado::SaiLayoutEtiquetaClassificacao(registro); }, MessageKind::Error,
             "O Layout (90) encontra-se inativo! Por favor, verifique! ");
}

TEST_F(SaidasParametros, FreightPermissionOnlyForActiveEntities)
{
    // The user's own situacao is 'A', so the refusal must come from the linked entity 4 and not
    // from the user's row.
    pg->exec("insert into orbex_rh.funcionario (id_funcionario, nome, username, situacao, id_entidade) values "
             "(50, 'Usuário de entidade inativa', 'INATIVO', 'A', 4)");
    EXPECT_TRUE(compra_gado::UsuarioPodeReceberValorAdicionalFrete("GERENTE"));
    // This check takes a user name and not the record, so the lambda captures nothing.
    recusada([] { return compra_gado::UsuarioPodeReceberValorAdicionalFrete("INATIVO"); }, MessageKind::Error,
             "Atenção! Esse Usuário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
}

}  // namespace
