#pragma once
// Rewrites the library's Oracle-dialect SQL into what PostgreSQL with orafce runs.
// Pure text-to-text: no connection. A construct it does not know passes unchanged (and
// fails on the server with the server's message); it never changes what a statement means.
#include "Types.h"

#include <QHash>
#include <QString>

#include <vector>

namespace orbex::db::sql {

// One step of a rewritten statement. Texts keep ":name" parameters; the executor binds
// them by name with their values (never pasted into the text).
struct Step {
    enum class Kind {
        Statement,  // run it (rows, if any, belong to the caller for the last Statement)
        Commit,     // commit the session's transaction
        Rollback,   // roll the session's transaction back
    };
    Kind kind = Kind::Statement;
    QString text;
};

struct Plan {
    std::vector<Step> steps;
    // An anonymous block that became several steps: the executor runs them atomically
    // (all or nothing, as one statement of the original server).
    bool block = false;
};

// `paramTypes`: the declared type of each bound parameter by upper-case name, used where a
// value must be typed inside a procedural block.
Plan rewrite(const QString& oracleSql, const QHash<QString, DataType>& paramTypes = {});

// The single-statement form, for statements that are not blocks.
QString rewriteStatement(const QString& oracleSql);

}  // namespace orbex::db::sql
