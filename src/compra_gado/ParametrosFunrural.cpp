/*
 * Describes the contribution grids as data for GradeEmpresa and reacts to clicks and edit exits by
 * writing to the record's fields. Each definition function fills a GradeDefinicao whose lambdas
 * run later, when a row is created or posted, and a row is refused by throwing db::Abort. The two
 * halves meet in the Fundesa quotation: leaving the index edit stores FUNDESA_COTACAO_INDICE in
 * the record, and the Fundesa row check reads it back at every post. The record is changed here
 * but not posted.
 */
#include "ParametrosFunrural.h"
#include "ParametrosDataset.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "ui/Dialogs.h"
#include "ui/LibraryLocale.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace orbex::compra_gado {

// Category and supplier exemptions share one table, and a row fills one column or the other. The
// inner join on categoria_entrada_isenta is what keeps supplier rows out of this grid, because
// their null category matches nothing.
const QString SQL_FundeinfraCategoria = QStringLiteral(
    "SELECT f.id_parametros_fundeinfra, f.codigo_empresa, f.categoria_entrada_isenta, c.descricao descricao_Categoria "
    "FROM orbex_pec.parametros_fundeinfra f, orbex_mat.categoria_nota_entrada c "
    "WHERE c.sequencial_categoria_entrada = f.categoria_entrada_isenta and f.codigo_empresa = :codigo_empresa "
    "order by f.id_parametros_fundeinfra");

const QString SQL_FundeinfraFornecedor = QStringLiteral(
    "SELECT f.id_parametros_fundeinfra, f.codigo_empresa, f.codigo_fornecedor_isento, fo.razao_social "
    "FROM orbex_pec.parametros_fundeinfra f, orbex_mat.fornecedor fo "
    "WHERE fo.codigo_fornecedor = f.codigo_fornecedor_isento and f.codigo_empresa = :codigo_empresa "
    "order by f.id_parametros_fundeinfra");

// VALOR_CABECA is computed from today's quotation of the index stored in PARAMETROS, so an index
// changed in the record but not yet saved does not affect these rows when they are opened. The
// rounding to 4 places matches the one in DefinicaoFundesa's row check; change both together or
// the value would shift between a post and a reopen.
const QString SQL_Fundesa = QStringLiteral(
    "SELECT PF.*, G.DESCRICAO DESCRICAO_GRUPO_ESPECIE, "
    "ROUND(PF.VALOR_INDICE * ORBEX_FIN.VALOR_INDICE (P.FUNDESA_CODIGO_INDICE,TRUNC(SYSDATE)),4) VALOR_CABECA "
    "FROM ORBEX_PEC.PARAMETROS_FUNDESA PF, ORBEX_PEC.PARAMETROS P, ORBEX_PEC.GRUPO_ESPECIE G "
    "WHERE PF.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND PF.ID_GRUPO_ESPECIE = G.ID_GRUPO_ESPECIE "
    "AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY G.ID_GRUPO_ESPECIE");

// The quoted alias is the field name the grid sees, so its accents and spacing must equal the
// entry in DefinicaoTfsa's camposSomenteLeitura. A name that does not match is skipped without an
// error and the column would stay typable.
const QString SQL_TFSA = QStringLiteral(
    "select * from( select pt.id_parametros_tfsa, pt.codigo_empresa, pt.id_especie_gado, "
    "eg.descricao \"Descrição Espécie\", pt.aliquota, pt.tipo "
    "from orbex_pec.parametros_tfsa pt, orbex_pec.parametros p, orbex_pec.especie_gado eg "
    "where pt.codigo_empresa = p.codigo_empresa and pt.id_especie_gado = eg.id_especie_gado "
    "and pt.codigo_empresa = :codigo_empresa )");

// The last condition leaves the row itself out, so reposting an edited row does not count as a
// repetition. It relies on the id being set: comparing with a null id is never true in SQL and
// would find nothing. New rows get theirs from the sequence before any post.
const QString SQL_TfsaEspecieRepetida = QStringLiteral(
    " select 1 reg from orbex_pec.parametros_tfsa pt where pt.codigo_empresa = :codigo_empresa "
    "and pt.id_especie_gado = :id_especie_gado and pt.id_parametros_tfsa <> :id_parametros_tfsa ");

