/*
 * Validates and completes an ICMS group item row just before it is posted.
 * Q_Item_Grupo_IcmsBeforePost wraps the row and its editor in an Item and runs the checks in a
 * fixed order; a check that passes returns, and one that refuses throws db::Abort, so the later
 * ones do not run. Some checks also write to the row: they fill in the species key, clear values
 * that no longer apply or trim the destination. The order therefore matters, and the uniqueness
 * check comes last to compare the values as corrected. Checks of optional areas first look at
 * their flag in ConfiguracaoGrupoIcms.
 */
#include "ValidacaoItemGrupoIcms.h"

#include "ChaveItemGrupoIcms.h"
#include "ItemGrupoIcmsRegistro.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/Dialogs.h"

#include <functional>

namespace orbex::grupo_icms {
namespace {

// Carries no message, so a caller with something to tell shows it first. Being noreturn, it lets
// the checks go on after a refusal branch without a return.
[[noreturn]] void recusa() { throw db::Abort(); }

// The item row being posted, read by column name.
class Item {
public:
    // Keeps references only, so an Item must not outlive the query and the editor; it is built on
    // the stack for a single post.
    Item(db::Query& q, EditorDoItem& editor) : q_(q), editor_(editor) {}
    db::Field& campo(const char* nome) { return q_.fieldByName(QString::fromLatin1(nome)); }
    // Null and empty text are both empty, but a stored 0 is not. Columns where 0 also means "not
    // informed" are tested with vazioOuZero.
    bool vazio(const char* nome) { return campo(nome).isNull() || campo(nome).asString().isEmpty(); }
    bool vazioOuZero(const char* nome) { return vazio(nome) || campo(nome).asFloat() == 0; }
    // An empty numeric column counts as 0.
    double numero(const char* nome) { return campo(nome).isNull() ? 0 : campo(nome).asFloat(); }
    QString texto(const char* nome) { return campo(nome).asString(); }
    bool inserindo() const { return q_.state() == db::DataSetState::Insert; }
    db::Query& query() { return q_; }
    EditorDoItem& editor() { return editor_; }

