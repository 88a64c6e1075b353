/*
 * Holds the fixed statements for reading, saving, deleting and reporting groups. They are
 * namespace-scope objects built at program start, so another file's static initialiser must not
 * rely on them. SQL_Relatorio inner joins the items, so a group without items gives no rows, not
 * even its own code and description. Its SEQUENCIAL_ITEM_GRUPO_ICMS column carries the key that
 * SQL_R_ImpostosAgregados expects as its parameter.
 */
#include "GrupoIcmsSql.h"

namespace orbex::grupo_icms {

// Reads the view, while the insert and update below write the table, so a column shown by the view
// is saved only if it is named there too.
const QStringList SQL_Grupo_Icms = {
    QStringLiteral("select * from ( Select * From Orbex_Ven.V_Grupo_Icms order by codigo_grupo_icms )")};

// The key is not in the set list and the row is found by its :OLD_ value, so an edit of code and
// description cannot move the group to another key.
const QStringList SQL_ModifyGrupoIcms = {
    QStringLiteral("update Orbex_Ven.Grupo_Icms set CODIGO_GRUPO_ICMS = :CODIGO_GRUPO_ICMS, DESCRICAO = :DESCRICAO "
                   "where SEQUENCIAL_GRUPO_ICMS = :OLD_SEQUENCIAL_GRUPO_ICMS")};
// The key is taken from the sequence before the insert, so the saved group is found again by it.
const QStringList SQL_InsertGrupoIcms = {
    QStringLiteral("insert into Orbex_Ven.Grupo_Icms (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO) values "
                   "(:SEQUENCIAL_GRUPO_ICMS, :CODIGO_GRUPO_ICMS, :DESCRICAO)")};
const QStringList SQL_DeleteGrupoIcms = {
    QStringLiteral("delete from Orbex_Ven.Grupo_Icms where SEQUENCIAL_GRUPO_ICMS = :OLD_SEQUENCIAL_GRUPO_ICMS")};

// No key is left out of the test: run with a stored group's own unchanged code, it finds that
// group itself.
const QStringList SQL_ExisteGrupoIcms = {
    QStringLiteral("select 1 existe from orbex_ven.grupo_icms g where g.codigo_grupo_icms = :codigo_grupo_icms")};

// The order follows the parts of the item's key, so rules for one destination stand together, then
// those of one category within it.
const QStringList SQL_Item_Grupo_Icms = {QStringLiteral(
    "select * from( Select /*PRG# 4433*/ * from Orbex_Ven.V_Item_Grupo_Icms where sequencial_grupo_icms = "
    ":sequencial_grupo_icms order by destino, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_NATUREZA_OPERACAO, "
    "CODIGO_SITUACAO_TRIBUTARIA, NOME )")};

// Takes the key as a plain parameter, whereas SQL_DeleteItemGrupoIcms deletes from the same table
// by the :OLD_ value of the item row.
const QStringList SQL_ExcluiItemGrupoIcms = {QStringLiteral(
    "delete from orbex_ven.item_grupo_icms where sequencial_item_grupo_icms = :sequencial_item_grupo_icms")};

// Outer joins: an item without a category, or whose tax situation is not registered, is
// still listed (the check list must show every rule of the group).
const QStringList SQL_Relatorio = {
    QStringLiteral("SELECT /*PRG# 4433*/ GI.SEQUENCIAL_GRUPO_ICMS, GI.CODIGO_GRUPO_ICMS, GI.DESCRICAO DESC_GRUPO_ICMS, "
                   "IGI.DESTINO,"),
    QStringLiteral("       CASE WHEN CP.SEQUENCIAL_CATEGORIA_PEDIDO IS NOT NULL THEN "
                   "LTRIM(TO_CHAR(CP.SEQUENCIAL_CATEGORIA_PEDIDO,'99999999'))||' - '|| CP.DESCRICAO END DESC_CATEGORIA,"),
    QStringLiteral("       CP.SEQUENCIAL_CATEGORIA_PEDIDO, IGI.CODIGO_NATUREZA_OPERACAO,"),
    QStringLiteral("       CASE WHEN ST.CODIGO_SITUACAO_TRIBUTARIA IS NOT NULL THEN "
                   "ST.CODIGO_SITUACAO_TRIBUTARIA||' - '|| ST.DESCRICAO END DESC_SITUACAO_TRIBUTARIA,"),
    QStringLiteral("       IGI.CODIGO_SITUACAO_TRIBUTARIA, IGI.ALIQUOTA, IGI.REDUCAO, IGI.GERA_COMISSAO, "
                   "IGI.GERA_CONTAS_RECEBER, IGI.GERA_SAIDA_ESTOQUE,"),
    QStringLiteral("       SUBSTR(IGI.OBSERVACAO,1,255) OBSERVACAO, IGI.SEQUENCIAL_ITEM_GRUPO_ICMS"),
    QStringLiteral("  FROM ORBEX_VEN.GRUPO_ICMS GI"),
    QStringLiteral("  JOIN ORBEX_VEN.ITEM_GRUPO_ICMS IGI ON IGI.SEQUENCIAL_GRUPO_ICMS = GI.SEQUENCIAL_GRUPO_ICMS"),
    QStringLiteral("  LEFT JOIN ORBEX_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
                   "IGI.SEQUENCIAL_CATEGORIA_PEDIDO"),
    QStringLiteral("  LEFT JOIN ORBEX_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = "
                   "IGI.CODIGO_SITUACAO_TRIBUTARIA"),
    QStringLiteral(" WHERE GI.SEQUENCIAL_GRUPO_ICMS = :SEQUENCIAL_GRUPO_ICMS"),
    QStringLiteral(" ORDER BY GI.CODIGO_GRUPO_ICMS, IGI.DESTINO, IGI.SEQUENCIAL_CATEGORIA_PEDIDO, "
                   "IGI.CODIGO_NATUREZA_OPERACAO")};

// An outer join: a tax whose type is missing from ORBEX_FIS.TIPO_IMPOSTO still prints.
const QStringList SQL_R_ImpostosAgregados = {QStringLiteral(
    "select /*PRG# 4433*/ ip.*, t.descricao descricao_tipo_imposto from orbex_ven.item_grupo_icms_imposto ip "
    "left join orbex_fis.tipo_imposto t on t.codigo_tipo_imposto = ip.codigo_tipo_imposto where "
    "ip.sequencial_item_grupo_icms = :sequencial_item_grupo_icms order by ip.ordem")};

}  // namespace orbex::grupo_icms
