#pragma once
// Rewrites the library's Oracle-dialect SQL into what PostgreSQL with orafce runs.
// Pure text-to-text: no connection. A construct it does not know passes unchanged (and
// fails on the server with the server's message); it never changes what a statement means.
//
// Statements: SEQ.NEXTVAL / CURRVAL (not a column NEXTVAL of a table the statement names),
// bare SYSDATE, USER (the session's user in upper case, as the catalog views name users),
// MINUS, ROWNUM limits (a LIMIT of a plain query; the one table or derived table of a
// grouped, distinct, aggregated or ordered query limited in a subquery of its own, as ROWNUM
// numbers rows before those; any other form refused with an error) and ROWNUM in select lists, "(+)" joins of comma-joined
// FROM lists, SCHEMA.PKG_X.ROUTINE (packages are schemas of their own; not a column of a
// table SCHEMA.PKG_X the statement names), FROM TABLE(routine(...)), SCHEMA.DUAL, DELETE
// without FROM, table-qualified assignment targets of UPDATE (UPDATE T A SET A.X = ...),
// subqueries in FROM without alias, SUBSTR from position 0, LISTAGG, quoted names in the
// original's upper-case normal form, names with "#", q'[...]' texts, texts holding a
// backslash (as E'...', so they read the same whatever standard_conforming_strings is),
// LIKE without ESCAPE (ESCAPE '': the original's LIKE has no escape character),
// UPDATE DUAL SET DUMMY = DUMMY (a one-row read that changes nothing) and SET ROLE r
// IDENTIFIED BY pw (a check that the session's user is a member of r; roles come by
// membership, and the password is dropped).
//
// Comments stay where they are and never change what runs: a "--" comment carries its line
// break wherever a rewrite moves it. Texts, quoted names and comments (nested, as the server
// reads them) are never rewritten. The time grows with the statement's length (times its
// nesting depth; a statement nested more than 255 parentheses deep is refused with an Error).
//
// Anonymous blocks: see SqlBlock.cpp. Plain statements become steps; routine calls and
// blocks with declarations or control flow become DO blocks whose bind values are read from
// transaction-local settings (the executor must run such a plan as a block).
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
