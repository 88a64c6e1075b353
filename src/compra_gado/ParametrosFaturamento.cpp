/*
 * Holds the billing rules of the purchase parameters: the grid of operation natures per entry
 * category, the list of users allowed an additional freight value, and the reimbursement fields.
 * The grid definition carries verificaNatureza, which stops a row by throwing db::Abort. Functions
 * starting with Sai check one code of the record: they look it up, write its description and
 * related keys back and return true, or show a message and return false. An empty or unknown code
 * clears the description. SaiEspecieCobranca and BancoContaHabilitados share one rule: bank and
 * account belong to collection type CO.
 */
#include "ParametrosFaturamento.h"
#include "ParametrosDataset.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/Dialogs.h"

#include <memory>

namespace orbex::compra_gado {

const QString SQL_NaturezaOperacao = QStringLiteral(
    "SELECT /*PRG #6102*/ PNO.ID_PARAMETROS_NAT_OPERACAO, PNO.CODIGO_EMPRESA, PNO.SEQUENCIAL_CATEGORIA_ENTRADA, "
    "CNE.DESCRICAO DESCRICAO_CATEGORIA, PNO.NATUREZA_DENTRO_ESTADO, PNO.NATUREZA_FORA_ESTADO, PNO.GERA_FINANCEIRO "
    "FROM ORBEX_PEC.PARAMETROS_NATUREZA_OPERACAO PNO, ORBEX_MAT.CATEGORIA_NOTA_ENTRADA CNE "
    "WHERE PNO.SEQUENCIAL_CATEGORIA_ENTRADA = CNE.SEQUENCIAL_CATEGORIA_ENTRADA AND PNO.CODIGO_EMPRESA = :CODIGO_EMPRESA");

// Selects a constant because only the presence of a row matters to verificaNatureza.
const QString SQL_NaturezaCategoriaRepetida = QStringLiteral(
    " select 1 reg from orbex_pec.parametros_natureza_operacao p where p.sequencial_categoria_entrada = "
    ":sequencial_categoria_entrada and p.codigo_empresa = :codigo_empresa ");

// The parameter is named after the in-state column, but ValidarNaturezaOperacao binds it for the
// out-of-state code as well.
const QString SQL_NomeNaturezaOperacao = QStringLiteral(
    " SELECT NOP.NOME FROM ORBEX_MAT.NATUREZA_OPERACAO NOP WHERE NOP.CODIGO_NATUREZA_OPERACAO = :NATUREZA_DENTRO_ESTADO");

// NVL turns a null permission into 0, so employees for whom it was not set are left out.
const QString SQL_UsuarioValorAdicionalFrete = QStringLiteral(
    "SELECT F.USERNAME FROM ORBEX_RH.FUNCIONARIO F WHERE NVL(F.PERMITE_VALOR_ADICIONAL_FRETE, 0) = 1 "
    "ORDER BY F.USERNAME ASC");

const QString SQL_PesquisaUsuarioValorAdicionalFrete = QStringLiteral(
    "SELECT f.USERNAME \"Usuário\", f.NOME \"Nome\" FROM ORBEX_rh.V_FUNCIONARIO_ATIVO f, ORBEX_ven.v_entidade e "
    "WHERE username IS NOT NULL AND situacao = 'A' AND f.id_entidade = e.id_entidade ");

namespace {

const QString kEmpresaLocal = QStringLiteral(
    " select RAZAO_SOCIAL, CODIGO_EMPRESA from ORBEX_FIS.EMPRESA where CODIGO_EMPRESA = :CODIGO_EMPRESA ");
const QString kEspecieTitulo = QStringLiteral(
    " select DESCRICAO, CODIGO_ESPECIE, SEQUENCIAL_ESPECIE_TITULO from ORBEX_FIN.ESPECIE_TITULO "
    "where CODIGO_ESPECIE = :CODIGO_ESPECIE ");
// Finds an account of the record's company or of a company it is a branch of: if 5 is a branch of
// 1, accounts of both 5 and 1 match. The join with EMPENHO also requires the account to exist
// there. ATIVA and POSSUI_FILHO are returned rather than filtered, so that
// SaiContaContabilRessarcimento can give each refusal its own message.
const QString kContaContabil = QStringLiteral(
    " select CC.DESCRICAO, CC.CONTA, CC.CODIGO_CONTA_CONTABIL, CC.ATIVA, "
    "ORBEX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) POSSUI_FILHO "
    "from ORBEX_FIS.CONTA_CONTABIL CC, ORBEX_GER.EMPENHO EMP "
    "where EMP.CODIGO_EMPENHO = CC.CONTA "
    "and (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA or CC.CODIGO_EMPRESA in "
    "(select F.CODIGO_EMPRESA from ORBEX_FIS.FILIAL F where F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)) "
    "and CC.CONTA = :CONTA");
const QString kEspecieCobranca = QStringLiteral(
    " select ID_ESPECIE_COBRANCA, DESCRICAO, TIPO from ORBEX_FIN.ESPECIE_COBRANCA "
    "where ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA ");
// The account is the one named in the bank's own row. The outer join still returns a bank without
// one, with null account columns, so it is not mistaken for an unknown bank.
const QString kBanco = QStringLiteral(
    " SELECT B.CODIGO_BANCO, B.NOME, CC.NOME DESCRICAO_CONTA, CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA "
    "FROM ORBEX_FIN.BANCO B, ORBEX_FIN.CONTA_CORRENTE CC "
    "WHERE CC.SEQUENCIAL_CONTA_CORRENTE(+) = B.SEQUENCIAL_CONTA_CORRENTE AND B.CODIGO_BANCO = :CODIGO_BANCO ");
// Account numbers repeat across banks: once the record names a bank, only its accounts count.
const QString kContaCorrente = QStringLiteral(
    " select NUMERO_CONTA, NOME DESCRICAO, SEQUENCIAL_CONTA_CORRENTE from ORBEX_FIN.CONTA_CORRENTE "
    "where NUMERO_CONTA = :NUMERO_CONTA and (NVL(:CODIGO_BANCO,0) = 0 or CODIGO_BANCO = :CODIGO_BANCO) "
    "order by SEQUENCIAL_CONTA_CORRENTE");
const QString kMoeda = QStringLiteral(
    " select CODIGO_INDICE, DESCRICAO from ORBEX_FIN.INDICE where CODIGO_INDICE = :CODIGO_INDICE ");

void limpa(db::Query& registro, std::initializer_list<const char*> nomes)
{
    for (const char* nome : nomes) campo(registro, nome).clear();
}

// One row of `sql` with its parameters bound from the record's columns of the same name.
// The parameter `nome` takes the record's column of that name with its type: an empty code
// is a numeric Null, so "NVL(:X, 0)" and "= :X" see one type.
void ligaCampo(db::Query& q, db::Query& registro, const char* nome)
{
    const db::Field& f = campo(registro, nome);
    db::Param& p = q.paramByName(QString::fromLatin1(nome));
    p.setDataType(f.dataType());
    p.setValue(f.value());
}

// Returns the query already open and owned by the caller. Each name serves both as parameter and
// as record column, so this fits only lookups where the two are equal; those that differ, such as
// CODIGO_EMPRESA against CODIGO_EMPRESA_LOCAL, bind their parameters by hand.
std::unique_ptr<db::Query> le(db::Query& registro, const QString& sql, std::initializer_list<const char*> parametros)
{
    auto q = std::make_unique<db::Query>();
    q->setSql(sql);
    for (const char* nome : parametros) ligaCampo(*q, registro, nome);
    q->open();
    return q;
}

// The result is false in both cases, so a check can show its message and refuse in one return
// statement. erro picks an error box, otherwise a warning box.
bool recusa(const QString& mensagem, bool erro = true)
{
    erro ? ui::showError(mensagem) : ui::showWarning(mensagem);
    return false;
}

bool incompleta(db::Query& linha)
{
    return campo(linha, "SEQUENCIAL_CATEGORIA_ENTRADA").isNull() || campo(linha, "NATUREZA_DENTRO_ESTADO").isNull() ||
           campo(linha, "NATUREZA_FORA_ESTADO").isNull();
}

// Checks a grid row against the database and the parameter record, in this order: required
// columns, repeated category, categories the record itself already uses, and the two CFOP codes.
// The first failure throws db::Abort, so later checks can rely on the earlier ones, for instance
// on a category that is not null.
void verificaNatureza(db::Query& registro, GradeEmpresa& grade)
{
    db::Query& linha = grade.query();
    // This abort shows no message; GravaNaturezaOperacao tests the same condition beforehand and
    // explains it to the user.
    if (incompleta(linha)) throw db::Abort();
    // Limited to rows being inserted, because the query does not exclude the row itself: a stored
    // row under edit would find its own category and be refused.
    if (linha.state() == db::DataSetState::Insert) {
        db::Query repetida;
        repetida.setSql(SQL_NaturezaCategoriaRepetida);
        repetida.paramByName(QStringLiteral("sequencial_categoria_entrada"))
            .setValue(campo(linha, "SEQUENCIAL_CATEGORIA_ENTRADA").value());
        repetida.paramByName(QStringLiteral("codigo_empresa")).setValue(campo(linha, "CODIGO_EMPRESA").value());
        repetida.open();
        if (!repetida.isEmpty()) {
            ui::showWarning(QStringLiteral("Esta Categoria Entrada ja está parametrizada!"), QStringLiteral("Atenção"));
            throw db::Abort();
        }
    }
    // Categories the parameter record assigns in its own columns. The grid must not give them a
    // second pair of codes, and each message tells the user which field already holds the
    // category.
    static const struct {
        const char* coluna;
        const char* mensagem;
    } proprias[] = {
        {"CATEGORIA_A_PRAZO",
         "Categoria já cadastrada Para Faturamento Entrada - A Prazo. \rNa Aba Faturamento -  Natureza da Operação / "
         "Categoria - Faturamento Entrada - Grupo Categoria - Campo A Prazo. "},
        {"CATEGORIA_A_VISTA",
         "Categoria já cadastrada Para Faturamento Entrada - A Vista. \rNa Aba Faturamento -  Natureza da Operação / "
         "Categoria - Faturamento Entrada - Grupo Categoria - A Vista. "},
        {"CATEGORIA_DEVOLUCAO_ENTRADA",
         "Categoria já cadastrada Para Devolução - NF Entrada. \rNa Aba Faturamento -  Natureza da Operação / "
         "Categoria - Devolução - Grupo Categoria - NF Entrada. "},
    };
    const double categoria = campo(linha, "SEQUENCIAL_CATEGORIA_ENTRADA").asFloat();
    for (const auto& p : proprias) {
        const db::Field& propria = campo(registro, p.coluna);
        // A null column reserves no category, so it is skipped before the numbers are compared.
        // With CATEGORIA_A_PRAZO null and CATEGORIA_A_VISTA at 3, a row for category 3 passes the
        // first entry and is refused by the second.
        if (!propria.isNull() && propria.asFloat() == categoria) {
            ui::showWarning(QString::fromUtf8(p.mensagem));
            throw db::Abort();
        }
    }
    // If the in-state code fails, || skips the second check, so the user gets one warning at a
    // time.
    if (!ValidarNaturezaOperacao(campo(linha, "NATUREZA_DENTRO_ESTADO").value(), QStringLiteral("CFOP Dentro do Estado")) ||
        !ValidarNaturezaOperacao(campo(linha, "NATUREZA_FORA_ESTADO").value(), QStringLiteral("CFOP Fora do Estado")))
        throw db::Abort();
}

}  // namespace

GradeDefinicao DefinicaoNaturezaOperacao(db::Query& registro)
{
    GradeDefinicao d;
    d.nome = QStringLiteral("Q_Paramentros_Natureza_Operacao");
    d.select = SQL_NaturezaOperacao;
    d.parametroEmpresa = QStringLiteral("CODIGO_EMPRESA");
    d.insertSql = {QStringLiteral(
        "insert into ORBEX_PEC.PARAMETROS_NATUREZA_OPERACAO (ID_PARAMETROS_NAT_OPERACAO, CODIGO_EMPRESA, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, NATUREZA_DENTRO_ESTADO, NATUREZA_FORA_ESTADO, GERA_FINANCEIRO) values "
        "(:ID_PARAMETROS_NAT_OPERACAO, :CODIGO_EMPRESA, :SEQUENCIAL_CATEGORIA_ENTRADA, :NATUREZA_DENTRO_ESTADO, "
        ":NATUREZA_FORA_ESTADO, :GERA_FINANCEIRO)")};
    d.modifySql = {QStringLiteral(
        "update ORBEX_PEC.PARAMETROS_NATUREZA_OPERACAO set ID_PARAMETROS_NAT_OPERACAO = :ID_PARAMETROS_NAT_OPERACAO, "
        "CODIGO_EMPRESA = :CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA, "
        "NATUREZA_DENTRO_ESTADO = :NATUREZA_DENTRO_ESTADO, NATUREZA_FORA_ESTADO = :NATUREZA_FORA_ESTADO, "
        "GERA_FINANCEIRO = :GERA_FINANCEIRO where ID_PARAMETROS_NAT_OPERACAO = :OLD_ID_PARAMETROS_NAT_OPERACAO")};
    // The delete matches the category as loaded besides the key, so it removes nothing if the
    // stored category has changed since.
    d.deleteSql = {QStringLiteral(
        "delete from ORBEX_PEC.PARAMETROS_NATUREZA_OPERACAO where ID_PARAMETROS_NAT_OPERACAO = "
        ":OLD_ID_PARAMETROS_NAT_OPERACAO and SEQUENCIAL_CATEGORIA_ENTRADA = :OLD_SEQUENCIAL_CATEGORIA_ENTRADA")};
    d.campoId = QStringLiteral("ID_PARAMETROS_NAT_OPERACAO");
    d.sequencia = QStringLiteral("orbex_pec.sq_parametros_nat_operacao");
    d.camposSomenteLeitura = {QStringLiteral("DESCRICAO_CATEGORIA")};
    d.valoresNovaLinha = [](db::Query& q) { campo(q, "GERA_FINANCEIRO").setValue(0); };
    // A category typed in its column shows its description, empty when there is none.
    d.aoMudarCampo = [](GradeEmpresa& grade, db::Field& f) {
        // The test by name also lets a change of DESCRICAO_CATEGORIA, written just below, pass
        // without another lookup. Letter case is ignored, so the spelling of the column name in
        // the dataset does not matter.
        if (f.fieldName().compare(QLatin1String("SEQUENCIAL_CATEGORIA_ENTRADA"), Qt::CaseInsensitive) != 0) return;
        campo(grade.query(), "DESCRICAO_CATEGORIA")
            .setValue(f.isNull() ? db::Value()
                                 : host::BuscaValor(QStringLiteral("ORBEX_MAT.CATEGORIA_NOTA_ENTRADA"),
                                                    QStringLiteral("DESCRICAO"),
                                                    QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QString(),
                                                    f.value()));
    };
    // The lambda keeps a pointer, not a copy, so that it sees the record's values at the time of
    // the check. The record must therefore outlive the definition and whatever grid keeps the
    // lambda.
    db::Query* r = &registro;
    d.verificaLinha = [r](GradeEmpresa& grade) { verificaNatureza(*r, grade); };
    return d;
}

// Text that is not a number takes the same path as a code without a row: a warning that starts
// with rotulo, and false. The value is trimmed first, so " 1102 " is looked up as 1102.
bool ValidarNaturezaOperacao(const db::Value& cfop, const QString& rotulo)
{
    bool numero = false;
    const double codigo = cfop.toString().trimmed().toDouble(&numero);
    if (numero) {
        db::Query q;
        q.setSql(SQL_NomeNaturezaOperacao);
        q.paramByName(QStringLiteral("NATUREZA_DENTRO_ESTADO")).setValue(codigo);
        q.open();
        if (!q.isEmpty()) return true;
    }
    return recusa(rotulo + QStringLiteral(" Não Cadastrada! Por Favor Verifique"), false);
}

// Stores a row still being typed. With no row in edit there is nothing to store, and the result is
// true. An incomplete row is refused here with a message, because verificaNatureza would abort it
// silently; otherwise gravaPendente decides the result.
bool GravaNaturezaOperacao(GradeEmpresa& naturezas)
{
    if (!naturezas.emEdicao()) return true;
    if (incompleta(naturezas.query()))
        return recusa(QStringLiteral("Atenção! Informe a Categoria Entrada, o CFOP Dentro do Estado e o CFOP Fora do "
                                     "Estado da linha de Outras Operações, ou exclua a linha."),
                      false);
    return naturezas.gravaPendente();
}

// No insert, update or delete statement is set, and the one column is read-only, so this
// definition serves to list the users.
GradeDefinicao DefinicaoUsuarioValorAdicionalFrete()
{
    GradeDefinicao d;
    d.nome = QStringLiteral("Q_UsuarioValorAdicionalFrete");
    d.select = SQL_UsuarioValorAdicionalFrete;
    d.parametroEmpresa.clear();  // the permission belongs to the employee
    d.campoEmpresa.clear();
    d.camposSomenteLeitura = {QStringLiteral("USERNAME")};
    return d;
}

// Goes from the user name to the entity id and asks the host whether that entity is active. An
// answer of 0 refuses the user with an error; another value accepts.
bool UsuarioPodeReceberValorAdicionalFrete(const QString& usuario)
{
    const db::Value entidade = host::BuscaValor(QStringLiteral("ORBEX_rh.V_FUNCIONARIO_ATIVO"), QStringLiteral("ID_ENTIDADE"),
                                                QStringLiteral("USERNAME"), {}, usuario);
    if (host::EntidadeAtiva(entidade.toDouble()) != 0) return true;
    return recusa(QStringLiteral("Atenção! Esse Usuário encontra-se inativado no Sistema. Verificar o Cadastro de "
                                 "Entidades! "));
}

// Prepares the record when automatic reimbursement is chosen and tells whether it is on. Any value
// other than N counts as on, an empty one included.
bool EscolheuRessarcimento(db::Query& registro)
{
    if (campo(registro, "RESSARCIMENTO_AUTOMATICO").asString().trimmed() == QStringLiteral("N")) return false;
    registro.edit();
    // Prefix and days are filled only where they are empty or 0, so values already entered
    // survive: 0 days becomes 20, while 15 stays 15. The next-month flag below is set to 1
    // regardless of its earlier value.
    if (campo(registro, "PREFIXO_DOCUMENTO").asString().isEmpty())
        campo(registro, "PREFIXO_DOCUMENTO").setValue(QStringLiteral("RESSARCIMENTO / "));
    if (campo(registro, "DIAS_VENCIMENTO").asFloat() == 0) campo(registro, "DIAS_VENCIMENTO").setValue(20);
    campo(registro, "VENCIMENTO_PROXIMO_MES").setValue(1);
    return true;
}

// The list is built on the first call and shared afterwards. The second value is the bancoConta
// flag: true for the bank and account controls, which also depend on the collection type, and
// false for those that follow the reimbursement choice alone.
const QList<ControleRessarcimento>& ControlesRessarcimento()
{
    static const QList<ControleRessarcimento> controles{
        {QStringLiteral("Edt_CodigoEmpresaLocal"), false},      {QStringLiteral("Sp_EmpresaLocal"), false},
        {QStringLiteral("Edt_SequencialEspecieTitulo"), false}, {QStringLiteral("Spb_EspecieTitulo"), false},
        {QStringLiteral("Edt_CodigoContaContabil"), false},     {QStringLiteral("Spb_ContaContabil"), false},
        {QStringLiteral("Edt_IdEspecieCobranca"), false},       {QStringLiteral("Spb_EspecieCobranca"), false},
        {QStringLiteral("Edt_Moeda"), false},                   {QStringLiteral("Spb_Moeda"), false},
        {QStringLiteral("PREFIXO_DOCUMENTO"), false},           {QStringLiteral("SpE_DiaVencimento"), false},
        {QStringLiteral("VENCIMENTO_PROXIMO_MES"), false},      {QStringLiteral("Edt_CodigoBanco"), true},
        {QStringLiteral("Spb_Banco"), true},                    {QStringLiteral("Edt_SequencialContaCorrente"), true},
        {QStringLiteral("Spb_ContaCorrente"), true},
    };
    return controles;
}

// With reimbursement on, "CO " with a trailing blank enables the bank and account, while another
// type or an empty one does not. With it off the type is irrelevant.
bool BancoContaHabilitados(bool ressarcimento, const QString& tipoEspecieCobranca)
{
    return ressarcimento && tipoEspecieCobranca.trimmed() == QStringLiteral("CO");
}

bool ControleHabilitado(const ControleRessarcimento& controle, bool ressarcimento, const QString& tipoEspecieCobranca)
{
    return controle.bancoConta ? BancoContaHabilitados(ressarcimento, tipoEspecieCobranca) : ressarcimento;
}

bool SaiEmpresaLocal(db::Query& registro)
{
    // Zero and negative codes count as empty. That is a valid state, so the description is cleared
    // and the check succeeds.
    if (!(campo(registro, "CODIGO_EMPRESA_LOCAL").asFloat() > 0)) {
        limpa(registro, {"DESCRICAO_EMPRESA_LOCAL"});
        return true;
    }
    db::Query consulta;
    consulta.setSql(kEmpresaLocal);
    // Bound by hand because the record also has a CODIGO_EMPRESA of its own: binding by equal name
    // would look up the company that owns the parameters instead of the local one.
    consulta.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campo(registro, "CODIGO_EMPRESA_LOCAL").value());
    consulta.open();
    db::Query* q = &consulta;
    if (q->isEmpty()) {
        limpa(registro, {"DESCRICAO_EMPRESA_LOCAL"});
        return recusa(QStringLiteral("Empresa Local informada não cadastrada!"));
    }
    campo(registro, "DESCRICAO_EMPRESA_LOCAL").setValue(campo(*q, "RAZAO_SOCIAL").value());
    return true;
}

