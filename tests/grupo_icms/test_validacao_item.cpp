// The save validation of an ICMS group item, step by step, on a new item of an empty group
// built from the group editor's query and defaults, with the item editor seen through the
// checks' interface. Each refusal shows its exact box, focuses its control and writes
// nothing; the mended faults have their own cases.
#include "telagrupoicms.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "grupo_icms/GrupoIcmsSql.h"
#include "grupo_icms/ItemGrupoIcmsRegistro.h"
#include "grupo_icms/ValidacaoItemGrupoIcms.h"

#include <functional>
#include <optional>
#include <set>

using namespace orbex;
using grupo_icms::ConfiguracaoGrupoIcms;
using ui::MessageKind;

namespace {

// Runs the item checks without a window: posting a row calls the validation, which talks to this
// recorder instead of the item editor. The fixture below wires the query, its cached updates and
// the beforePost hook, then opens a valid new row that each case spoils or adjusts. Refused rows
// stop at post, while accepted ones go on through grava to the table and are read back from there.
// The configuration and the recorder are shared with the hook, so the loop over refusals resets
// both before each case.
class EditorAberto : public grupo_icms::EditorDoItem {
public:
    bool descontoMarcado = false;
    // An empty set means that each control can take the focus; once it holds names, only those
    // can.
    std::set<QString> focaveis;
    QStringList focados, abas;
    grupo_icms::ContaContabilItem conta;
    int contasVerificadas = 0;

    bool descontaIcmsIsentoMarcado() const override { return descontoMarcado; }
    bool podeFocar(const QString& c) const override { return focaveis.empty() || focaveis.count(c) > 0; }
    void foca(const QString& c) override
    {
        // The editor resolves only the declared controls.
        EXPECT_TRUE(grupo_icms::ControlesDaValidacao().contains(c)) << c.toStdString();
        focados << c;
    }
    void mostraAba(const QString& a) override { abas << a; }
    // Ignores the account it is given and returns `conta`, so a case decides what the account
    // requires by setting that field, with no chart of accounts behind it.
    grupo_icms::ContaContabilItem verifica_conta_contabil(const db::Value&) override
    {
        ++contasVerificadas;
        return conta;
    }
};

// Holds the item query and what its validation reads. The helpers and fields are public because
// the case tables are built from lambdas outside the fixture's tests, which reach them through a
// ValidacaoItem reference.
class ValidacaoItem : public test::TelaGrupoIcms {
protected:
    void SetUp() override
    {
        // The base fixture, which supplies the connections used here, is set up before the query
        // is wired and opened.
        TelaGrupoIcms::SetUp();
        q.setSql(grupo_icms::SQL_Item_Grupo_Icms);
        // With cached updates a post changes only the row in memory and applyUpdates writes it. A
        // refusal can therefore be provoked by post alone, while storing a row takes the full
        // sequence in grava.
        q.setCachedUpdates(true);
        upd.insertSql = grupo_icms::SQL_InsertItemGrupoIcms();
        upd.modifySql = grupo_icms::SQL_ModifyItemGrupoIcms();
        upd.deleteSql = grupo_icms::SQL_DeleteItemGrupoIcms;
        q.setUpdateObject(&upd);
        // Captures `this`, so config, editor and semEditor are read at each post. A test can
        // change them after SetUp and the next post sees the new values.
        q.beforePost = [this](db::Query& item) {
            grupo_icms::Q_Item_Grupo_IcmsBeforePost(item, config, semEditor ? nullptr : &editor);
        };
        novo(930);
    }

public:
    // A valid new item of `grupo`: inside the state, sales category, tax fully charged.
    void novo(int grupo)
    {
        // Closed first so that the new group takes effect when the query is opened again. The
        // defaults go in right after append, and the values below are set over them; in the
        // opposite order a default could overwrite them.
        q.close();
        q.paramByName("sequencial_grupo_icms").setAsInteger(grupo);
        q.open();
        q.append();
        grupo_icms::AplicaPadroesItem(q, grupo);
        set("DESTINO", "DE");
        set("SEQUENCIAL_CATEGORIA_PEDIDO", 1);
        set("CODIGO_NATUREZA_OPERACAO", 5101);
        situacao("000");
        set("ALIQUOTA", 17);
    }
    // Writes through the dataset field. An empty QVariant clears the column to null, which several
    // cases use to undo a default.
    void set(const char* coluna, const QVariant& v) { q.fieldByName(coluna).setValue(v); }
    QVariant get(const char* coluna) { return q.fieldByName(coluna).value(); }
    // Sets the code together with its description, looked up from the tax table. The validation
    // takes a missing description as a missing tax situation, so setting the code alone would end
    // in that refusal instead of the step under test.
    void situacao(const QString& cst)
    {
        set("CODIGO_SITUACAO_TRIBUTARIA", cst);
        set("DESCRICAO_SITUACAO_TRIBUTARIA",
            valor("select descricao from orbex_fis.situacao_tributaria where codigo_situacao_tributaria = '" +
                  cst.toStdString() + "'"));
    }
    void executa(const std::string& sql) { pg->exec(sql); }
    // Counts the items of all groups, so a row written to the wrong group would show too.
    int itens() { return valor("select count(*) from orbex_ven.item_grupo_icms").toInt(); }
    // Posts the row and stores it.
    void grava()
    {
        // The order matters: the post runs the validation, applyUpdates sends the cached row
        // inside the transaction, and commitUpdates comes last, after the database has committed.
        // An exception on the way leaves the later steps unreached.
        database->startTransaction();
        q.post();
        q.applyUpdates();
        database->commit();
        q.commitUpdates();
    }

