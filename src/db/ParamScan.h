#pragma once
// Finds the ":name" parameter references of a SQL text (internal to the dataset client).
#include <QString>

#include <vector>

namespace orbex::db::detail {

struct ParamRef {
    qsizetype start;   // position of the ':'
    qsizetype length;  // ':' plus the name
    QString name;
};

// Every reference in text order; quoted texts, quoted identifiers, dollar-quoted bodies,
// comments, "::" casts and ":=" assignments are skipped.
std::vector<ParamRef> findParamRefs(const QString& sql);

// The text with comments removed (quoted parts kept), trimmed.
QString stripComments(const QString& sql);

}  // namespace orbex::db::detail