bool SaiEspecieTituloRessarcimento(db::Query& registro)
{
    // Emptiness is judged on the trimmed text, not on a number above zero as in the neighbouring
    // checks, so a code with letters is accepted for lookup.
    if (campo(registro, "CODIGO_ESPECIE_RESSARCIMENTO").asString().trimmed().isEmpty()) {
        limpa(registro, {"DESCRICAO_ESPECIE_RESSARC", "SEQUENCIAL_ESPECIE_TITULO"});
        return true;
    }
    db::Query consulta;
    consulta.setSql(kEspecieTitulo);
    consulta.paramByName(QStringLiteral("CODIGO_ESPECIE")).setValue(campo(registro, "CODIGO_ESPECIE_RESSARCIMENTO").value());
    consulta.open();
    db::Query* q = &consulta;
    if (q->isEmpty()) {
        limpa(registro, {"DESCRICAO_ESPECIE_RESSARC", "SEQUENCIAL_ESPECIE_TITULO"});
        return recusa(QStringLiteral("Espécie informada não cadastrada!"));
    }
    campo(registro, "DESCRICAO_ESPECIE_RESSARC").setValue(campo(*q, "DESCRICAO").value());
    // SEQUENCIAL_ESPECIE_TITULO is the key belonging to the typed code; it is written and cleared
    // together with the description so that the two describe the same title type.
    campo(registro, "SEQUENCIAL_ESPECIE_TITULO").setValue(campo(*q, "SEQUENCIAL_ESPECIE_TITULO").value());
    return true;
}