    db::Query q;
    db::UpdateSql upd;
    ConfiguracaoGrupoIcms config;
    EditorAberto editor;
    // When true the hook passes no editor at all, which is how the validation behaves outside the
    // item editor.
    bool semEditor = false;
};

// One refusal: `prepara` spoils the valid row, and the rest is what the user must then see. The
// number opening `caso` is the validation step it exercises.
struct Recusa {
    const char* caso;
    std::function<void(ValidacaoItem&)> prepara;
    MessageKind tipo;
    QString mensagem;
    QString foco;  // empty: no focus asked
    QString aba;   // empty: no tab shown
};

// Common ending of the Simples Nacional messages. The trailing space belongs to it, because the
// boxes are compared with their exact text.
const QString kSimples = QStringLiteral("Aba Simples Nacional ! ");

// Each case has to satisfy the steps before its own, or an earlier message would appear first.
// That is why later entries fill in more columns than the one they test. The static list is built
// on the first call and then reused.
const std::vector<Recusa>& recusas()
{
    static const std::vector<Recusa> casos = {
        {"1 categoria desativada", [](ValidacaoItem& t) { t.set("SEQUENCIAL_CATEGORIA_PEDIDO", 4); }, MessageKind::Error,
         "Atenção! Esta categoria está desativada!", "DBEdit1", {}},
        {"1 categoria inexistente", [](ValidacaoItem& t) { t.set("SEQUENCIAL_CATEGORIA_PEDIDO", 99); },
         MessageKind::Warning, "Categoria não cadastrada!", "DBEdit1", {}},
        {"2 situação tributária sem descrição", [](ValidacaoItem& t) { t.set("DESCRICAO_SITUACAO_TRIBUTARIA", QVariant()); },
         MessageKind::Error, "É necessário informar a Situação Tributária do ICMS", "DBEdit3", {}},
        {"3 espécie inexistente", [](ValidacaoItem& t) { t.set("CODIGO_ESPECIE", "ZZZ"); }, MessageKind::Error,
         "Espécie não cadastrada.", {}, {}},
        {"4 desconto do isento sem alíquota", [](ValidacaoItem& t) { t.editor.descontoMarcado = true; },
         MessageKind::Error, "É necessário informar a Aliquota de Desconto do Icms Isento na Aba Geral! ", {}, {}},
        {"5.2 conta com centro de custo sem objeto",
         [](ValidacaoItem& t) {
             // The returned account asks for a cost centre and the row names no cost object, which
             // is enough for the refusal.
             t.config.plano_contas_unificado = t.config.utiliza_credito_presumido = 1;
             t.editor.conta.possui_centro_custo = 1;
         },
         MessageKind::Error, "É necessário informar o Objeto de Custo na Aba Crédito Presumido! ", {}, {}},
        {"5.3 objeto de custo não ligado à conta",
         [](ValidacaoItem& t) {
             // Here the cost object is filled in, so the check for a missing one is passed and the
             // pair of account 9001 and object 1 is what gets refused.
             t.config.plano_contas_unificado = t.config.utiliza_credito_presumido = 1;
             t.editor.conta.possui_objeto_custo = 1;
             t.editor.conta.codigo_conta_contabil = 9001;
             t.set("OBJETO_CUSTO_RETENCAO", 1);
         },
         MessageKind::Error,
         "Objeto de Custo Crédito Presumido não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", {}, {}},
        {"5.4 conta de outra empresa",
         [](ValidacaoItem& t) {
             // The returned account keeps its default values, so neither cost check applies and
             // the account number on the row itself is refused.
             t.config.plano_contas_unificado = t.config.utiliza_credito_presumido = 1;
             t.set("CONTA", 987654);
         },
         MessageKind::Error,
         "Conta Contábil Crédito Presumido inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
         "necessário configurá-la no cadastro de Plano de Contas! ",
         {}, {}},
        {"6.1 ICMS interno sem ICMS da operação",
         [](ValidacaoItem& t) {
             // Only one of the two rates is given. They go together: 17 for the destination needs
             // a rate for the operation as well.
             t.config.utiliza_ICMS_ST_antecipado = 1;
             t.set("ICMS_INTERNO_DESTINO", 17);
         },
         MessageKind::Error,
         "Na aba Substituição Tributária Antecipada, se o campo \"ICMS Interno do Destino\" estiver preenchido, o campo "
         "\"ICMS Sobre Operação\" também deverá conter valor ! ",
         {}, {}},
        {"6.2 ICMS interno acima de 100",
         [](ValidacaoItem& t) {
             // Both rates are present, which passes the previous check, and 101 is just over the
             // upper limit of 100.
             t.config.utiliza_ICMS_ST_antecipado = 1;
             t.set("ICMS_INTERNO_DESTINO", 101);
             t.set("ICMS_OPERACAO", 5);
         },
         MessageKind::Error,
         "Os Campos ICMS Interno do Destino e ICMS Sobre Operação da aba Substituição Tributária Antecipada , devem ser "
         "preenchidos com valor entre 1 e 100! ",
         {}, {}},
        {"6.3 título sem os ICMS",
         [](ValidacaoItem& t) {
             // The title flag is what makes the two rates compulsory. With the same configuration
             // and no flag, an item without them is accepted in PassingEdgeCases.
             t.config.utiliza_ICMS_ST_antecipado = 1;
             t.set("GERAR_TITULO_PAGAR_ICMSST_ANT", 1);
         },
         MessageKind::Error,
         "Quando marcar o campo \"Gerar Título a Pagar\" na aba Substituição Tributária Antecipada, é necessário informar "
         "os campos: ICMS Interno do Destino e ICMS Sobre Operação! ",
         {}, {}},
        {"7 título do crédito presumido incompleto",
         [](ValidacaoItem& t) {
             // One of the five required fields is filled, the local company, to show that a partly
             // completed title is refused as well.
             t.config.utiliza_credito_presumido = 1;
             t.set("GERAR_TITULO_PAGAR_RETENCAO", 1);
             t.set("EMPRESA_LOCAL_RETENCAO", 1);
         },
         MessageKind::Error,
         "Quando marcar o campo \"Gerar Título a Pagar\" na aba Crédito Presumido, é necessário informar os campos: "
         "Alíquota Retenção, Empresa Local, Espécie, Fornecedor e Conta Contábil! ",
         {}, {}},
        {"8.1 alíquota interna acima de 100", [](ValidacaoItem& t) { t.set("ALIQUOTA_INTERNA_DEST_DIFAL", 150); },
         MessageKind::Information, "O valor do campo alíquota interna destino deve ser entre 0 e 100!",
         "edtAliquotaInternaDestino", {}},
        {"8.2 redução interna acima de 100",
         [](ValidacaoItem& t) {
             // The valid internal rate of 18 passes the first range check, leaving the reduction
             // of 101 as the only value out of range. The cases without an internal rate show that
             // the limits hold on their own too.
             t.set("ALIQUOTA_INTERNA_DEST_DIFAL", 18);
             t.set("ALIQ_INT_REDUCAO_DEST_DIFAL", 101);
         },
         MessageKind::Information, "O valor do campo alíquota interna redução destino deve ser entre 0 e 100!",
         "edtAliquotaInternaReducaoDestino", {}},
        {"8.3 fundo de pobreza acima de 100",
         [](ValidacaoItem& t) {
             t.set("ALIQUOTA_INTERNA_DEST_DIFAL", 18);
             t.set("ALIQUOTA_FUNDO_POBREZA_DIFAL", 150);
         },
         MessageKind::Information, "O valor do campo alíquota fundo pobreza deve ser entre 0 e 100!",
         "edtAliquotaFundoPobreza", {}},
        {"8.3 fundo de pobreza 150 sem alíquota interna", [](ValidacaoItem& t) { t.set("ALIQUOTA_FUNDO_POBREZA_DIFAL", 150); },
         MessageKind::Information, "O valor do campo alíquota fundo pobreza deve ser entre 0 e 100!",
         "edtAliquotaFundoPobreza", {}},
        {"8.1 alíquota interna negativa", [](ValidacaoItem& t) { t.set("ALIQUOTA_INTERNA_DEST_DIFAL", -5); },
         MessageKind::Information, "O valor do campo alíquota interna destino deve ser entre 0 e 100!",
         "edtAliquotaInternaDestino", {}},
        {"8.2 redução 150 sem alíquota interna", [](ValidacaoItem& t) { t.set("ALIQ_INT_REDUCAO_DEST_DIFAL", 150); },
         MessageKind::Information, "O valor do campo alíquota interna redução destino deve ser entre 0 e 100!",
         "edtAliquotaInternaReducaoDestino", {}},
        {"8.4 alíquota maior que a interna",
         [](ValidacaoItem& t) {
             // 18 is above the internal rate of 17 and is refused. Despite the word \"maior\" in
             // the message, equal rates pass: AValidItem stores 12 with 12.
             t.set("ALIQUOTA", 18);
             t.set("ALIQUOTA_INTERNA_DEST_DIFAL", 17);
         },
         MessageKind::Information, "O valor da Alíquota Interna Destino deve ser maior que o valor da Alíquota!",
         "edtAliquotaInternaDestino", {}},
        {"9 simples nacional sem alíquota", [](ValidacaoItem& t) { t.set("POSSUI_EXCEC_SIMPLES_NACIONAL", 1); },
         MessageKind::Error, "Informar o Alíquota referente a " + kSimples, "edtAliquotaSimplesNacional", {}},
        {"9 simples nacional sem redução",
         [](ValidacaoItem& t) {
             // The Simples Nacional fields are checked in the order rate, reduction, note,
             // retention, presumed credit. This case and the next ones each fill one more of them
             // to reach the following message.
             t.set("POSSUI_EXCEC_SIMPLES_NACIONAL", 1);
             t.set("ALIQUOTA_SIMPLES_NACIONAL", 7);
         },
         MessageKind::Error, "Informar o Redução referente a " + kSimples, "edtReducaoSimplesNacional", {}},
        {"9 simples nacional sem observação",
         [](ValidacaoItem& t) {
             t.set("POSSUI_EXCEC_SIMPLES_NACIONAL", 1);
             t.set("ALIQUOTA_SIMPLES_NACIONAL", 7);
             // Zero counts as a given reduction, so the check moves on to the note; only an absent
             // value is refused.
             t.set("REDUCAO_SIMPLES_NACIONAL", 0);
         },
         MessageKind::Error, "Informar o Observação referente a " + kSimples, "memObsSimplesNacional", {}},
        {"9 simples nacional sem retenção",
         [](ValidacaoItem& t) {
             t.set("POSSUI_EXCEC_SIMPLES_NACIONAL", 1);
             t.set("ALIQUOTA_SIMPLES_NACIONAL", 7);
             t.set("REDUCAO_SIMPLES_NACIONAL", 0);
             t.set("OBSERVACAO_SIMPLES_NACIONAL", "Simples");
             // Has to be cleared explicitly because a new item already carries a retention value.
             // The next case relies on that: it leaves the retention alone and gets as far as the
             // presumed credit.
             t.set("RETENCAO_SIMPLES_NACIONAL", QVariant());
         },
         MessageKind::Error, "Informar a Retenção de Crédito Presumido referente a " + kSimples,
         "edtRetencaoSimplesNacional", {}},
        {"9 simples nacional sem presumido",
         [](ValidacaoItem& t) {
             t.set("POSSUI_EXCEC_SIMPLES_NACIONAL", 1);
             t.set("ALIQUOTA_SIMPLES_NACIONAL", 7);
             t.set("REDUCAO_SIMPLES_NACIONAL", 0);
             t.set("OBSERVACAO_SIMPLES_NACIONAL", "Simples");
             t.set("PRESUMIDO_SIMPLES_NACIONAL", QVariant());
         },
         MessageKind::Error, "Informar o Crédito Presumido referente a " + kSimples, "edtPresumidoSimplesNacional", {}},
        {"10 DAE sem código",
         [](ValidacaoItem& t) {
             // Blanks alone do not count as a DAE code. This is also the one refusal that brings a
             // tab to the front, besides asking for the focus.
             t.set("TIPO_DOCUMENTO_ICMSST_ANTEC", "D");
             t.set("CODIGO_DAE", "   ");
         },
         MessageKind::Error, "Para o Tipo Documento DAE o Código do DAE deve ser Informado! ", "DBEdit_CODIGO_DAE",
         "TabSheet2"},
        {"12.1 monofásica 015 sem valor ad rem",
         [](ValidacaoItem& t) {
             // For 015 the ad rem value is held in ALIQUOTA, so the 17 from the valid row has to
             // be replaced by 0 to provoke the refusal.
             t.situacao("015");
             t.set("ALIQUOTA", 0);
         },
         MessageKind::Error, "Atenção! O campo \"Valor ad rem ICMS\" deve ser informado.", {}, {}},
        {"12.3 monofásica 061 sem ad rem retido", [](ValidacaoItem& t) { t.situacao("061"); }, MessageKind::Error,
         "Atenção! O campo \"Alíquota ad rem ICMS Retido anteriormente\" deve ser informado.", {}, {}},
        {"13 substituição 110 sem alíquota",
         [](ValidacaoItem& t) {
             // Null rather than 0, to stand for a rate that was not filled in.
             t.situacao("110");
             t.set("ALIQUOTA", QVariant());
         },
         MessageKind::Error, "Atenção! O campo \"Aliquota\" deve ser informado.", {}, {}},
        {"13 substituição 070 sem ICMS interno", [](ValidacaoItem& t) { t.situacao("070"); }, MessageKind::Error,
         "Atenção! O campo \"ICMS Interno do Destino\" do grupo \"Parâmetros Substituição Tributária\" da aba "
         "\"Geral\" deve ser informado.",
         {}, {}},
        {"15 regra repetida no grupo", [](ValidacaoItem& t) { t.novo(910); }, MessageKind::Error,
         "Já existe neste grupo um item com Destino DE, Categoria Pedido 1, Natureza Operação 5101 e Situação "
         "Tributária 000! Por favor verifique",
         "DBEdit4", {}},
    };
    return casos;
}

TEST_F(ValidacaoItem, EachRefusingStepShowsItsMessageFocusesItsControlAndWritesNothing)
{
    for (const Recusa& r : recusas()) {
        SCOPED_TRACE(r.caso);
        // Starts from a fresh valid row, so nothing set by the previous case carries over.
        novo(930);
        config = {};
        // Replaces the returned account and the ticked box, and also empties the recorded focus
        // and tab lists. Without this the comparisons below would still see the controls of
        // earlier cases.
        editor = EditorAberto{};
        // Runs after the resets because a case may change the configuration, the editor or the
        // row, and the duplicate-rule case even calls novo again to move to group 910.
        r.prepara(*this);
        const int antes = itens();
        // The message is shown by the validation itself, before it throws Abort. The exception
        // then only stops the post and carries no text to check.
        caixas.expectMessage(r.tipo, r.mensagem);
        EXPECT_THROW(q.post(), db::Abort);
        caixas.verify();
        EXPECT_EQ(q.state(), db::DataSetState::Insert);
        EXPECT_EQ(itens(), antes);
        // Comparing whole lists shows that exactly one control was asked for, or none at all when
        // the case names none.
        EXPECT_EQ(editor.focados, r.foco.isEmpty() ? QStringList() : QStringList{r.foco});
        EXPECT_EQ(editor.abas, r.aba.isEmpty() ? QStringList() : QStringList{r.aba});
        // Drops the refused row, which is still being inserted, before the next case closes and
        // reopens the query.
        q.cancel();
    }
}

TEST_F(ValidacaoItem, AValidItemIsStoredWithWhatTheStepsDerive)
{
    pg->exec("insert into orbex_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) "
             "values (8801, 'DPL', 'Duplicata') on conflict do nothing");
    set("DESTINO", " fe ");
    set("CODIGO_ESPECIE", "DPL");
    set("ALIQUOTA_DESCONTO_ICMS_ISENTO", 3);  // without the ticked box the rate goes
    set("DESCONTA_ICMS_ISENTO", 1);
    set("CODIGO_DAE", "123");                 // kept only for the DAE document
    set("ALIQUOTA", 12);
    set("ALIQUOTA_INTERNA_DEST_DIFAL", 12);   // equal rates pass
    const int antes = itens();
    grava();
    EXPECT_EQ(itens(), antes + 1);
    // Read after saving, when the row has the key under which the queries below find it.
    const std::string chave = q.fieldByName("SEQUENCIAL_ITEM_GRUPO_ICMS").asString().toStdString();
    const auto coluna = [&](const char* c) {
        return valor(std::string("select ") + c + " from orbex_ven.item_grupo_icms where sequencial_item_grupo_icms = " +
                     chave);
    };
    // The typed \" fe \" is stored trimmed and in capitals.
    EXPECT_EQ(coluna("destino"), "FE");
    // The typed code DPL is stored as the key of that title type, 8801, inserted at the start of
    // the test.
    EXPECT_EQ(coluna("especie_retencao"), "8801");
    // The recorder says the discount box is not ticked, so the rate of 3 goes back to 0, and so
    // does the flag that was set to 1 on the row.
    EXPECT_EQ(coluna("aliquota_desconto_icms_isento"), "0");
    EXPECT_EQ(coluna("desconta_icms_isento"), "0");
    EXPECT_EQ(coluna("codigo_dae"), "<null>");
    // The test never sets the group on the row; it comes from the defaults applied in novo.
    EXPECT_EQ(coluna("sequencial_grupo_icms"), "930");
}

TEST_F(ValidacaoItem, PassingEdgeCases)
{
    // An accepted item: `prepara` adjusts the valid row, and the text stored in `coluna` must
    // equal `guardado`, which may differ from what was typed.
    struct Caso {
        const char* caso;
        std::function<void(ValidacaoItem&)> prepara;
        const char* coluna;
        const char* guardado;
    };
    const Caso casos[] = {
        {"015 com percentual destino 0 guarda 0,3333",
         [](ValidacaoItem& t) {
             // The rate of 1.3721 satisfies the ad rem check that refuses 0. The destination
             // percentage of 0 is then replaced, and 0.3333 is what reaches the table.
             t.situacao("015");
             t.set("ALIQUOTA", 1.3721);
             t.set("ALIQUOTA_DESTINO", 0);
         },
         "aliquota_destino", "0.3333"},
        {"ST antecipada zerada sem título passa",
         [](ValidacaoItem& t) { t.config.utiliza_ICMS_ST_antecipado = 1; }, "icms_operacao", "0"},
        {"DIFAL sem alíquota interna nem fundo passa", [](ValidacaoItem& t) { t.set("ALIQUOTA", 25); }, "aliquota", "25"},
        {"categoria desativada depois não barra a alteração de outra coluna",
         [](ValidacaoItem& t) {
             // Drops the new row made by the loop and edits stored item 914 of group 910 instead.
             // The category is switched off before the edit and only the note changes, so the
             // check on inactive categories must let it through.
             t.q.cancel();
             t.q.close();
             t.executa("update orbex_ven.categoria_pedido set ativa = 0 where sequencial_categoria_pedido = 2");
             t.q.paramByName("sequencial_grupo_icms").setAsInteger(910);
             t.q.open();
             ASSERT_TRUE(t.q.locate("SEQUENCIAL_ITEM_GRUPO_ICMS", 914));
             t.q.edit();
             t.set("OBSERVACAO", "Nova observação");
         },
         "observacao", "Nova observação"},
        {"isenta (tributação 2) não guarda alíquota",
         [](ValidacaoItem& t) {
             // Under 040 the typed rate of 7 is not refused but stored as 0.
             t.situacao("040");
             t.set("ALIQUOTA", 7);
         },
         "aliquota", "0"},
        {"sem redução (tipo 0) não guarda redução",
         [](ValidacaoItem& t) {
             // Under 000 the typed reduction of 10 is likewise stored as 0.
             t.situacao("000");
             t.set("REDUCAO", 10);
         },
         "reducao", "0"},
    };
    // Incremented before use, so the cases get 9001, 9002 and so on. They are stored in the same
    // group, and with the same operation code the second would be refused as a repeated rule.
    int natureza = 9000;  // each stored item is a rule of its own
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        novo(930);
        set("CODIGO_NATUREZA_OPERACAO", ++natureza);
        config = {};
        c.prepara(*this);
        // Asserted because the query below needs the key of a saved row; going on after a refusal
        // would only add misleading failures.
        ASSERT_NO_THROW(grava());
        caixas.verify();
        const std::string chave = q.fieldByName("SEQUENCIAL_ITEM_GRUPO_ICMS").asString().toStdString();
        // Cast to text so numbers and strings share one comparison, in the form the database
        // prints them, such as 0.3333.
        EXPECT_EQ(valor(std::string("select ") + c.coluna + "::text from orbex_ven.item_grupo_icms where "
                        "sequencial_item_grupo_icms = " + chave),
                  c.guardado);
    }
}

