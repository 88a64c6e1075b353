/*
 * Answers cell reads from layers: cached edits first, then values accepted since loading, then the
 * result itself. Edits and deletes change only the row records here; pendingUpdates turns them
 * into work, markApplied notes what an open transaction holds, and settleApplied or forgetApplied
 * ends that note. Positions go through visible_ while a cached delete hides a row, so code that
 * adds, drops or hides stored rows must rebuild or clear that list.
 */
#include "RowStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace orbex::db::detail {

void RowStore::load(Result result, std::vector<Column> columns, DateStyle style)
{
    clear();
    dateStyle_ = style;
    result_ = std::move(result);
    columns_ = std::move(columns);
    const int n = result_ ? PQntuples(result_.get()) : 0;
    rows_.resize(size_t(n));
    for (int i = 0; i < n; ++i) rows_[size_t(i)].source = i;
    // Result rows use their index as id, so new ids start after them: with 5 rows loaded, the
    // first inserted row gets id 5.
    nextId_ = n;
}

RowStore::Edits& RowStore::editsOf(Row& r)
{
    if (!r.edits) r.edits = std::make_unique<Edits>();
    return *r.edits;
}

// A row made here keeps its edits even when they hold no values, because its id lives there.
void RowStore::trim(Row& r)
{
    if (r.source >= 0 && r.edits && !r.edits->loaded && !r.edits->current && !r.edits->applied) r.edits.reset();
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
    if (r.edits && r.edits->loaded) return (*r.edits->loaded)[size_t(column)];
    if (r.source < 0 || !result_) return {};
    PGresult* res = result_.get();
    if (PQgetisnull(res, r.source, column)) return {};
    return decodeCell(PQgetvalue(res, r.source, column), PQgetlength(res, r.source, column),
                      columns_[size_t(column)].type, dateStyle_);
}

Value RowStore::currentCell(const Row& r, int column) const
{
    return r.edits && r.edits->current ? (*r.edits->current)[size_t(column)] : loadedCell(r, column);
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
        if (idOf(at(i)) == id) return i;
    return -1;
}

// With a delete hidden, the new row goes directly before the visible row at this position. For
// stored rows A, B (deleted), C, position 1 maps to storage 2, giving A, B, new, C.
int RowStore::insertNew(int at)
{
    const int storage = at < count() ? storageIndex(at) : int(rows_.size());
    Row r;
    r.status = Status::Inserted;
    Edits& e = editsOf(r);
    e.id = nextId_++;
    e.current.emplace(columns_.size());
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
    editsOf(r).current = std::move(values);
    // An inserted row stays Inserted when edited, so it still goes out as an insert.
    if (r.status == Status::Unmodified) r.status = Status::Modified;
}

void RowStore::accept(int row, std::vector<Value> values)
{
    Row& r = at(row);
    Edits& e = editsOf(r);
    e.loaded = std::move(values);
    e.current.reset();
    r.status = Status::Unmodified;
}

void RowStore::markDeleted(int row)
{
    Row& r = at(row);
    // An insert already applied in the open transaction must stay stored, so that a delete is sent
    // for it.
    if (r.status == Status::Inserted && !r.edits->applied) {  // a row made here always has edits
        remove(row);  // never reached the server: nothing to apply
        return;
    }
    r.deleted = true;
    anyDeleted_ = true;
    rebuildVisible();
}

// Storage indexes shift when rows come or go, so the list is made afresh. With nothing deleted it
// is left empty and positions equal storage indexes.
void RowStore::rebuildVisible()
{
    visible_.clear();
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].deleted) visible_.push_back(int(i));
    anyDeleted_ = visible_.size() != rows_.size();
    if (!anyDeleted_) visible_.clear();
}

// Applied changes still count until the transaction ends, since markApplied leaves status and
// deleted alone.
bool RowStore::pending() const
{
    for (const Row& r : rows_)
        if (r.deleted || r.status != Status::Unmodified) return true;
    return false;
}