bool SaiContaContabilRessarcimento(db::Query& registro)
{
    if (!(campo(registro, "CONTA_CONTABIL").asFloat() > 0)) {
        limpa(registro, {"DESCRICAO_CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL"});
        return true;
    }
    db::Query conta;
    conta.setSql(kContaContabil);
    // The company is the one that owns the parameter record, not the local company of the
    // reimbursement.
    conta.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campo(registro, "CODIGO_EMPRESA").value());
    conta.paramByName(QStringLiteral("CONTA")).setValue(campo(registro, "CONTA_CONTABIL").value());
    conta.open();
    if (conta.isEmpty()) {
        limpa(registro, {"DESCRICAO_CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL"});
        return recusa(QStringLiteral("Conta Contábil informada não cadastrada!"));
    }
    // Entries may go only to accounts without children. This is tested before ATIVA, so an
    // inactive account with children gets the last-level message, and both tests come before the
    // description and key are written.
    if (campo(conta, "POSSUI_FILHO").asFloat() != 0)
        return recusa(QStringLiteral("Não pode haver lançamentos para conta ") + campo(registro, "CONTA_CONTABIL").asString() +
                          QStringLiteral(" porque ela não é do Ultimo Nível"),
                      false);
    if (campo(conta, "ATIVA").asFloat() != 1) return recusa(QStringLiteral("Conta Contábil Desativada!!"), false);
    campo(registro, "DESCRICAO_CONTA_CONTABIL").setValue(campo(conta, "DESCRICAO").value());
    campo(registro, "CODIGO_CONTA_CONTABIL").setValue(campo(conta, "CODIGO_CONTA_CONTABIL").value());
    return true;
}

