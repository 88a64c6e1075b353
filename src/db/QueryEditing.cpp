// Editing rows and applying them: edit, insert, post, cancel, delete and cached updates.
#include "QueryImpl.h"

#include "Errors.h"

namespace orbex::db {

using detail::RowStore;

void Query::Impl::startEdit(std::vector<Value> values)
{
    buffer = std::move(values);
    written.assign(buffer.size(), false);
    modified = false;
}

void Query::Impl::checkBrowseMode()
{
    if (!editing()) return;
    emitUpdateData();
    if (modified) q.post();
    else q.cancel();
}

void Query::edit()
{
    if (d->editing()) return;
    d->requireActive();
    if (recordCount() == 0) {
        insert();
        return;
    }
    d->fire(beforeEdit);
    d->startEdit(d->store.values(d->current));
    d->setState(DataSetState::Edit);
    d->emitRecord(nullptr);
    d->fire(afterEdit);
}

void Query::Impl::beginInsert(bool atEnd)
{
    Impl& d = *this;
    d.requireActive();
    d.checkBrowseMode();
    d.fire(q.beforeInsert);
    d.fire(q.beforeScroll);
    d.current = d.store.insertNew(atEnd ? d.store.count() : std::max(d.current, 0));
    d.startEdit(std::vector<Value>(size_t(q.fieldCount())));
    d.setState(DataSetState::Insert);
    try {
        d.fire(q.onNewRecord);
    } catch (...) {
        // A refused new row goes without the cancel events.
        d.store.remove(d.current);
        d.current = std::min(d.current, d.store.count() - 1);
        d.buffer.clear();
        d.setState(DataSetState::Browse);
        throw;
    }
    d.modified = false;  // defaults alone do not make the row worth posting
    d.emitData();
    d.fire(q.afterInsert);
    d.fire(q.afterScroll);
}

void Query::insert() { d->beginInsert(false); }
void Query::append() { d->beginInsert(true); }

void Query::post()
{
    if (!d->editing()) return;
    d->emitUpdateData();
    d->fire(beforePost);
    for (const auto& f : fields_)
        if (f->required() && isNull(d->buffer[size_t(f->index())]))
            throw Error(QStringLiteral("Field '%1' must have a value").arg(f->displayLabel()));
    d->storeRow();
    d->buffer.clear();
    d->modified = false;
    bof_ = eof_ = false;
    d->setState(DataSetState::Browse);
    d->emitData();
    d->fire(afterPost);
}

void Query::Impl::storeRow()
{
    if (q.cached_) {
        store.setCurrent(current, buffer);
        return;
    }
    if (q.updateObject_) {
        const bool inserting = q.state_ == DataSetState::Insert;
        std::vector<Value> loaded(buffer.size());
        if (!inserting)
            for (size_t c = 0; c < loaded.size(); ++c) loaded[c] = store.loadedValue(current, int(c));
        applyNow(inserting ? RowStore::UpdateKind::Insert : RowStore::UpdateKind::Modify, loaded, buffer);
    }
    store.accept(current, buffer);
}

void Query::cancel()
{
    if (!d->editing()) return;
    d->fire(beforeCancel);
    if (state_ == DataSetState::Insert) {
        d->store.remove(d->current);
        d->current = std::min(d->current, recordCount() - 1);
        bof_ = eof_ = recordCount() == 0;
    }
    d->buffer.clear();
    d->modified = false;
    d->setState(DataSetState::Browse);
    d->emitData();
    d->fire(afterCancel);
}

void Query::deleteRecord()
{
    d->requireActive();
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (recordCount() == 0) throw Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    d->fire(beforeDelete);
    d->fire(beforeScroll);
    if (cached_) {
        d->store.markDeleted(d->current);
    } else {
        if (updateObject_) {
            std::vector<Value> loaded(fields_.size());
            for (size_t c = 0; c < loaded.size(); ++c) loaded[c] = d->store.loadedValue(d->current, int(c));
            d->applyNow(RowStore::UpdateKind::Delete, loaded, loaded);
        }
        d->store.remove(d->current);
    }
    d->buffer.clear();
    d->modified = false;
    d->current = std::min(d->current, recordCount() - 1);
    bof_ = eof_ = recordCount() == 0;
    d->setState(DataSetState::Browse);
    d->emitData();
    d->fire(afterDelete);
    d->fire(afterScroll);
}

// --- cached updates ---

const QStringList& Query::Impl::statementFor(RowStore::UpdateKind kind) const
{
    const UpdateSql& u = *q.updateObject_;
    return kind == RowStore::UpdateKind::Insert ? u.insertSql : kind == RowStore::UpdateKind::Modify ? u.modifySql : u.deleteSql;
}

void Query::Impl::applyNow(RowStore::UpdateKind kind, const std::vector<Value>& loaded,
                           const std::vector<Value>& current)
{
    if (UpdateSql::isEffectivelyEmpty(statementFor(kind))) return;
    // Inside the caller's transaction a failure must not end it.
    detail::AtomicScope scope(database(), false);
    applyRow(kind, loaded, current);
    scope.finish();
}

void Query::Impl::applyRow(RowStore::UpdateKind kind, const std::vector<Value>& loaded,
                           const std::vector<Value>& current)
{
    const QStringList& lines = statementFor(kind);
    if (UpdateSql::isEffectivelyEmpty(lines)) return;
    Database& db = database();
    const QString text = lines.join(u'\n');
    auto plan = plans.find(text);
    if (plan == plans.end()) {
        QHash<QString, DataType> types;
        for (const auto& f : q.fields_) {
            types.insert(f->fieldName().toUpper(), f->dataType());
            types.insert(QStringLiteral("OLD_") + f->fieldName().toUpper(), f->dataType());
        }
        plan = plans.insert(text, detail::planFor(db, text, types));
    }
    detail::runPlan(db, *plan, [&](const QString& name, DataType& type, Value& value) {
        if (name.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive)) {
            const int i = fieldIndex.value(name.mid(4).toUpper(), -1);
            if (i >= 0) {
                type = q.fields_[size_t(i)]->dataType();
                value = loaded[size_t(i)];
                return true;
            }
        }
        const int i = fieldIndex.value(name.toUpper(), -1);
        if (i >= 0) {
            type = q.fields_[size_t(i)]->dataType();
            value = current[size_t(i)];
            return true;
        }
        if (const Param* p = q.params_.findParam(name)) {
            type = p->dataType();
            value = p->value();
            return true;
        }
        return false;
    });
}