// CIFRA is already the finished grid caption: an index with the symbol X gives 'Valor X', one
// without a symbol gives 'Valor Índice'.
const QString SQL_IndiceFundesa = QStringLiteral(
    " select i.descricao, CASE WHEN I.CIFRA IS NOT NULL THEN 'Valor '||I.Cifra else 'Valor Índice' end CIFRA, "
    "orbex_fin.valor_indice(i.codigo_indice, trunc(sysdate)) cotacao_indice from orbex_fin.indice i "
    "where i.codigo_indice = :codigo_indice ");

const QString SQL_PesquisaTipoTfsa = QStringLiteral(
    "select 'A' codigo, 'Por Animal Abatido' DESCRICAO from dual "
    "union all select 'V' codigo, 'Por Valor do Animal Abatido' DESCRICAO from dual");

namespace {

// %1 is the exemption column, both as the column name and, after the colon, as its bind parameter.
// Only that column is written, so the other exemption column is left out of the insert.
const QStringList kInsereFundeinfra{QStringLiteral(
    "insert into orbex_pec.parametros_fundeinfra (id_parametros_fundeinfra, codigo_empresa, %1) "
    "values (:id_parametros_fundeinfra, :codigo_empresa, :%1)")};
const QStringList kAlteraFundeinfra{QStringLiteral(
    "update orbex_pec.parametros_fundeinfra set id_parametros_fundeinfra = :id_parametros_fundeinfra, "
    "codigo_empresa = :codigo_empresa, %1 = :%1 where id_parametros_fundeinfra = :old_id_parametros_fundeinfra")};
const QStringList kExcluiFundeinfra{QStringLiteral(
    "delete orbex_pec.parametros_fundeinfra where id_parametros_fundeinfra = :old_id_parametros_fundeinfra")};

// QString::arg replaces every occurrence of %1 in one call, so '%1 = :%1' becomes
// 'categoria_entrada_isenta = :categoria_entrada_isenta'. Only fixed column names from this code
// may be passed, since the text goes straight into the statement.
QStringList comColuna(const QStringList& sql, const QString& coluna)
{
    QStringList r;
    for (const QString& linha : sql) r << linha.arg(coluna);
    return r;
}

// Common part of the two exemption grids, which differ in name, select, exemption column and
// description column. The delete goes by id alone and has no %1, so it is used as it stands.
GradeDefinicao fundeinfra(QString nome, QString select, const QString& coluna, QString descricao)
{
    GradeDefinicao d;
    d.nome = std::move(nome);
    d.select = std::move(select);
    d.insertSql = comColuna(kInsereFundeinfra, coluna);
    d.modifySql = comColuna(kAlteraFundeinfra, coluna);
    d.deleteSql = kExcluiFundeinfra;
    d.campoId = QStringLiteral("ID_PARAMETROS_FUNDEINFRA");
    d.sequencia = QStringLiteral("ORBEX_PEC.SQ_PARAMETROS_FUNDEINFRA");
    d.camposSomenteLeitura = {std::move(descricao)};
    return d;
}

QString valor(db::Query& q, const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).asString(); }

}  // namespace

GradeDefinicao DefinicaoFundeinfraCategoria()
{
    return fundeinfra(QStringLiteral("Q_Fundeinfra_Categoria"), SQL_FundeinfraCategoria,
                      QStringLiteral("categoria_entrada_isenta"), QStringLiteral("DESCRICAO_CATEGORIA"));
}

GradeDefinicao DefinicaoFundeinfraFornecedor()
{
    return fundeinfra(QStringLiteral("Q_Fundeinfra_Fornecedor"), SQL_FundeinfraFornecedor,
                      QStringLiteral("codigo_fornecedor_isento"), QStringLiteral("RAZAO_SOCIAL"));
}

