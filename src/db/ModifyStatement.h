#pragma once
// A cached modify as the server runs it, taken apart so that a row's save neither undoes
// another session's work nor passes unnoticed when the row is gone (internal to the dataset
// client).
//
// `UPDATE target SET a = ..., b = ... WHERE condition`: a row's save keeps only the
// assignments whose values it changed, and its condition also asks each column it writes to
// still hold the value read when the row was loaded. A column another session changed in
// the meantime, or a row it deleted, then leaves the statement without a row to update,
// which the caller reports; a column nobody else touched saves as before, and what others
// wrote to the columns this save leaves alone stays.
#include <QString>
#include <QStringList>

#include <vector>

namespace orbex::db::detail {

class ModifyStatement {
public:
    struct Assignment {
        QString text;        // "col = value" as written
        QString column;      // the target column, folded as the server names it; empty for (a, b) = ...
        QString soleParam;   // upper-case NAME when the value is exactly ":NAME"
        QStringList params;  // upper-case names of every parameter in the value
    };

    // Parses a statement in the server's dialect; recognised() is false for anything that is
    // not one plain UPDATE with a SET list.
    explicit ModifyStatement(const QString& sql);
    ModifyStatement() = default;

    bool recognised() const { return recognised_; }
    // The target table's name without schema, folded.
    const QString& table() const { return table_; }
    const std::vector<Assignment>& assignments() const { return assignments_; }
    // What follows WHERE (empty without one).
    const QString& condition() const { return condition_; }

    // The statement writing only the assignments `keep` (indices, in order) and requiring
    // every condition of `checks` besides its own. Without any assignment to keep, it writes
    // the first target column onto itself: nothing changes, but the row must still be there.
    QString build(const std::vector<size_t>& keep, const QStringList& checks) const;

private:
    bool recognised_ = false;
    QString table_;
    QString head_;       // up to and including SET
    QString condition_;  // what follows WHERE (empty without a WHERE)
    QString tail_;       // RETURNING ... and what follows the condition
    std::vector<Assignment> assignments_;
};

// Whether a statement's count of rows tells if the row it addresses was found: a single
// UPDATE or DELETE.
bool countsRows(const QString& sql);

}  // namespace orbex::db::detail