bool SaiEspecieCobranca(db::Query& registro)
{
    // Shared by the two cases below in which a bank makes no sense: an unknown collection type and
    // one whose TIPO is not CO.
    auto limpaBancoConta = [&] {
        limpa(registro, {"CODIGO_BANCO", "DESCRICAO_BANCO", "SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA_CORRENTE",
                         "DESCRICAO_CONTA_CORRENTE"});
    };
    if (!(campo(registro, "ID_ESPECIE_COBRANCA").asFloat() > 0)) {
        limpa(registro, {"DESCRICAO_ESPECIE_COBRANCA", "TIPO_ESPECIE_COBRANCA"});
        return true;
    }
    auto q = le(registro, kEspecieCobranca, {"ID_ESPECIE_COBRANCA"});
    if (q->isEmpty()) {
        limpa(registro, {"DESCRICAO_ESPECIE_COBRANCA", "TIPO_ESPECIE_COBRANCA"});
        limpaBancoConta();
        return recusa(QStringLiteral("Espécie Cobrança informada não cadastrada!"));
    }
    campo(registro, "DESCRICAO_ESPECIE_COBRANCA").setValue(campo(*q, "DESCRICAO").value());
    campo(registro, "TIPO_ESPECIE_COBRANCA").setValue(campo(*q, "TIPO").value());
    // BancoContaHabilitados disables the bank and account controls for a type other than CO, so
    // values left in them could no longer be changed by the user; they are emptied here.
    if (campo(*q, "TIPO").asString().trimmed() != QStringLiteral("CO")) limpaBancoConta();
    return true;
}