TEST_F(ValidacaoItem, WithoutAnItemEditorTheSaveIsRefusedCleanly)
{
    // Makes the hook hand a null editor to the validation at the next post.
    semEditor = true;
    const int antes = itens();
    try {
        q.post();
        // Reached only if the post went through; without it a missing exception would let the test
        // continue unnoticed.
        ADD_FAILURE() << "posted without an item editor";
    } catch (const db::Error& e) {
        // This refusal carries its text in the exception, unlike the others, which show a box and
        // throw Abort.
        EXPECT_EQ(QString::fromUtf8(e.what()), "O item do grupo de ICMS só pode ser gravado pelo editor de itens.");
    }
    EXPECT_EQ(q.state(), db::DataSetState::Insert);
    EXPECT_EQ(itens(), antes);
}

TEST_F(ValidacaoItem, MissingConfigurationReadsAsZero)
{
    // With no configuration row at all, the settings must read as 0 instead of failing.
    pg->exec("delete from orbex.config_orbex");
    ConfiguracaoGrupoIcms c = grupo_icms::LeConfiguracaoGrupoIcms();
    EXPECT_EQ(c.plano_contas_unificado, 0);
    EXPECT_EQ(c.utiliza_credito_presumido, 0);
    EXPECT_EQ(c.utiliza_ICMS_ST_antecipado, 0);
    EXPECT_EQ(grupo_icms::ConfiguracaoInteira("utiliza_fundersul"), 0);
    // Now the row exists, with one setting at 1 and one null. The 1 has to be read as it is, which
    // shows that the zeros above were not a fixed answer, while the null still reads as 0.
    pg->exec("insert into orbex.config_orbex (id, utiliza_credito_presumido, utiliza_fundersul) values (1, 1, NULL)");
    EXPECT_EQ(grupo_icms::LeConfiguracaoGrupoIcms().utiliza_credito_presumido, 1);
    EXPECT_EQ(grupo_icms::ConfiguracaoInteira("utiliza_fundersul"), 0);
    // A column name that the table does not have also gives 0 rather than an error.
    EXPECT_EQ(grupo_icms::ConfiguracaoInteira("coluna_que_nao_existe"), 0);
}

}  // namespace