// The row check keeps a pointer to registro, so the record must outlive every grid built from this
// definition.
GradeDefinicao DefinicaoFundesa(db::Query& registro)
{
    GradeDefinicao d;
    d.nome = QStringLiteral("Q_Fundesa");
    d.select = SQL_Fundesa;
    d.parametroEmpresa = QStringLiteral("CODIGO_EMPRESA");
    d.insertSql = {QStringLiteral(
        "insert into orbex_pec.parametros_fundesa (id_parametros_fundesa, codigo_empresa, id_grupo_especie, "
        "valor_indice) values (:id_parametros_fundesa, :codigo_empresa, :id_grupo_especie, :valor_indice)")};
    d.modifySql = {QStringLiteral(
        "update orbex_pec.parametros_fundesa set id_parametros_fundesa = :id_parametros_fundesa, "
        "codigo_empresa = :codigo_empresa, id_grupo_especie = :id_grupo_especie, valor_indice = :valor_indice "
        "where id_parametros_fundesa = :old_id_parametros_fundesa")};
    d.deleteSql = {QStringLiteral(
        "delete from orbex_pec.parametros_fundesa where id_parametros_fundesa = :old_id_parametros_fundesa")};
    d.campoId = QStringLiteral("ID_PARAMETROS_FUNDESA");
    d.sequencia = QStringLiteral("ORBEX_PEC.SQ_PARAMETROS_FUNDESA");
    // VALOR_CABECA appears in neither the insert nor the update: it is only shown, and the table
    // keeps VALOR_INDICE.
    d.camposSomenteLeitura = {QStringLiteral("ID_GRUPO_ESPECIE"), QStringLiteral("DESCRICAO_GRUPO_ESPECIE"),
                              QStringLiteral("VALOR_CABECA")};
    d.formatos = {{QStringLiteral("VALOR_INDICE"), QStringLiteral("##,###,##0.0000")}};
    db::Query* r = &registro;
    // Recomputes the value per head before each post so the grid shows it without being reopened.
    // With VALOR_INDICE 0.0333 and a quotation of 12.345 the product is 0.4110885; times 10000 it
    // rounds to 4111, giving 0.4111.
    d.verificaLinha = [r](GradeEmpresa& grade) {
        db::Query& q = grade.query();
        const double cabeca = q.fieldByName(QStringLiteral("VALOR_INDICE")).asFloat() *
                              r->fieldByName(QStringLiteral("FUNDESA_COTACAO_INDICE")).asFloat();
        q.fieldByName(QStringLiteral("VALOR_CABECA")).setValue(std::round(cabeca * 10000.0) / 10000.0);
    };
    return d;
}

GradeDefinicao DefinicaoTfsa()
{
    GradeDefinicao d;
    d.nome = QStringLiteral("Q_TFSA");
    d.select = SQL_TFSA;
    d.insertSql = {QStringLiteral(
        "insert into ORBEX_PEC.PARAMETROS_TFSA (ID_PARAMETROS_TFSA, CODIGO_EMPRESA, ID_ESPECIE_GADO, ALIQUOTA, TIPO) "
        "values (:ID_PARAMETROS_TFSA, :CODIGO_EMPRESA, :ID_ESPECIE_GADO, :ALIQUOTA, :TIPO)")};
    d.modifySql = {QStringLiteral(
        "update ORBEX_PEC.PARAMETROS_TFSA set ID_PARAMETROS_TFSA = :ID_PARAMETROS_TFSA, "
        "CODIGO_EMPRESA = :CODIGO_EMPRESA, ID_ESPECIE_GADO = :ID_ESPECIE_GADO, ALIQUOTA = :ALIQUOTA, TIPO = :TIPO "
        "where ID_PARAMETROS_TFSA = :OLD_ID_PARAMETROS_TFSA")};
    d.deleteSql = {QStringLiteral(
        "delete from ORBEX_PEC.PARAMETROS_TFSA where ID_PARAMETROS_TFSA = :OLD_ID_PARAMETROS_TFSA")};
    d.campoId = QStringLiteral("ID_PARAMETROS_TFSA");
    d.sequencia = QStringLiteral("ORBEX_PEC.SQ_PARAMETROS_TFSA");
    d.camposSomenteLeitura = {QStringLiteral("Descrição Espécie")};
    d.formatos = {{QStringLiteral("ALIQUOTA"), QStringLiteral("##,###,##0.000000")}};
    // 'A' is one of the two codes offered by SQL_PesquisaTipoTfsa, charging by slaughtered animal.
    d.valoresNovaLinha = [](db::Query& q) { q.fieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("A")); };
    // Looks for another row of the same company and species in the table itself, not in the open
    // grid, so rows posted elsewhere since the grid was opened can also be found.
    d.verificaLinha = [](GradeEmpresa& grade) {
        db::Query& linha = grade.query();
        db::Query repetida;
        repetida.setSql(SQL_TfsaEspecieRepetida);
        repetida.paramByName(QStringLiteral("codigo_empresa")).setValue(linha.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
        repetida.paramByName(QStringLiteral("id_especie_gado")).setValue(linha.fieldByName(QStringLiteral("ID_ESPECIE_GADO")).value());
        repetida.paramByName(QStringLiteral("id_parametros_tfsa")).setValue(linha.fieldByName(QStringLiteral("ID_PARAMETROS_TFSA")).value());
        repetida.open();
        if (!repetida.isEmpty()) {
            ui::showWarning(QStringLiteral("Somente é permitido um parametro para cada Espécie de Gado!"),
                            QStringLiteral("Atenção"));
            // The exception stops the post and leaves the row in edit; GradeEmpresa::gravaPendente
            // turns it into false. The warning has to come first, because db::Abort is caught
            // there without a message.
            throw db::Abort();
        }
    };
    return d;
}