// bancoAoEntrar is the bank code the field held when it was entered, and tells a real change from
// merely passing through the field.
bool SaiBanco(db::Query& registro, double bancoAoEntrar)
{
    const double banco = campo(registro, "CODIGO_BANCO").asFloat();
    if (!(banco > 0)) {
        limpa(registro, {"DESCRICAO_BANCO"});
        return true;
    }
    // Reading the bank again would replace the account with the one from the bank's row. If the
    // field was entered with 7 and left with 7, an account chosen by hand is kept; if it was left
    // with 8, the account of bank 8 is filled in.
    if (banco == bancoAoEntrar) return true;
    auto q = le(registro, kBanco, {"CODIGO_BANCO"});
    if (q->isEmpty()) {
        limpa(registro, {"DESCRICAO_BANCO"});
        return recusa(QStringLiteral("Banco informado não cadastrado!"));
    }
    campo(registro, "DESCRICAO_BANCO").setValue(campo(*q, "NOME").value());
    // A bank with no account of its own yields nulls here, which removes the account of the
    // previous bank.
    campo(registro, "SEQUENCIAL_CONTA_CORRENTE").setValue(campo(*q, "SEQUENCIAL_CONTA_CORRENTE").value());
    campo(registro, "NUMERO_CONTA_CORRENTE").setValue(campo(*q, "NUMERO_CONTA").value());
    campo(registro, "DESCRICAO_CONTA_CORRENTE").setValue(campo(*q, "DESCRICAO_CONTA").value());
    return true;
}

