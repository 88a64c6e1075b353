// Editing rows and applying them: edit, insert, post, cancel, delete and cached updates.
#include "QueryImpl.h"

#include "Errors.h"

#include <libpq-fe.h>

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

bool Query::currentRowIsNew() const
{
    if (state_ == DataSetState::Insert) return true;
    return active() && d->current >= 0 && d->store.status(d->current) == RowStore::Status::Inserted;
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

namespace {

// Whether a field still holds the value read. An empty text is stored as Null, so the two
// are the same value here.
bool sameValue(const Value& a, const Value& b)
{
    const auto empty = [](const Value& v) {
        return isNull(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    if (empty(a) || empty(b)) return empty(a) && empty(b);
    return a == b;
}

QString unquoted(const QString& name)
{
    return name.startsWith(u'"') ? name.mid(1, name.size() - 2) : name;
}

QString quotedName(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Whether a column holds the value of the parameter `param`: numbers as the client holds them
// (a double), after the rounding the column applies when storing; dates to the second; texts
// with an empty one as Null; anything else as it is. Names are qualified: the session's
// search path is the host's.
QString holds(const QString& column, const QString& param, DataType type, const Database::ColumnOrigin& origin)
{
    constexpr unsigned kNumeric = 1700;
    const QString value = u':' + param;
    switch (type) {
    case DataType::Float:
    case DataType::Integer: {
        QString rounded = value;
        if (origin.type == kNumeric && origin.typmod >= 4) {
            const int precision = ((origin.typmod - 4) >> 16) & 0xffff, scale = qint16((origin.typmod - 4) & 0xffff);
            rounded = QStringLiteral("(%1)::pg_catalog.numeric(%2,%3)").arg(value).arg(precision).arg(scale);
        }
        return QStringLiteral("(%1)::pg_catalog.float8 IS NOT DISTINCT FROM (%2)::pg_catalog.float8").arg(column, rounded);
    }
    case DataType::Date:
    case DataType::DateTime:
        return QStringLiteral("pg_catalog.date_trunc('second', (%1)::pg_catalog.timestamp) IS NOT DISTINCT FROM "
                              "(%2)::pg_catalog.timestamp")
            .arg(column, value);
    case DataType::String:
    case DataType::Memo:
        return QStringLiteral("COALESCE((%1)::pg_catalog.text, '') = COALESCE((%2)::pg_catalog.text, '')")
            .arg(column, value);
    default:
        return QStringLiteral("%1 IS NOT DISTINCT FROM %2").arg(column, value);
    }
}

// The condition that nobody changed a column since it was read: it holds the value read, or
// already the value this save writes (another step of the same work, or another session,
// stored the same; nothing of theirs is undone).
QString unchangedCheck(const QString& column, const QString& field, DataType type, const Database::ColumnOrigin& origin)
{
    return QStringLiteral("(%1 OR %2)")
        .arg(holds(column, QStringLiteral("OLD_") + field, type, origin), holds(column, field, type, origin));
}

}  // namespace

QString Query::Impl::guardedModify(const QString& text, const std::vector<Value>& loaded,
                                   const std::vector<Value>& current)
{
    auto shape = modifies.find(text);
    if (shape == modifies.end()) shape = modifies.insert(text, detail::ModifyStatement(text));
    const detail::ModifyStatement& m = *shape;
    if (!m.recognised()) return text;
    // A parameter names the row's current value when it is a field's name; OLD_X is the
    // value as read, which this save does not change.
    auto fieldOf = [&](const QString& param) {
        if (param.startsWith(QStringLiteral("OLD_")) && fieldIndex.contains(param.mid(4))) return -1;
        return fieldIndex.value(param, -1);
    };
    // The assignments kept, and those checked, each with the origin of the column it reads.
    std::vector<size_t> keep;
    std::vector<std::pair<size_t, Database::ColumnOrigin>> checked;
    QString key = text;
    for (size_t a = 0; a < m.assignments().size(); ++a) {
        const auto& assignment = m.assignments()[a];
        // An assignment whose fields all read their columns as they are and are unchanged is
        // left out: what others wrote there stays. A field the query computes (NVL(x, 'N'))
        // is written back as shown, as before.
        bool fromFields = false, writes = false;
        for (const QString& p : assignment.params) {
            const int i = fieldOf(p);
            if (i < 0) continue;
            fromFields = true;
            writes = writes || store.columns()[size_t(i)].table == 0
                     || !sameValue(loaded[size_t(i)], current[size_t(i)]);
        }
        if (fromFields && !writes) continue;
        keep.push_back(a);
        key += QStringLiteral("|k%1").arg(a);
        if (assignment.soleParam.isEmpty() || assignment.column.isEmpty()) continue;
        const int i = fieldOf(assignment.soleParam);
        if (i < 0 || sameValue(loaded[size_t(i)], current[size_t(i)])) continue;
        // Only a column read as it is can be compared with what was read: a column of the
        // table itself, or the same column of a view the row was read through, which is then
        // read again the same way, for the same row, as the statement's condition finds it.
        const auto& column = store.columns()[size_t(i)];
        Database::ColumnOrigin origin = database().columnOrigin(column.table, column.tableColumn);
        if (origin.column.compare(unquoted(assignment.column), Qt::CaseInsensitive) != 0) continue;
        const bool own = origin.table.compare(unquoted(m.table()), Qt::CaseInsensitive) == 0 && !origin.view;
        if (!own && !(origin.view && !m.condition().isEmpty())) continue;
        checked.emplace_back(a, std::move(origin));
        key += QStringLiteral("|c%1").arg(a);
    }
    // Rows that change the same fields share one text, written once.
    if (const auto known = guardedTexts.constFind(key); known != guardedTexts.constEnd()) return *known;
    QStringList checks;
    for (const auto& [a, origin] : checked) {
        const auto& assignment = m.assignments()[a];
        const DataType type = store.columns()[size_t(fieldOf(assignment.soleParam))].type;
        if (!origin.view)
            checks << unchangedCheck(assignment.column, assignment.soleParam, type, origin);
        else
            checks << QStringLiteral("EXISTS (SELECT 1 FROM %1.%2 orbex_lido WHERE (%3\n) AND %4)")
                          .arg(quotedName(origin.schema), quotedName(origin.table), m.condition(),
                               unchangedCheck(QStringLiteral("orbex_lido.") + quotedName(origin.column),
                                              assignment.soleParam, type, origin));
    }
    if (guardedTexts.size() > 1000) guardedTexts.clear();
    return *guardedTexts.insert(key, m.build(keep, checks));
}

detail::ParamSource Query::Impl::rowParams(const std::vector<Value>& loaded, const std::vector<Value>& current) const
{
    return [this, &loaded, &current](const QString& name, DataType& type, Value& value) {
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
    };
}

Query::Impl::RowApply Query::Impl::prepareRow(RowStore::UpdateKind kind, const std::vector<Value>& loaded,
                                              const std::vector<Value>& current)
{
    const QString text = statementFor(kind).join(u'\n');
    auto known = plans.find(text);
    if (known == plans.end()) {
        RowPlan p;
        p.empty = UpdateSql::isEffectivelyEmpty(statementFor(kind));
        if (!p.empty) {
            QHash<QString, DataType> types;
            for (const auto& f : q.fields_) {
                types.insert(f->fieldName().toUpper(), f->dataType());
                types.insert(QStringLiteral("OLD_") + f->fieldName().toUpper(), f->dataType());
            }
            p.plan = detail::planFor(database(), text, types);
            p.single = !p.plan.block && p.plan.steps.size() == 1 && p.plan.steps[0].kind == sql::Step::Kind::Statement;
            // A modify or delete of one statement must find its row exactly once; inserts and
            // statements that count no rows run as written.
            p.findsOneRow = p.single && kind != RowStore::UpdateKind::Insert && detail::countsRows(p.plan.steps[0].text);
        }
        known = plans.insert(text, std::move(p));
    }
    const RowPlan& p = *known;
    if (p.empty) return {};
    RowApply apply{&p.plan, {}, p.findsOneRow};
    if (!p.single) return apply;
    apply.statement = kind == RowStore::UpdateKind::Modify && p.findsOneRow
                          ? guardedModify(p.plan.steps[0].text, loaded, current)
                          : p.plan.steps[0].text;
    return apply;
}

const detail::StatementShape& Query::Impl::shapeOf(const QString& statement)
{
    auto known = applyShapes.find(statement);
    if (known != applyShapes.end()) return *known;
    if (applyShapes.size() > 1000) applyShapes.clear();
    return *applyShapes.insert(statement, detail::shapeOf(sql::tokenize(statement)));
}

namespace {

void requireOneRow(const PGresult* res, const QString& statement)
{
    const int rows = QByteArray(PQcmdTuples(const_cast<PGresult*>(res))).toInt();
    if (rows != 1)
        throw RecordChangedError(QStringLiteral("%1 row(s) instead of one, the row read being changed or deleted "
                                                "by another session:\n%2")
                                     .arg(rows)
                                     .arg(statement.trimmed()),
                                 rows);
}

// Statements sent in one round trip at most: their answers wait in the socket until read.
constexpr size_t kPipelineLength = 1000;

}  // namespace

void Query::Impl::applyRow(RowStore::UpdateKind kind, const std::vector<Value>& loaded,
                           const std::vector<Value>& current)
{
    const RowApply apply = prepareRow(kind, loaded, current);
    if (!apply.plan) return;
    if (apply.statement.isEmpty()) {
        detail::runPlan(database(), *apply.plan, rowParams(loaded, current));
        return;
    }
    const detail::Result res = detail::execStatement(database(), apply.statement, rowParams(loaded, current));
    if (apply.findsOneRow) requireOneRow(res.get(), apply.statement);
}

void Query::Impl::applyRows(const std::vector<RowStore::Update>& updates)
{
    Database& db = database();
    std::vector<detail::BoundStatement> batch;
    std::vector<const RowApply*> sent;
    std::vector<RowApply> applies;
    applies.reserve(updates.size());
    auto flush = [&] {
        const std::vector<detail::Result> results = detail::execAll(db, batch);
        for (size_t i = 0; i < results.size(); ++i)
            if (sent[i]->findsOneRow) requireOneRow(results[i].get(), sent[i]->statement);
        batch.clear();
        sent.clear();
    };
    for (const auto& u : updates) {
        applies.push_back(prepareRow(u.kind, u.loaded, u.current));
        const RowApply& apply = applies.back();
        if (!apply.plan) continue;
        if (!apply.statement.isEmpty()) {
            detail::BoundStatement bound =
                detail::bindStatement(db, shapeOf(apply.statement), rowParams(u.loaded, u.current));
            // The first row of a statement whose texts the server has not typed yet goes alone.
            if (detail::settleTextTypes(db, bound)) {
                batch.push_back(std::move(bound));
                sent.push_back(&apply);
                if (batch.size() >= kPipelineLength) flush();
                continue;
            }
        }
        flush();
        applyRow(u.kind, u.loaded, u.current);
    }
    flush();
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
    d->applyRows(updates);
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