// The company is bound as :CODIGO_EMPRESA, as in every other search of the editor.
const QString SQL_PesquisaCategoriaFundeinfra = QStringLiteral(
    "SELECT c.sequencial_categoria_entrada \"Código\", c.descricao \"Descrição\" "
    "FROM orbex_mat.categoria_nota_entrada c WHERE NVL(c.ativa,0) = 1 AND c.visibilidade = 'F' "
    "AND NVL(C.IMPRIME_NOTA_DEVOLUCAO,0) = 1 AND NOT EXISTS (SELECT 1 FROM orbex_pec.parametros_fundeinfra f "
    "WHERE f.categoria_entrada_isenta = c.sequencial_categoria_entrada AND f.codigo_Empresa = :CODIGO_EMPRESA)");

// NOT EXISTS matters here: category exemptions sit in the same table with a null supplier, and
// with NOT IN a single such null would empty the whole list.
const QString SQL_PesquisaFornecedorFundeinfra = QStringLiteral(
    "SELECT fo.codigo_fornecedor \"Código\", fo.razao_social \"Razão Social\" FROM orbex_mat.fornecedor fo "
    "WHERE fo.situacao = 'A' AND NOT EXISTS (SELECT 1 FROM orbex_pec.parametros_fundeinfra f "
    "WHERE f.codigo_fornecedor_isento = fo.codigo_fornecedor AND f.codigo_Empresa = :CODIGO_EMPRESA)");

// The field names are built from the person prefix, for example FUNRURAL_PF_GILRAL for Fisica, so
// the PF and PJ columns must keep parallel names.
void TotalizaFunrural(db::Query& registro, PessoaFunrural pessoa)
{
    if (!editando(registro)) return;
    const QString p = pessoa == PessoaFunrural::Fisica ? QStringLiteral("PF") : QStringLiteral("PJ");
    auto parte = [&](const QString& nome) {
        return registro.fieldByName(QStringLiteral("FUNRURAL_%1_%2").arg(p, nome)).asFloat();
    };
    const double total = parte(QStringLiteral("GILRAL")) + parte(QStringLiteral("CONTRIBUICAO")) +
                         parte(QStringLiteral("SENAR"));
    // Rounded so that 2.0 + 0.2 + 0.1 is the rate 2.3 the save compares it with, not 2.3000000000000003.
    registro.fieldByName(QStringLiteral("FUNRURAL_%1_TOTAL").arg(p)).setValue(std::round(total * 1e6) / 1e6);
}

// Only empty fields are filled, so ticking the box again keeps what the user typed. Emptiness is
// tested on the text rather than the number, so a stored rate of 0 is not replaced by 0.25.
void MarcouFundepec(db::Query& registro)
{
    if (registro.fieldByName(QStringLiteral("DESCONTAR_FUNDEPEC")).asFloat() != 1) return;
    registro.edit();
    if (valor(registro, "DESCRICAO_CAMPO_FUNDEPEC").isEmpty())
        registro.fieldByName(QStringLiteral("DESCRICAO_CAMPO_FUNDEPEC")).setValue(QStringLiteral("Desc. Fundepec"));
    if (valor(registro, "ALIQUOTA_FUNDEPEC").isEmpty())
        registro.fieldByName(QStringLiteral("ALIQUOTA_FUNDEPEC")).setValue(0.25);
}