// Looks the number up within the record's bank, or across banks when the bank is null or 0.
// Several rows may then match, and the first in order of key is used: if the number exists under
// keys 8 and 15, key 8 is stored.
bool SaiContaCorrente(db::Query& registro)
{
    if (!(campo(registro, "NUMERO_CONTA_CORRENTE").asFloat() > 0)) {
        limpa(registro, {"DESCRICAO_CONTA_CORRENTE"});
        return true;
    }
    db::Query q;
    q.setSql(kContaCorrente);
    q.paramByName(QStringLiteral("NUMERO_CONTA")).setValue(campo(registro, "NUMERO_CONTA_CORRENTE").value());
    // ligaCampo passes the column's type along with its value, which matters when the bank is
    // empty: the parameter is then a typed null and NVL gives 0. The account number is bound by
    // hand because its column has a different name.
    ligaCampo(q, registro, "CODIGO_BANCO");
    q.open();
    if (q.isEmpty()) {
        limpa(registro, {"SEQUENCIAL_CONTA_CORRENTE", "DESCRICAO_CONTA_CORRENTE"});
        return recusa(QStringLiteral("Conta Corrente informada não cadastrada!"));
    }
    campo(registro, "SEQUENCIAL_CONTA_CORRENTE").setValue(campo(q, "SEQUENCIAL_CONTA_CORRENTE").value());
    campo(registro, "DESCRICAO_CONTA_CORRENTE").setValue(campo(q, "DESCRICAO").value());
    return true;
}

