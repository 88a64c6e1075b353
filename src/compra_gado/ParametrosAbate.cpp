/*
 * Supplies the SQL, the grid definitions and the record rules for the slaughter and schedule
 * pages. Each Definicao function fills a GradeDefinicao with a select and the statements that
 * write its rows back, finding the row by its key as loaded (:OLD_ parameters). The other
 * functions act directly: AtualizaProdutoCupim updates the product table, and the rest read or
 * change the record passed in, where a flag is a number and 1 means ticked.
 */
#include "ParametrosAbate.h"
#include "ParametrosDataset.h"

#include "db/Field.h"
#include "db/Query.h"

namespace orbex::compra_gado {

const QString SQL_TaraGrupoEspecie = QStringLiteral(
    "SELECT t.id_tara_grupo_especie, t.id_grupo_especie, t.tara, t.codigo_empresa, g.descricao grupo_descricao "
    "FROM orbex_pec.tara_grupo_especie t, orbex_pec.grupo_especie g "
    "WHERE t.id_grupo_especie = g.id_grupo_especie AND t.codigo_empresa = :codigo_empresa");

const QString SQL_UsuarioPermiteAltPesagem = QStringLiteral(
    "SELECT * FROM ORBEX_PEC.PARAMETROS_PERMITE_ALT_PESAGEM PEC WHERE PEC.CODIGO_EMPRESA = :CODIGO_EMPRESA");

// The subquery has no company condition, so a user already listed for company 1 is not offered for
// company 2 either.
const QString SQL_PesquisaUsuarioPesagem = QStringLiteral(
    "SELECT USERNAME \"Usuário\", NOME \"Nome\" FROM ORBEX_rh.funcionario WHERE username IS NOT NULL AND "
    "situacao = 'A'AND NOT EXISTS(SELECT USUARIO FROM ORBEX_PEC.PARAMETROS_PERMITE_ALT_PESAGEM WHERE USUARIO = USERNAME)");

// The outer join (+) keeps hump products that have no species yet; they come back with
// DESCRICAO_ESPECIE null. An inner join would hide exactly the rows that still need one.
const QString SQL_ProdutoCupim = QStringLiteral(
    "SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.ID_ESPECIE_GADO_CUPIM, E.DESCRICAO DESCRICAO_ESPECIE "
    "FROM ORBEX_VEN.PRODUTO P, ORBEX_PEC.ESPECIE_GADO E WHERE P.PRODUTO_CUPIM = 1 AND "
    "P.ID_ESPECIE_GADO_CUPIM = E.ID_ESPECIE_GADO(+) ORDER BY P.CODIGO_PRODUTO");

// Marking a product through AtualizaProdutoCupim moves it from this search to the list of
// SQL_ProdutoCupim, since this one asks for 0 and that one for 1.
const QString SQL_PesquisaProdutoCupim = QStringLiteral(
    "SELECT CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\" FROM ORBEX_VEN.PRODUTO WHERE PRODUTO_CUPIM = 0");

// The letter in codigo is the value and DESCRICAO its label. Changing a letter here would leave
// records stored with the old one without a matching row.
const QString SQL_QuandoImprimir = QStringLiteral(
    "select 'S' codigo, 'Segunda Carcaça' DESCRICAO from dual union all select 'C' codigo, 'Primeira Carcaça' DESCRICAO from dual");
const QString SQL_TipoLote = QStringLiteral(
    "select 'A' codigo, 'Automático' DESCRICAO from dual union all select 'M' codigo, 'Manual' DESCRICAO from dual");
const QString SQL_FormaEscala = QStringLiteral(
    "select 'E' codigo, 'Por Empresa' DESCRICAO from dual union all "
    "select 'L' codigo, 'Por Linha de Produção' DESCRICAO from dual");

namespace {

// The columns AplicaEtiquetasSimultaneas sets to 0 together; a further printer column takes part
// only if it is listed here.
const char* const kImpressoras[] = {"IMPRIMIR_P1_TRASEIRO", "IMPRIMIR_P1_DIANTEIRO", "IMPRIMIR_P1_PONTA_AGULHA",
                                    "IMPRIMIR_P2_TRASEIRO", "IMPRIMIR_P2_DIANTEIRO", "IMPRIMIR_P2_PONTA_AGULHA"};

}  // namespace

GradeDefinicao DefinicaoTaraGrupoEspecie()
{
    GradeDefinicao d;
    d.nome = QStringLiteral("qryTaraGrupoEspecie");
    d.select = SQL_TaraGrupoEspecie;
    d.insertSql = {QStringLiteral(
        "insert into orbex_pec.tara_grupo_especie (ID_TARA_GRUPO_ESPECIE, ID_GRUPO_ESPECIE, TARA, CODIGO_EMPRESA) "
        "values (:ID_TARA_GRUPO_ESPECIE, :ID_GRUPO_ESPECIE, :TARA, :CODIGO_EMPRESA)")};
    d.modifySql = {QStringLiteral(
        "update orbex_pec.tara_grupo_especie set ID_GRUPO_ESPECIE = :ID_GRUPO_ESPECIE, TARA = :TARA, "
        "CODIGO_EMPRESA = :CODIGO_EMPRESA where ID_TARA_GRUPO_ESPECIE = :OLD_ID_TARA_GRUPO_ESPECIE")};
    d.deleteSql = {QStringLiteral(
        "delete from orbex_pec.tara_grupo_especie where ID_TARA_GRUPO_ESPECIE = :OLD_ID_TARA_GRUPO_ESPECIE")};
    d.campoId = QStringLiteral("ID_TARA_GRUPO_ESPECIE");
    d.sequencia = QStringLiteral("orbex_pec.sq_tara_grupo_especie");
    // The description comes from the joined species group table, so it is read-only here and
    // absent from the insert and update statements.
    d.camposSomenteLeitura = {QStringLiteral("GRUPO_DESCRICAO")};
    d.formatos = {{QStringLiteral("TARA"), QStringLiteral("0.000")}};
    d.valoresNovaLinha = [](db::Query& q) { campo(q, "TARA").setValue(0); };
    return d;
}

GradeDefinicao DefinicaoUsuarioPermiteAltPesagem()
{
    GradeDefinicao d;
    d.nome = QStringLiteral("qryUsuario");
    d.select = SQL_UsuarioPermiteAltPesagem;
    d.parametroEmpresa = QStringLiteral("CODIGO_EMPRESA");
    d.insertSql = {QStringLiteral(
        "insert into ORBEX_PEC.PARAMETROS_PERMITE_ALT_PESAGEM (ID_PARAM_PERMITE_ALT_PESAGEM, CODIGO_EMPRESA, USUARIO) "
        "values (:ID_PARAM_PERMITE_ALT_PESAGEM, :CODIGO_EMPRESA, :USUARIO)")};
    // The statement writes the key column too, so the row has to be found by the key as it was
    // loaded.
    d.modifySql = {QStringLiteral(
        "update ORBEX_PEC.PARAMETROS_PERMITE_ALT_PESAGEM set ID_PARAM_PERMITE_ALT_PESAGEM = :ID_PARAM_PERMITE_ALT_PESAGEM, "
        "CODIGO_EMPRESA = :CODIGO_EMPRESA, USUARIO = :USUARIO "
        "where ID_PARAM_PERMITE_ALT_PESAGEM = :OLD_ID_PARAM_PERMITE_ALT_PESAGEM")};
    d.deleteSql = {QStringLiteral(
        "delete from ORBEX_PEC.PARAMETROS_PERMITE_ALT_PESAGEM where ID_PARAM_PERMITE_ALT_PESAGEM = "
        ":OLD_ID_PARAM_PERMITE_ALT_PESAGEM")};
    d.campoId = QStringLiteral("ID_PARAM_PERMITE_ALT_PESAGEM");
    d.sequencia = QStringLiteral("ORBEX_PEC.SQ_PARAM_PERMITE_ALT_PESAGEM");
    return d;
}

GradeDefinicao DefinicaoProdutoCupim()
{
    GradeDefinicao d;
    d.nome = QStringLiteral("Q_Produto");
    d.select = SQL_ProdutoCupim;
    d.parametroEmpresa.clear();  // hump products hold for every company
    // The select has neither a company parameter nor a company column, so both names are emptied.
    d.campoEmpresa.clear();
    // There is no insert or delete statement: products enter and leave this list through
    // AtualizaProdutoCupim, and the grid writes just the species.
    d.modifySql = {QStringLiteral(
        "update orbex_ven.produto set id_especie_gado_cupim = :id_especie_gado_cupim "
        "where sequencial_produto = :old_sequencial_produto")};
    d.camposSomenteLeitura = {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("DESCRICAO_ESPECIE")};
    return d;
}

// Changes the mark alone. The species in ID_ESPECIE_GADO_CUPIM stays on an unmarked product and
// shows again if the product is marked later. A code that matches no product updates no row.
void AtualizaProdutoCupim(int tipo, const QString& codigoProduto)
{
    db::Query q;
    q.setSql(QStringLiteral("UPDATE ORBEX_VEN.PRODUTO SET PRODUTO_CUPIM = :TIPO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    q.paramByName(QStringLiteral("TIPO")).setValue(tipo);
    q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setValue(codigoProduto);
    q.execSql();
}

bool QuandoImprimirHabilitado(db::Query& registro)
{
    return campo(registro, "ETQ_ABATE_SEM_RASTREABILIDADE").asFloat() == 1;
}

// For example, in edit state with UTILIZA_ETIQUETAS_SIMULTANEAS at 0 and printer columns holding
// 1, null and 0, the first two are set to 0, the third is not touched, and the result is false.
// With the flag at 1 no column is written and the result is true.
std::optional<bool> AplicaEtiquetasSimultaneas(db::Query& registro)
{
    if (registro.state() != db::DataSetState::Insert && registro.state() != db::DataSetState::Edit)
        return std::nullopt;
    const bool simultaneas = campo(registro, "UTILIZA_ETIQUETAS_SIMULTANEAS").asFloat() == 1;
    // Columns already 0 are left alone, so showing a record does not mark it changed.
    if (!simultaneas)
        for (const char* nome : kImpressoras)
            if (campo(registro, nome).isNull() || campo(registro, nome).asFloat() != 0) campo(registro, nome).setValue(0);
    return simultaneas;
}

void EscolheuRazaoSocialEscala(db::Query& registro)
{
    // edit() comes before the clear because this function, unlike AplicaEtiquetasSimultaneas, does
    // not ask for an insert or edit state first.
    registro.edit();
    campo(registro, "IDENTIFICACAO_EMPRESA_ESCALA").clear();
}

}  // namespace orbex::compra_gado
