#pragma once
// The insert, modify and delete statements that apply a dataset's cached updates.
// ":X" takes field X's current value, ":OLD_X" the value as loaded. A statement made
// only of comments (or empty) runs nothing, which makes in-memory datasets.
#include <QString>
#include <QStringList>

namespace orbex::db {

class UpdateSql {
public:
    QStringList insertSql, modifySql, deleteSql;
    static bool isEffectivelyEmpty(const QStringList& sql);
};

}  // namespace orbex::db