// The condition on the bank is the one used in kContaCorrente, so the search offers accounts that
// SaiContaCorrente would also find for the same bank. The key is shown as "ID" because numbers can
// repeat.
const QString SQL_PesquisaContaCorrente = QStringLiteral(
    "SELECT C.NOME \"Descrição\", C.NUMERO_CONTA \"Conta\", B.NOME \"Banco\", A.CODIGO_AGENCIA \"Agência\", "
    "C.SEQUENCIAL_CONTA_CORRENTE \"ID\" FROM ORBEX_FIN.CONTA_CORRENTE C, ORBEX_FIN.AGENCIA A, ORBEX_FIN.BANCO B "
    "WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND B.CODIGO_BANCO = C.CODIGO_BANCO "
    "AND (NVL(:CODIGO_BANCO,0) = 0 OR B.CODIGO_BANCO = :CODIGO_BANCO) ORDER BY C.NOME");

// Takes the account's key rather than its number, since the number may exist in more than one
// bank, and reads the number back from the key. The description is not written here.
void EscolheuContaCorrente(db::Query& registro, const db::Value& id)
{
    campo(registro, "SEQUENCIAL_CONTA_CORRENTE").setValue(id);
    campo(registro, "NUMERO_CONTA_CORRENTE")
        .setValue(host::BuscaValor(QStringLiteral("ORBEX_FIN.CONTA_CORRENTE"), QStringLiteral("NUMERO_CONTA"),
                                   QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), id));
}

bool SaiMoeda(db::Query& registro)
{
    if (!(campo(registro, "CODIGO_INDICE").asFloat() > 0)) {
        limpa(registro, {"DESCRICAO_MOEDA"});
        return true;
    }
    // Parameter and record column are both named CODIGO_INDICE, so le can bind it directly.
    auto q = le(registro, kMoeda, {"CODIGO_INDICE"});
    if (q->isEmpty()) {
        limpa(registro, {"DESCRICAO_MOEDA"});
        return recusa(QStringLiteral("Moeda informada não cadastrada!"));
    }
    campo(registro, "DESCRICAO_MOEDA").setValue(campo(*q, "DESCRICAO").value());
    return true;
}

}  // namespace orbex::compra_gado