    // A control the editor cannot focus is skipped, so the refusal goes ahead without moving the
    // focus.
    void foca(const char* controle)
    {
        const QString nome = QString::fromLatin1(controle);
        if (editor_.podeFocar(nome)) editor_.foca(nome);
    }
    // Shows the refusal, focuses the control (when given) and abandons the post.
    [[noreturn]] void erro(const QString& mensagem, const char* controle = nullptr)
    {
        ui::showError(mensagem);
        if (controle) foca(controle);
        recusa();
    }
    // Refuses just as erro does, but with an information dialog and with a control that must be
    // given.
    [[noreturn]] void informacao(const QString& mensagem, const char* controle)
    {
        ui::showInformation(mensagem);
        foca(controle);
        recusa();
    }

private:
    db::Query& q_;
    EditorDoItem& editor_;
};

// The query comes back closed: the caller binds the parameters and then opens it. The unique_ptr
// frees it on each way out, including the db::Abort thrown by erro.
std::unique_ptr<db::Query> consulta(const QStringList& sql)
{
    auto q = std::make_unique<db::Query>();
    q->setSql(sql);
    return q;
}

// Step 1: a category chosen or changed must exist and be active.
void checaCategoria(Item& r)
{
    db::Field& categoria = r.campo("SEQUENCIAL_CATEGORIA_PEDIDO");
    // Null on one side only is a change, and so are two different numbers: null to 5 and 5 to 7
    // count, 5 to 5 does not. An existing row with an untouched category skips the check, so it
    // can still be saved after its category was deactivated.
    const bool mudou = db::isNull(categoria.value()) != db::isNull(categoria.oldValue()) ||
                       (!categoria.isNull() && categoria.asFloat() != categoria.oldValue().toDouble());
    if (!r.inserindo() && !mudou) return;
    // An empty category on a new row, or one just cleared, reaches this test as 0.
    if (host::CategoriaPedidoAtiva(r.numero("SEQUENCIAL_CATEGORIA_PEDIDO"))) return;
    r.foca("DBEdit1");
    recusa();
}

// Step 3: the typed species code gives the retention's species key.
void checaEspecie(Item& r)
{
    // The code is optional at this step; checaTituloCreditoPresumido demands it when the payable
    // is marked.
    if (r.vazio("CODIGO_ESPECIE")) return;
    auto q = consulta({QStringLiteral(
        "select sequencial_especie_titulo from orbex_fin.especie_titulo where Codigo_especie = :codigo_especie")});
    q->paramByName(QStringLiteral("codigo_especie")).setAsString(r.texto("CODIGO_ESPECIE"));
    q->open();
    if (q->isEmpty()) r.erro(QStringLiteral("Espécie não cadastrada."));
    // erro does not return, so this line is reached only with a row found.
    r.campo("ESPECIE_RETENCAO").setValue(q->field(0).value());
}

// Step 4: the discount of exempt ICMS needs its rate; without the box the rate goes.
void checaDescontoIsento(Item& r)
{
    // The box is read from the editor, while the rate is read from the row.
    if (r.editor().descontaIcmsIsentoMarcado()) {
        if (r.numero("ALIQUOTA_DESCONTO_ICMS_ISENTO") == 0)
            r.erro(QStringLiteral("É necessário informar a Aliquota de Desconto do Icms Isento na Aba Geral! "));
        return;
    }
    // With the box cleared, a rate of 5 becomes 0 and the flag column goes to 0 with it. A rate
    // that is already 0 writes nothing.
    if (r.numero("ALIQUOTA_DESCONTO_ICMS_ISENTO") > 0) {
        r.campo("ALIQUOTA_DESCONTO_ICMS_ISENTO").setValue(0);
        r.campo("DESCONTA_ICMS_ISENTO").setValue(0);
    }
}

// Step 5: the presumed-credit account of the unified chart and its cost object.
void checaContaCreditoPresumido(Item& r, const ConfiguracaoGrupoIcms& config)
{
    if (config.plano_contas_unificado != 1 || config.utiliza_credito_presumido != 1) return;
    // The editor resolves the account and tells which rules it carries: one flag makes the cost
    // object mandatory, the other requires the object to be active and linked to this account.
    const ContaContabilItem conta = r.editor().verifica_conta_contabil(r.campo("CONTA").value());
    if (conta.possui_centro_custo == 1 && r.vazio("OBJETO_CUSTO_RETENCAO"))
        r.erro(QStringLiteral("É necessário informar o Objeto de Custo na Aba Crédito Presumido! "));
    if (conta.possui_objeto_custo >= 1) {
        auto q = consulta({QStringLiteral(
            "SELECT /*PRG# 4049*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO \"Descrição\" FROM "
            "ORBEX_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND EXISTS (SELECT 1 FROM orbex_fis.conta_contabil_objeto_custo "
            "co WHERE co.codigo_objeto_custo = o.codigo_objeto_custo AND co.codigo_conta_contabil = "
            ":codigo_conta_contabil) AND O.codigo_objeto_custo = :codigo_objeto_custo")});
        q->paramByName(QStringLiteral("codigo_conta_contabil")).setAsFloat(conta.codigo_conta_contabil.toDouble());
        db::Param& objeto = q->paramByName(QStringLiteral("codigo_objeto_custo"));
        objeto.setAsFloat(0);
        // An empty cost object is bound as null, which equals nothing in SQL, so the query finds
        // no row and the post is refused.
        objeto.setValue(r.campo("OBJETO_CUSTO_RETENCAO").value());
        q->open();
        if (q->isEmpty())
            r.erro(QStringLiteral("Objeto de Custo Crédito Presumido não permitido para esta Conta Contábil! Verificar "
                                  "Tabela de Rateio! "));
    }
    // The account itself is optional here, so only a filled one goes through the next query.
    if (r.vazio("CONTA")) return;
    // The account must be active, visible to the financial module and have POSSUI_FILHOS equal to
    // 0. It must also belong to the current company or to one that FILIAL ties to it.
    auto q = consulta({QStringLiteral(
        "SELECT /*PRG# 4049*/ CC.CONTA FROM ORBEX_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA = 1 AND CC.VISIVEL_FINANCEIRO = 1 "
        "AND ((CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) OR ( CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM "
        "ORBEX_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))) AND "
        "ORBEX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND CC.CONTA = :CONTA")});
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(host::EmpresaAtual());
    q->paramByName(QStringLiteral("CONTA")).setAsFloat(r.numero("CONTA"));
    q->open();
    if (q->isEmpty())
        r.erro(QStringLiteral("Conta Contábil Crédito Presumido inválida, não pertencente á empresa ou não visível no "
                              "Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "));
}

// Step 6: the anticipated tax substitution rates.
void checaStAntecipada(Item& r, const ConfiguracaoGrupoIcms& config)
{
    if (config.utiliza_ICMS_ST_antecipado != 1) return;
    // Empty rates count as 0. An internal rate of 18 with an operation rate of 0 is refused by the
    // first test, while 18 with 12 passes all three. Both at 0 pass as long as no payable is
    // marked.
    const double interno = r.numero("ICMS_INTERNO_DESTINO"), operacao = r.numero("ICMS_OPERACAO");
    if (interno > 0 && operacao == 0)
        r.erro(QStringLiteral("Na aba Substituição Tributária Antecipada, se o campo \"ICMS Interno do Destino\" estiver "
                              "preenchido, o campo \"ICMS Sobre Operação\" também deverá conter valor ! "));
    if (interno < 0 || interno > 100 || operacao < 0 || operacao > 100)
        r.erro(QStringLiteral("Os Campos ICMS Interno do Destino e ICMS Sobre Operação da aba Substituição Tributária "
                              "Antecipada , devem ser preenchidos com valor entre 1 e 100! "));
    // The range test has already run, so 0 is the only value left to refuse for a marked payable.
    if (r.numero("GERAR_TITULO_PAGAR_ICMSST_ANT") == 1 && (interno == 0 || operacao == 0))
        r.erro(QStringLiteral("Quando marcar o campo \"Gerar Título a Pagar\" na aba Substituição Tributária Antecipada, é "
                              "necessário informar os campos: ICMS Interno do Destino e ICMS Sobre Operação! "));
}

// Step 7: the presumed-credit payable needs its company, species, supplier, account and rate.
void checaTituloCreditoPresumido(Item& r, const ConfiguracaoGrupoIcms& config)
{
    if (config.utiliza_credito_presumido != 1 || r.numero("GERAR_TITULO_PAGAR_RETENCAO") != 1) return;
    // A rate of 0 counts as missing, while the other four columns fail only when empty. A species
    // code that gets this far was already found by checaEspecie.
    const bool completo = !r.vazio("EMPRESA_LOCAL_RETENCAO") && !r.vazio("CODIGO_ESPECIE") &&
                          !r.vazio("FORNECEDOR_RETENCAO") && !r.vazio("CONTA") && !r.vazioOuZero("ALIQUOTA_RETENCAO");
    if (!completo)
        r.erro(QStringLiteral("Quando marcar o campo \"Gerar Título a Pagar\" na aba Crédito Presumido, é necessário "
                              "informar os campos: Alíquota Retenção, Empresa Local, Espécie, Fornecedor e Conta "
                              "Contábil! "));
}

// The Fundersul payable needs its company, species, supplier and account; the first empty
// one takes the focus on the tab.
void checaTituloFundersul(Item& r, const ConfiguracaoGrupoIcms& config)
{
    if (config.utiliza_fundersul != 1 || r.numero("GERAR_TITULO_PAGAR_FUNDERSUL") != 1) return;
    // Each column is paired with its control, and the order of the pairs decides which empty field
    // gets the focus when several are missing.
    const std::pair<const char*, const char*> exigidos[] = {{"EMPRESA_LOCAL_FUNDERSUL", "DBE_EmpresaLocal"},
                                                            {"ESPECIE_FUNDERSUL", "DBE_Especie"},
                                                            {"FORNECEDOR_FUNDERSUL", "DBE_Fornecedor"},
                                                            {"CONTA_CONTABIL_FUNDERSUL", "DBE_ContaContabil"}};
    for (const auto& [coluna, controle] : exigidos) {
        if (!r.vazio(coluna)) continue;
        ui::showError(QStringLiteral("Quando marcar o campo \"Gerar Titulo Pagar\" na aba Fundersul, é necessário "
                                     "informar os campos: Empresa Local, Espécie, Fornecedor e Conta Contábil! "));
        // The tab is brought forward before the focus is tried, because foca gives up on a control
        // the editor reports as not focusable.
        r.editor().mostraAba(QStringLiteral("TBS_Fundersul"));
        r.foca(controle);
        recusa();
    }
}

// Step 8: the DIFAL rates. Each of the three is kept within 0 to 100 whenever any of them
// is set (a negative internal rate included); the rates are compared only with a positive
// internal rate.
void checaDifal(Item& r)
{
    const double interna = r.numero("ALIQUOTA_INTERNA_DEST_DIFAL");
    if (interna == 0 && r.numero("ALIQ_INT_REDUCAO_DEST_DIFAL") == 0 && r.numero("ALIQUOTA_FUNDO_POBREZA_DIFAL") == 0)
        return;
    // Both limits are accepted, so 0 and 100 pass. An empty column reads as 0 and passes as well.
    const auto foraDaFaixa = [&r](const char* coluna) {
        const double v = r.numero(coluna);
        return v < 0 || v > 100;
    };
    if (foraDaFaixa("ALIQUOTA_INTERNA_DEST_DIFAL"))
        r.informacao(QStringLiteral("O valor do campo alíquota interna destino deve ser entre 0 e 100!"),
                     "edtAliquotaInternaDestino");
    if (foraDaFaixa("ALIQ_INT_REDUCAO_DEST_DIFAL"))
        r.informacao(QStringLiteral("O valor do campo alíquota interna redução destino deve ser entre 0 e 100!"),
                     "edtAliquotaInternaReducaoDestino");
    if (foraDaFaixa("ALIQUOTA_FUNDO_POBREZA_DIFAL"))
        r.informacao(QStringLiteral("O valor do campo alíquota fundo pobreza deve ser entre 0 e 100!"),
                     "edtAliquotaFundoPobreza");
    // A negative internal rate was refused above, so only 0 leaves here: another DIFAL rate is
    // set, but there is no internal rate to compare.
    if (interna <= 0) return;
    const double aliquota = r.numero("ALIQUOTA");
    // Both rates are compared after their percentage reductions. ALIQUOTA 18 with REDUCAO 50 gives
    // 18 - 9 = 9, and an internal rate of 20 reduced by 10 gives 20 - 2 = 18, so the row passes.
    // ALIQUOTA 12 without reduction against 20 reduced by 50 gives 12 over 10 and is refused.
    // Equal results pass.
    const double efetiva = aliquota - r.numero("REDUCAO") / 100 * aliquota;
    const double interno = interna - r.numero("ALIQ_INT_REDUCAO_DEST_DIFAL") / 100 * interna;
    if (efetiva > interno)
        r.informacao(QStringLiteral("O valor da Alíquota Interna Destino deve ser maior que o valor da Alíquota!"),
                     "edtAliquotaInternaDestino");
}

// Step 9: the Simples Nacional exception's fields.
void checaSimplesNacional(Item& r)
{
    if (r.numero("POSSUI_EXCEC_SIMPLES_NACIONAL") != 1) return;
    struct Exigido {
        const char* coluna;
        const char* mensagem;
        const char* controle;
    };
    // The order of the table is the order of the refusals: the first empty column gives the
    // message and takes the focus.
    static const Exigido exigidos[] = {
        {"ALIQUOTA_SIMPLES_NACIONAL", "Informar o Alíquota referente a Aba Simples Nacional ! ", "edtAliquotaSimplesNacional"},
        {"REDUCAO_SIMPLES_NACIONAL", "Informar o Redução referente a Aba Simples Nacional ! ", "edtReducaoSimplesNacional"},
        {"OBSERVACAO_SIMPLES_NACIONAL", "Informar o Observação referente a Aba Simples Nacional ! ", "memObsSimplesNacional"},
        {"RETENCAO_SIMPLES_NACIONAL", "Informar a Retenção de Crédito Presumido referente a Aba Simples Nacional ! ",
         "edtRetencaoSimplesNacional"},
        {"PRESUMIDO_SIMPLES_NACIONAL", "Informar o Crédito Presumido referente a Aba Simples Nacional ! ",
         "edtPresumidoSimplesNacional"},
    };
    // Only emptiness is refused, so a typed 0 is accepted in these columns. The messages hold
    // accented letters, hence fromUtf8, while the plain column and control names go through
    // fromLatin1.
    for (const Exigido& e : exigidos)
        if (r.vazio(e.coluna)) r.erro(QString::fromUtf8(e.mensagem), e.controle);
}

// Step 10: the DAE code belongs to the DAE document only.
void checaCodigoDae(Item& r)
{
    // Trimmed first, so a code made only of blanks counts as missing.
    const bool semTexto = r.texto("CODIGO_DAE").trimmed().isEmpty();
    if (r.texto("TIPO_DOCUMENTO_ICMSST_ANTEC") != QLatin1String("D")) {
        // For other document types a filled code is removed without a message and the checks go
        // on.
        if (!semTexto) r.campo("CODIGO_DAE").clear();
        return;
    }
    if (!semTexto) return;
    ui::showError(QStringLiteral("Para o Tipo Documento DAE o Código do DAE deve ser Informado! "));
    r.editor().mostraAba(QStringLiteral("TabSheet2"));
    r.foca("DBEdit_CODIGO_DAE");
    recusa();
}

// Step 11.
void aparaDestino(Item& r)
{
    // A destination that is already trimmed is not assigned again. The step must stay ahead of
    // checaRegraUnica, so that "SP " enters the duplicate search as "SP".
    const QString destino = r.texto("DESTINO");
    if (destino.trimmed() != destino) r.campo("DESTINO").setAsString(destino.trimmed());
}

// Step 12: single-phase codes carry an ad rem value.
void checaMonofasica(Item& r)
{
    // The codes are compared as exact three-character text, so the leading zeros count.
    const QString cst = r.texto("CODIGO_SITUACAO_TRIBUTARIA");
    if ((cst == QLatin1String("002") || cst == QLatin1String("015") || cst == QLatin1String("053")) &&
        r.vazioOuZero("ALIQUOTA"))
        r.erro(QStringLiteral("Atenção! O campo \"Valor ad rem ICMS\" deve ser informado."));
    // This value is filled in, not refused: 0.3333 replaces only an empty or zero
    // ALIQUOTA_DESTINO, and a figure the user typed is kept.
    if (cst == QLatin1String("015") && r.vazioOuZero("ALIQUOTA_DESTINO")) r.campo("ALIQUOTA_DESTINO").setValue(0.3333);
    if (cst == QLatin1String("061") && r.vazioOuZero("ADREMICMSRET"))
        r.erro(QStringLiteral("Atenção! O campo \"Alíquota ad rem ICMS Retido anteriormente\" deve ser informado."));
}

// Step 13: tax substitution codes need the rate and the destination's internal rate.
void checaSubstituicao(Item& r)
{
    const QString cst = r.texto("CODIGO_SITUACAO_TRIBUTARIA");
    if (cst != QLatin1String("070") && cst != QLatin1String("170") && cst != QLatin1String("010") &&
        cst != QLatin1String("110"))
        return;
    // A rate of 0 is as bad as an empty one for these four codes. The rate is asked for first, so
    // a row lacking both shows this message alone.
    if (r.vazioOuZero("ALIQUOTA")) r.erro(QStringLiteral("Atenção! O campo \"Aliquota\" deve ser informado."));
    if (r.vazioOuZero("ICMS_INTERNO"))
        r.erro(QStringLiteral("Atenção! O campo \"ICMS Interno do Destino\" do grupo \"Parâmetros Substituição "
                              "Tributária\" da aba \"Geral\" deve ser informado."));
}

// Step 14: what the tax situation forces. Taxation type 2 has no rate; reduction type 0
// has no reduction. The editor locks both edits; a value set some other way is not stored.
void aplicaValoresForcados(Item& r)
{
    if (r.vazio("CODIGO_SITUACAO_TRIBUTARIA")) return;
    auto q = consulta({QStringLiteral("select codigo_tipo_tributacao, codigo_tipo_reducao from "
                                      "orbex_fis.situacao_tributaria where codigo_situacao_tributaria = :cst")});
    q->paramByName(QStringLiteral("cst")).setAsString(r.texto("CODIGO_SITUACAO_TRIBUTARIA"));
    q->open();
    // A situation not found in the table forces nothing, and the row keeps its values.
    if (q->isEmpty()) return;
    const db::Field& tributacao = q->fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"));
    const db::Field& reducao = q->fieldByName(QStringLiteral("CODIGO_TIPO_REDUCAO"));
    // The null tests come first so that a missing type is not taken for a number; for the
    // reduction, a missing type read as 0 would wipe REDUCAO. A column that already holds 0 is not
    // written again.
    if (!tributacao.isNull() && tributacao.asFloat() == 2 && r.numero("ALIQUOTA") != 0)
        r.campo("ALIQUOTA").setValue(0);
    if (!reducao.isNull() && reducao.asFloat() == 0 && r.numero("REDUCAO") != 0) r.campo("REDUCAO").setValue(0);
}

// Step 15: one rule per destination, category, nature of operation and tax situation.
void checaRegraUnica(Item& r)
{
    const auto valor = [&r](const char* coluna) { return r.campo(coluna).value(); };
    // The values are passed by position, so their order must follow the key's members. The item's
    // own sequence goes along with the group's and the four columns of the rule.
    if (!ExisteItemComMesmaChave({valor("SEQUENCIAL_GRUPO_ICMS"), valor("SEQUENCIAL_ITEM_GRUPO_ICMS"), valor("DESTINO"),
                                  valor("SEQUENCIAL_CATEGORIA_PEDIDO"), valor("CODIGO_NATUREZA_OPERACAO"),
                                  valor("CODIGO_SITUACAO_TRIBUTARIA")}))
        return;
    r.erro(QStringLiteral("Já existe neste grupo um item com Destino %1, Categoria Pedido %2, Natureza Operação %3 e "
                          "Situação Tributária %4! Por favor verifique")
               .arg(r.texto("DESTINO"), r.texto("SEQUENCIAL_CATEGORIA_PEDIDO"), r.texto("CODIGO_NATUREZA_OPERACAO"),
                    r.texto("CODIGO_SITUACAO_TRIBUTARIA")),
           "DBEdit4");
}

}  // namespace

// Holds the control names that the checks in this file focus. A check that starts focusing another
// control needs its name added here as well.
QStringList ControlesDaValidacao()
{
    return {QStringLiteral("DBEdit1"), QStringLiteral("DBEdit3"), QStringLiteral("DBEdit4"),
            QStringLiteral("DBEdit_CODIGO_DAE"), QStringLiteral("edtAliquotaInternaDestino"),
            QStringLiteral("edtAliquotaInternaReducaoDestino"), QStringLiteral("edtAliquotaFundoPobreza"),
            QStringLiteral("edtAliquotaSimplesNacional"), QStringLiteral("edtReducaoSimplesNacional"),
            QStringLiteral("memObsSimplesNacional"), QStringLiteral("edtRetencaoSimplesNacional"),
            QStringLiteral("edtPresumidoSimplesNacional"), QStringLiteral("DBE_EmpresaLocal"),
            QStringLiteral("DBE_Especie"), QStringLiteral("DBE_Fornecedor"), QStringLiteral("DBE_ContaContabil")};
}

// The checks compare these flags with 1, so a setting with some other value leaves its area
// unchecked.
ConfiguracaoGrupoIcms LeConfiguracaoGrupoIcms()
{
    ConfiguracaoGrupoIcms c;
    c.plano_contas_unificado = ConfiguracaoInteira(QStringLiteral("plano_contas_unificado"));
    c.utiliza_credito_presumido = ConfiguracaoInteira(QStringLiteral("utiliza_credito_presumido"));
    c.utiliza_ICMS_ST_antecipado = ConfiguracaoInteira(QStringLiteral("UTILIZA_ICMS_ST_ANTECIPADO"));
    c.utiliza_fundersul = ConfiguracaoInteira(QStringLiteral("utiliza_fundersul"));
    return c;
}

// Step 2 of the sequence. It tests the description of the tax situation, not the code, so a row
// with a code but no description is refused too. The editor may be null here: the message and the
// refusal then come without a focus change.
void verificarRed(db::Query& item, EditorDoItem* editor)
{
    const db::Field& descricao = item.fieldByName(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"));
    if (!descricao.asString().isEmpty()) return;
    if (editor && editor->podeFocar(QStringLiteral("DBEdit3"))) editor->foca(QStringLiteral("DBEdit3"));
    ui::showError(QStringLiteral("É necessário informar a Situação Tributária do ICMS"));
    recusa();
}

void Q_Item_Grupo_IcmsBeforePost(db::Query& item, const ConfiguracaoGrupoIcms& config, EditorDoItem* editor)
{
    // The checks read and focus the item editor's controls: an item is saved through it.
    if (!editor) throw db::Error(QStringLiteral("O item do grupo de ICMS só pode ser gravado pelo editor de itens."));
    Item r(item, *editor);
    // Nothing here restores what a step wrote when a later one refuses: a DAE code cleared in step
    // 10 stays cleared in the row if step 15 finds a duplicate. A new check that writes to the row
    // belongs ahead of the checks that read the same column.
    checaCategoria(r);
    verificarRed(item, editor);
    checaEspecie(r);
    checaDescontoIsento(r);
    checaContaCreditoPresumido(r, config);
    checaStAntecipada(r, config);
    checaTituloCreditoPresumido(r, config);
    checaTituloFundersul(r, config);
    checaDifal(r);
    checaSimplesNacional(r);
    checaCodigoDae(r);
    aparaDestino(r);
    checaMonofasica(r);
    checaSubstituicao(r);
    // Runs after the checks that demand a rate, and may set ALIQUOTA and REDUCAO to 0. Neither
    // column is part of the key compared in the last step.
    aplicaValoresForcados(r);
    checaRegraUnica(r);
}

}  // namespace orbex::grupo_icms
