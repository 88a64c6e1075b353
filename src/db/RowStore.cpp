#include "RowStore.h"

#include <libpq-fe.h>

#include <algorithm>

namespace orbex::db::detail {

void RowStore::load(Result result, std::vector<Column> columns, DateStyle style)
{
    clear();
    dateStyle_ = style;
    result_ = std::move(result);
    columns_ = std::move(columns);
    const int n = result_ ? PQntuples(result_.get()) : 0;
    rows_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        rows_[size_t(i)].source = i;
        rows_[size_t(i)].id = i;
    }
    nextId_ = n;
}

void RowStore::clear()
{
    result_.reset();
    columns_.clear();
    rows_.clear();
    visible_.clear();
    anyDeleted_ = false;
    nextId_ = 0;
}

Value RowStore::loadedCell(const Row& r, int column) const
{
    if (r.loaded) return (*r.loaded)[size_t(column)];
    if (r.source < 0 || !result_) return {};
    PGresult* res = result_.get();
    if (PQgetisnull(res, r.source, column)) return {};
    return decodeCell(PQgetvalue(res, r.source, column), PQgetlength(res, r.source, column),
                      columns_[size_t(column)].type, dateStyle_);
}

Value RowStore::currentCell(const Row& r, int column) const
{
    return r.current ? (*r.current)[size_t(column)] : loadedCell(r, column);
}

Value RowStore::value(int row, int column) const { return currentCell(at(row), column); }
Value RowStore::loadedValue(int row, int column) const { return loadedCell(at(row), column); }

std::vector<Value> RowStore::values(int row) const
{
    const Row& r = at(row);
    std::vector<Value> out(columns_.size());
    for (size_t c = 0; c < out.size(); ++c) out[c] = currentCell(r, int(c));
    return out;
}

int RowStore::find(qint64 id) const
{
    for (int i = 0, n = count(); i < n; ++i)
        if (at(i).id == id) return i;
    return -1;
}

int RowStore::insertNew(int at)
{
    const int storage = at < count() ? storageIndex(at) : int(rows_.size());
    Row r;
    r.status = Status::Inserted;
    r.id = nextId_++;
    r.current = std::make_unique<std::vector<Value>>(columns_.size());
    rows_.insert(rows_.begin() + storage, std::move(r));
    if (anyDeleted_) rebuildVisible();
    return at;
}

void RowStore::remove(int row)
{
    rows_.erase(rows_.begin() + storageIndex(row));
    if (anyDeleted_) rebuildVisible();
}

void RowStore::setCurrent(int row, std::vector<Value> values)
{
    Row& r = at(row);
    r.current = std::make_unique<std::vector<Value>>(std::move(values));
    if (r.status == Status::Unmodified) r.status = Status::Modified;
}

void RowStore::accept(int row, std::vector<Value> values)
{
    Row& r = at(row);
    r.loaded = std::make_unique<std::vector<Value>>(std::move(values));
    r.current.reset();
    r.status = Status::Unmodified;
}

void RowStore::markDeleted(int row)
{
    Row& r = at(row);
    if (r.status == Status::Inserted && !r.applied) {
        remove(row);  // never reached the server: nothing to apply
        return;
    }
    r.deleted = true;
    anyDeleted_ = true;
    rebuildVisible();
}

void RowStore::rebuildVisible()
{
    visible_.clear();
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].deleted) visible_.push_back(int(i));
    anyDeleted_ = visible_.size() != rows_.size();
    if (!anyDeleted_) visible_.clear();
}

bool RowStore::pending() const
{
    for (const Row& r : rows_)
        if (r.deleted || r.status != Status::Unmodified) return true;
    return false;
}

std::vector<RowStore::Update> RowStore::pendingUpdates() const
{
    auto loadedOf = [this](const Row& r) {
        if (r.applied) return *r.applied;  // the server's row inside the open transaction
        std::vector<Value> v(columns_.size());
        if (r.status != Status::Inserted)
            for (size_t c = 0; c < v.size(); ++c) v[c] = loadedCell(r, int(c));
        return v;
    };
    std::vector<Update> out;
    for (const Row& r : rows_)
        if (r.deleted && !r.deleteApplied) out.push_back({UpdateKind::Delete, loadedOf(r), loadedOf(r), r.id});
    for (const Row& r : rows_) {
        if (r.deleted || r.status == Status::Unmodified) continue;
        std::vector<Value> current = r.current ? *r.current : loadedOf(r);
        if (r.applied && *r.applied == current) continue;
        const bool insert = r.status == Status::Inserted && !r.applied;
        out.push_back({insert ? UpdateKind::Insert : UpdateKind::Modify, loadedOf(r), std::move(current), r.id});
    }
    return out;
}

void RowStore::markApplied(const std::vector<Update>& updates)
{
    for (const Update& u : updates)
        for (Row& r : rows_) {
            if (r.id != u.id) continue;
            if (u.kind == UpdateKind::Delete) r.deleteApplied = true;
            else r.applied = std::make_unique<std::vector<Value>>(u.current);
            break;
        }
}

void RowStore::settleApplied()
{
    const bool anyDeleteApplied = std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.deleteApplied; });
    std::erase_if(rows_, [](const Row& r) { return r.deleteApplied; });
    for (Row& r : rows_) {
        if (!r.applied) continue;
        const bool changedSince = r.current && *r.current != *r.applied;
        r.loaded = std::move(r.applied);
        if (!changedSince) r.current.reset();
        r.status = changedSince ? Status::Modified : Status::Unmodified;
    }
    if (anyDeleteApplied) rebuildVisible();
}

void RowStore::forgetApplied()
{
    for (Row& r : rows_) {
        r.applied.reset();
        r.deleteApplied = false;
    }
}

void RowStore::commitUpdates()
{
    std::erase_if(rows_, [](const Row& r) { return r.deleted; });
    for (Row& r : rows_) {
        if (r.current) r.loaded = std::move(r.current);
        r.status = Status::Unmodified;
        r.applied.reset();
    }
    visible_.clear();
    anyDeleted_ = false;
}

void RowStore::cancelUpdates()
{
    std::erase_if(rows_, [](const Row& r) { return r.status == Status::Inserted; });
    for (Row& r : rows_) {
        r.current.reset();
        r.applied.reset();
        r.deleted = false;
        r.deleteApplied = false;
        r.status = Status::Unmodified;
    }
    visible_.clear();
    anyDeleted_ = false;
}

}  // namespace orbex::db::detail
