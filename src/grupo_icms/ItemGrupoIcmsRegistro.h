#pragma once
// The ICMS group item record (ORBEX_VEN.ITEM_GRUPO_ICMS): its columns as one table (name,
// default of a new item, stored expression), the statements built from it, the defaults of
// a new item and the display formats of the item list.
#include "db/Types.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace orbex::db {
class Query;
}

namespace orbex::grupo_icms {

struct ColunaItem {
    QString nome;
    QVariant padrao;    // value of a new item; invalid: stays empty
    QString expressao;  // stored expression of insert and modify; empty: the plain value
};

// Every table column, the key first, in the order of the insert statement.
const std::vector<ColunaItem>& ColunasItemGrupoIcms();

// Upd_Item_Grupo_Icms. Insert and modify store the same expressions, so a value left empty
// is defaulted the same way whichever statement writes it.
QStringList SQL_InsertItemGrupoIcms();
QStringList SQL_ModifyItemGrupoIcms();
extern const QStringList SQL_DeleteItemGrupoIcms;

// Q_Item_Grupo_IcmsAfterInsert: a key from orbex_ven.sq_item_grupo_icms, the group's key
// and every column's default.
void AplicaPadroesItem(db::Query& item, const db::Value& sequencialGrupo);

// Q_Item_Grupo_IcmsAfterOpen: the display formats of the rates and percentages.
void FormataItem(db::Query& item);

// A configuration column of ORBEX.CONFIG_ORBEX as an integer: a missing row, column or
// value reads as 0.
int ConfiguracaoInteira(const QString& coluna);
// Several of them, in order, read in one statement.
std::vector<int> ConfiguracoesInteiras(const QStringList& colunas);

// Writes `valor` into the row's column only when it differs from what the column holds,
// so that reading a row never marks it changed (on a stored row an empty number stays
// empty rather than becoming 0).
void AtribuiSeDiferente(db::Query& item, const QString& coluna, const db::Value& valor);
// The column's number; an empty one reads as 0.
double NumeroOuZero(db::Query& item, const QString& coluna);

}  // namespace orbex::grupo_icms
