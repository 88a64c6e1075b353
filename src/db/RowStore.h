#pragma once
// The rows of an open dataset: the server's result kept as it came (cells converted when
// read) plus an overlay of the rows edited, inserted or deleted since (internal to the
// dataset client). Row positions count visible rows from 0; cached deletes stay stored,
// hidden, until the cache is committed or cancelled.
#include "Statement.h"
#include "Types.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace orbex::db::detail {

class RowStore {
public:
    enum class Status : quint8 { Unmodified, Modified, Inserted };
    struct Column {
        QString name;
        DataType type;
        int size;
        // The table column it reads as it is (PQftable, PQftablecol); 0 for an expression.
        unsigned table = 0;
        int tableColumn = 0;
    };
    enum class UpdateKind { Insert, Modify, Delete };
    struct Update {
        UpdateKind kind;
        std::vector<Value> loaded, current;
        qint64 id = 0;  // the row's id
    };

    // `style`: how the session wrote the result's dates.
    void load(Result result, std::vector<Column> columns, DateStyle style);
    void clear();

    const std::vector<Column>& columns() const { return columns_; }
    int count() const { return int(anyDeleted_ ? visible_.size() : rows_.size()); }

    Value value(int row, int column) const;
    Value loadedValue(int row, int column) const;
    std::vector<Value> values(int row) const;
    Status status(int row) const { return at(row).status; }
    qint64 id(int row) const { return idOf(at(row)); }
    // Position of the visible row with this id, or -1.
    int find(qint64 id) const;

    // A new, empty row at position `at` (count() appends); returns its position.
    int insertNew(int at);
    // Drops a row without a trace (a row never applied, or one deleted on the server).
    void remove(int row);
    // Cached edit: the row now shows `values`, to be applied later.
    void setCurrent(int row, std::vector<Value> values);
    // The row now holds `values` as loaded (applied, or edited in memory).
    void accept(int row, std::vector<Value> values);
    // Cached delete: hidden until the cache is committed or cancelled.
    void markDeleted(int row);

    bool pending() const;
    // What applying the cache runs: deletes first, then inserts and modifies in row order.
    // Changes already applied in the open transaction are left out; a row changed again
    // since is modified from the values applied.
    std::vector<Update> pendingUpdates() const;
    // `updates` reached the server inside a transaction that has not ended yet: the cache
    // keeps them pending until that transaction commits (settleApplied) or rolls back
    // (forgetApplied, after which the same updates are applied again).
    void markApplied(const std::vector<Update>& updates);
    void settleApplied();
    void forgetApplied();
    // The cache as applied: current values become the loaded ones, deletes go.
    void commitUpdates();
    // Every row as loaded: inserted rows go, deleted ones come back.
    void cancelUpdates();

private:
    // What a row holds beyond the result: only rows edited, inserted or applied have one.
    struct Edits {
        qint64 id = 0;  // a row made here has no result row to take its id from
        std::optional<std::vector<Value>> loaded;   // when no longer the result's
        std::optional<std::vector<Value>> current;  // cached edits
        // What the open transaction holds of this row, not yet committed.
        std::optional<std::vector<Value>> applied;
    };
    // Every open row pays for this record, so it stays small: a result row's id is its
    // row in the result, everything else waits in `edits` until the row changes.
    struct Row {
        int source = -1;  // row of the result, -1 for a row made here
        Status status = Status::Unmodified;
        bool deleted = false;
        bool deleteApplied = false;
        std::unique_ptr<Edits> edits;
    };
    static_assert(sizeof(Row) <= 16, "one record per open row: keep it small");

    static qint64 idOf(const Row& r) { return r.source >= 0 ? r.source : r.edits->id; }
    static Edits& editsOf(Row& r);
    // Drops the edits of a result row once they hold nothing.
    static void trim(Row& r);
    const Row& at(int row) const { return rows_[size_t(storageIndex(row))]; }
    Row& at(int row) { return rows_[size_t(storageIndex(row))]; }
    int storageIndex(int row) const { return anyDeleted_ ? visible_[size_t(row)] : row; }
    Value loadedCell(const Row& r, int column) const;
    Value currentCell(const Row& r, int column) const;
    void rebuildVisible();

    Result result_;
    std::vector<Column> columns_;
    DateStyle dateStyle_;
    std::vector<Row> rows_;      // in display order, cached deletes included
    std::vector<int> visible_;   // storage index of each visible row, when any is deleted
    bool anyDeleted_ = false;
    qint64 nextId_ = 0;
};

}  // namespace orbex::db::detail