void Query::setCachedUpdates(bool on)
{
    if (cached_ && !on && active()) cancelUpdates();
    cached_ = on;
}

bool Query::updatesPending() const { return active() && d->store.pending(); }

void Query::applyUpdates()
{
    if (!cached_) throw Error(QStringLiteral("Cached updates are not enabled"));
    if (!active()) return;
    d->checkBrowseMode();
    const auto updates = d->store.pendingUpdates();
    if (updates.empty()) return;
    if (!updateObject_) throw Error(QStringLiteral("No update statements to apply the cached updates"));
    if (std::all_of(updates.begin(), updates.end(),
                    [&](const auto& u) { return UpdateSql::isEffectivelyEmpty(d->statementFor(u.kind)); }))
        return;  // an in-memory dataset: nothing reaches the server
    // All or nothing. The cache counts what was applied as stored only once the transaction
    // that holds it commits (Database tells, settleApplied); a rollback forgets it, so a
    // retry applies the same changes again. An apply outside a transaction commits at once.
    detail::AtomicScope scope(d->database());
    for (const auto& u : updates) d->applyRow(u.kind, u.loaded, u.current);
    d->store.markApplied(updates);
    try {
        scope.finish();
    } catch (...) {
        d->store.forgetApplied();
        throw;
    }
}

void Query::Impl::transactionEnded(bool committed)
{
    if (!q.active()) return;
    if (committed)
        store.settleApplied();  // the rows show the same values: nothing to redraw
    else
        store.forgetApplied();
}

void Query::commitUpdates()
{
    if (!active()) return;
    d->store.commitUpdates();
    d->emitData();
}

void Query::cancelUpdates()
{
    if (!active()) return;
    cancel();
    const Bookmark here = bookmark();
    d->store.cancelUpdates();
    const int row = d->store.find(here);
    d->current = row >= 0 ? row : (recordCount() > 0 ? 0 : -1);
    bof_ = eof_ = recordCount() == 0;
    d->emitData();
}

}  // namespace orbex::db