bool MarcouFundeinfra(db::Query& registro)
{
    if (registro.fieldByName(QStringLiteral("DESCONTAR_FUNDEINFRA")).asFloat() != 1) return true;
    // Edit state is needed before the Fundepec test, because the refusal itself writes to the
    // record when it clears the box.
    registro.edit();
    if (registro.fieldByName(QStringLiteral("DESCONTAR_FUNDEPEC")).asFloat() == 1) {
        ui::showWarning(QStringLiteral("Atenção! Desative a geração do Fundepec para ativar o Fundeinfra."));
        registro.fieldByName(QStringLiteral("DESCONTAR_FUNDEINFRA")).setValue(0);
        return false;
    }
    if (valor(registro, "DESCRICAO_CAMPO_FUNDEINFRA").isEmpty())
        registro.fieldByName(QStringLiteral("DESCRICAO_CAMPO_FUNDEINFRA")).setValue(QStringLiteral("Desc. Fundeinfra"));
    return true;
}

// Looks up the index and copies its description, caption and quotation into the record. An unknown
// code clears both descriptions and gives the default caption, while nullopt tells the caller to
// leave the caption alone.
std::optional<QString> SaiIndiceFundesa(db::Query& registro)
{
    registro.edit();
    const db::Value codigo = registro.fieldByName(QStringLiteral("FUNDESA_CODIGO_INDICE")).value();
    if (!(registro.fieldByName(QStringLiteral("FUNDESA_CODIGO_INDICE")).asFloat() > 0)) return std::nullopt;
    db::Query indice;
    indice.setSql(SQL_IndiceFundesa);
    indice.paramByName(QStringLiteral("codigo_indice")).setValue(codigo);
    indice.open();
    db::Field& descricao = registro.fieldByName(QStringLiteral("FUNDESA_DESCRICAO_INDICE"));
    db::Field& titulo = registro.fieldByName(QStringLiteral("FUNDESA_DESCRICAO_INDICE_GRID"));
    if (indice.isEmpty()) {
        descricao.clear();
        titulo.clear();
        return QStringLiteral("Valor Índice");
    }
    const db::Field& cotacao = indice.fieldByName(QStringLiteral("COTACAO_INDICE"));
    // The quotation as the user reads numbers: decimal comma, no grouping, no trailing zeros.
    QLocale local = ui::libraryLocale();
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    // A null quotation adds no text to the description, where formatting it as a number would show
    // 0.
    const QString textoCotacao =
        cotacao.isNull() ? QString() : local.toString(cotacao.asFloat(), 'f', QLocale::FloatingPointShortest);
    descricao.setValue(indice.fieldByName(QStringLiteral("DESCRICAO")).asString() + textoCotacao);
    titulo.setValue(indice.fieldByName(QStringLiteral("CIFRA")).value());
    // DefinicaoFundesa's row check multiplies by this field, so rows posted from now on use the
    // new quotation; rows already shown keep their value until they are posted or reopened.
    registro.fieldByName(QStringLiteral("FUNDESA_COTACAO_INDICE")).setValue(cotacao.value());
    return titulo.asString();
}

const QList<CampoSubstituicao>& CamposSubstituicaoDanfe()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<CampoSubstituicao> campos{
        {QStringLiteral("<aliquota_funrural>"), QStringLiteral("Percentual aliquota funrural aplicado")},
        {QStringLiteral("<valor_funrural>"), QStringLiteral("Valor funrural calculado")},
    };
    return campos;
}

// The caret is clamped to the text first, so a negative position inserts at the start and one past
// the end appends. With the 5 characters 'Taxa ', caret 5 and the 16-character '<valor_funrural>',
// the new caret is 21.
TextoComCursor InsereCampoSubstituicao(const QString& texto, int cursor, const QString& campo)
{
    const int pos = std::clamp(cursor, 0, int(texto.size()));
    return {texto.left(pos) + campo + texto.mid(pos), pos + int(campo.size())};
}

}  // namespace orbex::compra_gado
