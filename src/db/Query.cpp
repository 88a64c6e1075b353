/*
 * Turns a SQL text into a row set with a cursor: setSql parses the parameters, open plans and runs
 * the statement, and opened builds the fields and loads the store before listeners hear of it. The
 * cursor, current, counts from 0 and is -1 without a row, while bof_ and eof_ are kept beside it.
 * Moves first let checkBrowseMode post or cancel an edit in progress, then pass through scrollTo
 * for the events. Signals are held back while controls are disabled, and enableControls sends them
 * once.
 */
#include "QueryImpl.h"

#include "Errors.h"
#include "ValueText.h"

#include <libpq-fe.h>

namespace orbex::db {

Query::Query(QObject* parent) : QObject(parent), d(std::make_unique<Impl>(*this))
{
    // recordChanged carries a Field*: known to queued connections and signal spies.
    static const int fieldPointerType = qRegisterMetaType<Field*>();
    Q_UNUSED(fieldPointerType);
}

Query::~Query()
{
    // Destruction skips close(), so no close events fire; only the registration is undone, as the
    // database must not keep a query that is gone.
    if (d->registeredWith) d->registeredWith->unregisterQuery(this);
}

Database* Query::database() const { return Database::find(databaseName_); }

Database& Query::Impl::database() const
{
    Database* db = q.database();
    if (!db) throw Error(QStringLiteral("Database '%1' not found").arg(q.databaseName_));
    return *db;
}

void Query::Impl::requireActive() const
{
    if (!q.active()) throw Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// --- statement ---

void Query::setSql(const QStringList& lines)
{
    // Closing comes first because the open rows and fields belong to the old statement;
    // beforeClose can still refuse by throwing, and then the text is unchanged.
    close();
    sql_ = lines;
    params_.rebuild(parseParamNames(sqlText()));
}

void Query::setSql(const QString& text) { setSql(text.split(u'\n')); }

void Query::addSql(const QString& line)
{
    QStringList lines = sql_;
    lines << line;
    setSql(lines);
}

void Query::clearSql() { setSql(QStringList{}); }

static detail::ParamSource paramsOf(Params& params)
{
    // The function returned holds a reference to the list, so it must not outlive the query. It
    // answers false for a name the list lacks.
    return [&params](const QString& name, DataType& type, Value& value) {
        const Param* p = params.findParam(name);
        if (!p) return false;
        type = p->dataType();
        value = p->value();
        return true;
    };
}

static QHash<QString, DataType> typesOf(const Params& params)
{
    QHash<QString, DataType> types;
    for (int i = 0; i < params.count(); ++i) types.insert(params[i].name().toUpper(), params[i].dataType());
    return types;
}

// --- open / close / execute ---

void Query::open()
{
    if (active()) return;
    d->fire(beforeOpen);
    Database& db = d->database();
    d->opened(db, detail::runPlan(db, detail::planFor(db, sqlText(), typesOf(params_)), paramsOf(params_)));
}

void Query::Impl::opened(Database& db, detail::Result res)
{
    // This check comes before any change of state, so a statement that yields no row set leaves
    // the query closed, although beforeOpen has fired.
    if (!res || PQresultStatus(res.get()) != PGRES_TUPLES_OK)
        throw Error(QStringLiteral("The statement returned no rows to open"));
    buildFields(db, std::move(res));
    db.registerQuery(&q);
    registeredWith = &db;
    // The connection is kept so that close() can drop it; otherwise each reopen would add another
    // call per transaction end.
    transactions = connect(&db, &Database::transactionEnded, &q, [this](bool c) { transactionEnded(c); });
    current = store.count() > 0 ? 0 : -1;
    q.bof_ = true;
    // An empty result has bof_ and eof_ both true, so a loop that runs until eof() ends at once.
    q.eof_ = store.count() == 0;
    setState(DataSetState::Browse);
    emitLayout();
    fire(q.afterOpen);
    fire(q.afterScroll);
}

void Query::openTogether(const std::vector<Query*>& queries)
{
    // Each statement as it would run alone; those of one plain statement whose texts the
    // session has typed before go together, in one round trip per connection.
    struct Pending {
        Query* query;
        Database* db;
        detail::BoundStatement statement;
    };
    std::vector<Pending> together;
    std::vector<std::pair<Query*, sql::Plan>> alone;
    for (Query* q : queries) {
        if (!q || q->active()) continue;
        q->d->fire(q->beforeOpen);
        Database& db = q->d->database();
        sql::Plan plan = detail::planFor(db, q->sqlText(), typesOf(q->params_));
        // Only a plan of exactly one plain statement can join a batch; blocks and plans of several
        // steps go through runPlan later.
        if (plan.block || plan.steps.size() != 1 || plan.steps[0].kind != sql::Step::Kind::Statement) {
            alone.emplace_back(q, std::move(plan));
            continue;
        }
        detail::BoundStatement s = detail::bindStatement(db, detail::shapeOf(sql::tokenize(plan.steps[0].text)),
                                                         paramsOf(q->params_));
        if (!detail::settleTextTypes(db, s)) {
            alone.emplace_back(q, std::move(plan));
            continue;
        }
        together.push_back({q, &db, std::move(s)});
    }
    // Each pass takes the connection of the first pending query and sends everything waiting on
    // it. With queries on A, B and A, the first pass sends two statements and the second sends
    // one. batch and owners grow together, so results[i] belongs to owners[i].
    while (!together.empty()) {
        Database* db = together.front().db;
        std::vector<detail::BoundStatement> batch;
        std::vector<Query*> owners;
        std::vector<Pending> rest;
        for (Pending& p : together) {
            if (p.db != db) {
                rest.push_back(std::move(p));
                continue;
            }
            batch.push_back(std::move(p.statement));
            owners.push_back(p.query);
        }
        together = std::move(rest);
        std::vector<detail::Result> results = detail::execAll(*db, batch);
        for (size_t i = 0; i < owners.size(); ++i) owners[i]->d->opened(*db, std::move(results[i]));
    }
    // The rest open one by one (their beforeOpen ran already).
    for (auto& [q, plan] : alone) {
        Database& db = q->d->database();
        q->d->opened(db, detail::runPlan(db, plan, paramsOf(q->params_)));
    }
}

void Query::Impl::buildFields(Database& db, detail::Result result)
{
    PGresult* res = result.get();
    std::vector<detail::RowStore::Column> columns;
    std::vector<std::unique_ptr<Field>> old;
    old.swap(q.fields_);
    fieldIndex.clear();
    for (int i = 0; i < PQnfields(res); ++i) {
        // The server folds unquoted names to lower case; the original reports them upper.
        QString name = QString::fromUtf8(PQfname(res, i));
        // A name with any upper-case letter was quoted in the SQL and stays as it is: "codigo"
        // becomes "CODIGO", but "Codigo" is kept.
        if (name == name.toLower()) name = name.toUpper();
        // Field names must be unique without regard to case. Each try extends the previous one, so
        // three columns called NAME become NAME, NAME_1 and NAME_1_2.
        for (int n = 1; fieldIndex.contains(name.toUpper()); ++n) name = QStringLiteral("%1_%2").arg(name).arg(n);
        const DataType type = db.typeOf(PQftype(res, i));
        const int modifier = PQfmod(res, i);
        // For sized character types the server reports the length plus 4, so varchar(30) arrives
        // as 34 and gives 30. Without a limit it reports -1, which gives size 0.
        const int size = (type == DataType::String && modifier > 4) ? modifier - 4 : 0;
        columns.push_back({name, type, size, PQftable(res, i), PQftablecol(res, i)});
        fieldIndex.insert(name.toUpper(), i);

        // A field that survives a reopen keeps its object and its display settings.
        auto kept = std::find_if(old.begin(), old.end(), [&](const auto& f) { return f && f->name_ == name; });
        // Moving the object keeps Field pointers held elsewhere valid across a reopen. Fields
        // whose names are gone are destroyed with old when this method returns.
        if (kept != old.end()) {
            Field& f = **kept;
            f.index_ = i;
            f.type_ = type;
            f.size_ = size;
            q.fields_.push_back(std::move(*kept));
        } else {
            q.fields_.push_back(std::make_unique<Field>(&q, i, name, type, size));
        }
    }
    // The result is handed over last, because the loop above still reads it through res.
    store.load(std::move(result), std::move(columns), detail::dateStyleOf(db.handle()));
}

void Query::close()
{
    if (!active()) return;
    // Nothing has changed yet, so a handler that throws here keeps the query open.
    d->fire(beforeClose);
    // An edit in progress is dropped here without being posted and without cancel events. fields_
    // is left alone, so that buildFields can reuse its objects at the next open.
    d->buffer.clear();
    d->modified = false;
    d->store.clear();
    d->plans.clear();
    d->modifies.clear();
    d->guardedTexts.clear();
    d->applyShapes.clear();
    d->current = -1;
    bof_ = eof_ = true;
    if (d->registeredWith) d->registeredWith->unregisterQuery(this);
    d->registeredWith = nullptr;
    disconnect(d->transactions);
    d->setState(DataSetState::Inactive);
    d->emitLayout();
    d->fire(afterClose);
}

void Query::execSql()
{
    Database& db = d->database();
    detail::Result res = detail::runPlan(db, detail::planFor(db, sqlText(), typesOf(params_)), paramsOf(params_));
    // The count is an empty text for commands that report none, which toInt turns into 0.
    rowsAffected_ = res ? QByteArray(PQcmdTuples(res.get())).toInt() : 0;
}

// --- navigation ---

void Query::Impl::scrollTo(int row)
{
    // current still names the old row here, so a handler that throws stops the move.
    fire(q.beforeScroll);
    current = row;
    emitData();
    fire(q.afterScroll);
}

void Query::first()
{
    d->requireActive();
    d->checkBrowseMode();
    bof_ = true;
    eof_ = recordCount() == 0;
    d->scrollTo(recordCount() > 0 ? 0 : -1);
}

void Query::last()
{
    d->requireActive();
    d->checkBrowseMode();
    eof_ = true;
    bof_ = recordCount() == 0;
    d->scrollTo(recordCount() - 1);
}

void Query::next() { moveBy(1); }
void Query::prior() { moveBy(-1); }

int Query::moveBy(int distance)
{
    d->requireActive();
    d->checkBrowseMode();
    // Read only after checkBrowseMode, since cancelling an insert removes a row and can shift
    // current.
    int target = d->current;
    // eof_ turns true only when a move tries to pass the last row. With three rows and current 1,
    // moveBy(5) aims at 6, stops at 2, sets eof_ and returns 1. Landing exactly on the last row
    // leaves eof_ false, so a loop on eof() still visits it.
    if ((distance > 0 && !eof_) || (distance < 0 && !bof_)) {
        bof_ = eof_ = false;
        target = d->current + distance;
        if (target >= recordCount()) {
            target = recordCount() - 1;
            eof_ = true;
        } else if (target < 0) {
            target = recordCount() > 0 ? 0 : -1;
            bof_ = true;
        }
    }
    const int moved = target - d->current;
    // Runs even when the row stays the same, so the scroll events fire for a blocked move too.
    d->scrollTo(target);
    return moved;
}

int Query::recNo() const { return active() ? d->current + 1 : 0; }

void Query::setRecNo(int recNo)
{
    d->requireActive();
    d->checkBrowseMode();
    // Positions outside the range go to the nearest end: with five rows, 0 gives row 0 and 99
    // gives row 4. The inner max keeps the bounds in order when there are no rows.
    const int target = std::clamp(recNo, 1, std::max(recordCount(), 1)) - 1;
    if (recordCount() == 0 || target == d->current) return;
    bof_ = eof_ = false;
    d->scrollTo(target);
}

int Query::recordCount() const { return active() ? d->store.count() : 0; }

static bool sameValue(const Value& cell, const Value& wanted, DataType type, bool caseInsensitive)
{
    // Null matches only Null cells, and an empty text means Null for columns that hold no text. In
    // a text column an empty text is compared as text, so it does not find Null.
    if (isNull(wanted) || (wanted.typeId() == QMetaType::QString && wanted.toString().isEmpty()
                           && type != DataType::String && type != DataType::Memo))
        return isNull(cell);
    if (isNull(cell)) return false;
    try {
        switch (type) {
        case DataType::String:
        case DataType::Memo:
            return cell.toString().compare(valueToString(wanted),
                                           caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        case DataType::Float:
        case DataType::Integer: return cell.toDouble() == valueToDouble(wanted, QString());
        case DataType::Date:
        case DataType::DateTime: return cell.toDateTime() == valueToDateTime(wanted, QString());
        default: return cell == convertValue(wanted, type, QString());
        }
    } catch (const Error&) {
        return false;  // a value of another kind matches nothing
    }
}

bool Query::locate(const QStringList& fieldNames, const QList<Value>& values, bool caseInsensitive)
{
    d->requireActive();
    d->checkBrowseMode();
    std::vector<int> columns;
    // An unknown field name throws here, before any row is compared.
    for (const QString& name : fieldNames) columns.push_back(fieldByName(name).index());
    for (int row = 0; row < recordCount(); ++row) {
        bool all = true;
        // A field without a matching value is compared with Null, so two names and one value ask
        // for a Null in the second column.
        for (size_t i = 0; i < columns.size() && all; ++i)
            all = sameValue(d->store.value(row, columns[i]), i < size_t(values.size()) ? values[qsizetype(i)] : Value(),
                            fields_[size_t(columns[i])]->dataType(), caseInsensitive);
        if (all) {
            bof_ = eof_ = false;
            d->scrollTo(row);
            return true;
        }
    }
    // Without a match the cursor and its flags stay put and no scroll events fire.
    return false;
}

Query::Bookmark Query::bookmark() const { return d->current >= 0 ? d->store.id(d->current) : -1; }

bool Query::bookmarkValid(Bookmark b) const { return active() && d->store.find(b) >= 0; }

void Query::gotoBookmark(Bookmark b)
{
    d->requireActive();
    d->checkBrowseMode();
    // The search comes after checkBrowseMode, because ending an edit can remove a row and shift
    // the positions.
    const int row = d->store.find(b);
    if (row < 0) throw Error(QStringLiteral("Record not found"));
    bof_ = eof_ = false;
    d->scrollTo(row);
}

// --- fields ---

Field* Query::findField(const QString& name)
{
    // Keys are stored in upper case by buildFields, so the lookup ignores case.
    const int i = d->fieldIndex.value(name.toUpper(), -1);
    return i < 0 ? nullptr : fields_[size_t(i)].get();
}

Field& Query::fieldByName(const QString& name)
{
    if (Field* f = findField(name)) return *f;
    throw Error(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList Query::fieldNames() const
{
    QStringList names;
    for (const auto& f : fields_) names << f->fieldName();
    return names;
}

Value Query::Impl::value(int column) const
{
    if (current < 0 || !q.active()) return {};
    // While editing, the row's values come from the buffer; the store does not have them until
    // post.
    return editing() ? buffer[size_t(column)] : store.value(current, column);
}

Value Query::valueAt(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= fieldCount()) return {};
    // Only the current row can have unposted values, so the other rows always read the store.
    if (row == d->current && d->editing()) return d->buffer[size_t(column)];
    return d->store.value(row, column);
}

// --- controls ---

void Query::Impl::setState(DataSetState s)
{
    if (q.state_ == s) return;
    q.state_ = s;
    if (q.controlsDisabled()) statePending = true;
    else emit q.stateChanged();
}

void Query::Impl::emitLayout()
{
    if (q.controlsDisabled()) {
        // A new layout implies new data, so both are marked.
        layoutPending = dataPending = true;
        return;
    }
    emit q.layoutChanged();
    emit q.dataChanged();
}

void Query::Impl::emitData()
{
    if (q.controlsDisabled()) dataPending = true;
    else emit q.dataChanged();
}

void Query::Impl::emitRecord(Field* f)
{
    // The field is not remembered, so a held-back change of one field later becomes a refresh of
    // all data.
    if (q.controlsDisabled()) dataPending = true;
    else emit q.recordChanged(f);
}

void Query::Impl::emitUpdateData()
{
    // Unlike the other signals this one is not held for later: while controls are disabled, the
    // request is simply not sent.
    if (!q.controlsDisabled()) emit q.updateDataRequested();
}

void Query::disableControls() { ++disableCount_; }

void Query::enableControls()
{
    // Calls nest: after two disableControls, only the second enableControls sends the signals. A
    // surplus call is ignored, so the count never drops below 0.
    if (disableCount_ == 0 || --disableCount_ > 0) return;
    if (d->layoutPending) emit layoutChanged();
    if (d->statePending) emit stateChanged();
    emit dataChanged();
    d->layoutPending = d->statePending = d->dataPending = false;
}

}  // namespace orbex::db
