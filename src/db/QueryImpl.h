#pragma once
// The private state of a Query (internal to the dataset client).
#include "Database.h"
#include "ModifyStatement.h"
#include "Query.h"
#include "RowStore.h"

#include <QHash>
#include <QPointer>

namespace orbex::db {

struct Query::Impl {
    explicit Impl(Query& owner) : q(owner) {}

    Query& q;
    detail::RowStore store;
    QHash<QString, int> fieldIndex;  // upper-case name -> position
    QPointer<Database> registeredWith;
    QMetaObject::Connection transactions;  // to registeredWith's transactionEnded

    int current = -1;            // position of the current row, -1 when there is none
    std::vector<Value> buffer;   // the current row while in edit or insert state
    std::vector<bool> written;   // fields written during this edit
    bool modified = false;
    // An update statement as the rewriter made it, and what applying a row with it needs.
    struct RowPlan {
        bool empty = true;         // comments only: runs nothing
        sql::Plan plan;
        bool single = false;       // one plain statement
        bool findsOneRow = false;  // a modify or delete that must find its row once
    };
    QHash<QString, RowPlan> plans;  // by the statement's lines
    QHash<QString, detail::ModifyStatement> modifies;  // modify statements taken apart, by server text
    QHash<QString, QString> guardedTexts;               // a modify as guardedModify wrote it, by shape
    QHash<QString, detail::StatementShape> applyShapes;  // statements applied, read once

    // Signals to controls wait while controls are disabled; one refresh follows.
    bool layoutPending = false, statePending = false, dataPending = false;

    bool editing() const { return q.state_ == DataSetState::Edit || q.state_ == DataSetState::Insert; }
    Value value(int column) const;
    void fire(const Event& e) { if (e) e(q); }
    void requireActive() const;
    Database& database() const;

    void setState(DataSetState s);
    void emitLayout();
    void emitData();
    void emitRecord(Field* f);
    void emitUpdateData();
    // The connection's transaction ended: settle (commit) or forget (rollback) what
    // applyUpdates applied in it.
    void transactionEnded(bool committed);

    // Posts a row being edited when it was modified, else cancels it (before moving).
    void checkBrowseMode();
    // Moves to `row` between the scroll events.
    void scrollTo(int row);
    void buildFields(Database& db, detail::Result result);
    // The rows of `res` shown: the open's last steps and events.
    void opened(Database& db, detail::Result res);
    void startEdit(std::vector<Value> values);
    // Insert (at the current row) or append: a new row in insert state.
    void beginInsert(bool atEnd);

    // Runs the update statement of `kind` for a row (":OLD_X" from `loaded`, ":X" from
    // `current`, other names from the query's parameters); statements of comments only
    // run nothing.
    void applyRow(detail::RowStore::UpdateKind kind, const std::vector<Value>& loaded,
                  const std::vector<Value>& current);
    // The same for every cached update, in order: single statements travel together in
    // libpq's pipeline, a few round trips for all; the first refused one stops the rest.
    void applyRows(const std::vector<detail::RowStore::Update>& updates);
    // What applies one row: nothing (`plan` empty), the plan as written (`statement`
    // empty: blocks, several steps), or one statement, which may have to find its row once.
    struct RowApply {
        const sql::Plan* plan = nullptr;
        QString statement;
        bool findsOneRow = false;
    };
    RowApply prepareRow(detail::RowStore::UpdateKind kind, const std::vector<Value>& loaded,
                        const std::vector<Value>& current);
    // A statement applied, read once for every row that binds it.
    const detail::StatementShape& shapeOf(const QString& statement);
    // ":OLD_X" from `loaded`, ":X" from `current`, other names from the query's parameters.
    detail::ParamSource rowParams(const std::vector<Value>& loaded, const std::vector<Value>& current) const;
    // The same for one row written at once (no cached updates).
    void applyNow(detail::RowStore::UpdateKind kind, const std::vector<Value>& loaded,
                  const std::vector<Value>& current);
    // A modify's statement for one row: writes only what the row changed, and only where
    // the columns it writes still hold what was read (see ModifyStatement).
    QString guardedModify(const QString& text, const std::vector<Value>& loaded, const std::vector<Value>& current);
    const QStringList& statementFor(detail::RowStore::UpdateKind kind) const;
    // The row being posted: cached, applied at once, or kept in memory.
    void storeRow();
};

}  // namespace orbex::db