std::vector<RowStore::Update> RowStore::pendingUpdates() const
{
    auto loadedOf = [this](const Row& r) {
        if (r.edits && r.edits->applied) return *r.edits->applied;  // the server's row inside the open transaction
        std::vector<Value> v(columns_.size());
        if (r.status != Status::Inserted)
            for (size_t c = 0; c < v.size(); ++c) v[c] = loadedCell(r, int(c));
        return v;
    };
    std::vector<Update> out;
    for (const Row& r : rows_)
        if (r.deleted && !r.deleteApplied) out.push_back({UpdateKind::Delete, loadedOf(r), loadedOf(r), idOf(r)});
    for (const Row& r : rows_) {
        if (r.deleted || r.status == Status::Unmodified) continue;
        const Edits* e = r.edits.get();
        std::vector<Value> current = e && e->current ? *e->current : loadedOf(r);
        // Compares with what the transaction holds: a row changed from 1 to 2 and applied is
        // skipped, but changed again to 3 it becomes a modify from 2 to 3.
        if (e && e->applied && *e->applied == current) continue;
        const bool insert = r.status == Status::Inserted && !(e && e->applied);
        out.push_back({insert ? UpdateKind::Insert : UpdateKind::Modify, loadedOf(r), std::move(current), idOf(r)});
    }
    return out;
}

void RowStore::markApplied(const std::vector<Update>& updates)
{
    // Rows by id, read once: many updates over many rows cost their sum, not their product.
    std::unordered_map<qint64, Row*> byId;
    byId.reserve(updates.size());
    for (const Update& u : updates) byId.emplace(u.id, nullptr);
    for (Row& r : rows_)
        if (auto it = byId.find(idOf(r)); it != byId.end()) it->second = &r;
    for (const Update& u : updates) {
        Row* r = byId[u.id];
        // The row may have been dropped since the update was collected.
        if (!r) continue;
        if (u.kind == UpdateKind::Delete) r->deleteApplied = true;
        else editsOf(*r).applied = u.current;
    }
}

void RowStore::settleApplied()
{
    // Must be read before the erase, which removes the very rows that carry the flag.
    const bool anyDeleteApplied = std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.deleteApplied; });
    std::erase_if(rows_, [](const Row& r) { return r.deleteApplied; });
    for (Row& r : rows_) {
        if (!r.edits || !r.edits->applied) continue;
        Edits& e = *r.edits;
        // An edit made after applying survives the commit as a modify against the committed
        // values, even on a row that began as an insert.
        const bool changedSince = e.current && *e.current != *e.applied;
        e.loaded = std::exchange(e.applied, std::nullopt);
        if (!changedSince) e.current.reset();
        r.status = changedSince ? Status::Modified : Status::Unmodified;
    }
    if (anyDeleteApplied) rebuildVisible();
}

// Status and current values stay, so pendingUpdates offers a modified row again, from its loaded
// values.
void RowStore::forgetApplied()
{
    for (Row& r : rows_) {
        if (r.edits) r.edits->applied.reset();
        r.deleteApplied = false;
        trim(r);
    }
}

void RowStore::commitUpdates()
{
    std::erase_if(rows_, [](const Row& r) { return r.deleted; });
    for (Row& r : rows_) {
        r.status = Status::Unmodified;
        if (!r.edits) continue;
        Edits& e = *r.edits;
        // A row without cached edits keeps the loaded values it has.
        if (e.current) e.loaded = std::exchange(e.current, std::nullopt);
        e.applied.reset();
        trim(r);
    }
    visible_.clear();
    anyDeleted_ = false;
}

// Values taken in by accept stay, so a row returns to its last accepted state, not necessarily to
// the result's.
void RowStore::cancelUpdates()
{
    std::erase_if(rows_, [](const Row& r) { return r.status == Status::Inserted; });
    for (Row& r : rows_) {
        if (r.edits) {
            r.edits->current.reset();
            r.edits->applied.reset();
            trim(r);
        }
        r.deleted = false;
        r.deleteApplied = false;
        r.status = Status::Unmodified;
    }
    visible_.clear();
    anyDeleted_ = false;
}

}  // namespace orbex::db::detail
