#pragma once
// A dataset over one SQL statement on a named connection, in the original client's
// vocabulary: SQL as lines, named parameters, navigation, fields, edit states, events and
// cached updates applied through an UpdateSql.
#include "Field.h"
#include "Params.h"
#include "Types.h"
#include "UpdateSql.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace orbex::db {

class Database;

enum class DataSetState { Inactive, Browse, Edit, Insert };

class Query : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void(Query&)>;
    using FieldEvent = std::function<void(Field&)>;

    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    // --- connection and statement ---
    // Name of the connection (looked up in the registry when the query runs).
    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name) { databaseName_ = name; }
    Database* database() const;

    // The SQL text as lines. Changing it closes the query and re-parses the parameters
    // (values of surviving names are kept).
    const QStringList& sql() const { return sql_; }
    void setSql(const QStringList& lines);
    void setSql(const QString& text);
    void addSql(const QString& line);
    void clearSql();
    QString sqlText() const { return sql_.join('\n'); }

    Params& params() { return params_; }
    Param& paramByName(const QString& name) { return params_.paramByName(name); }

    // --- open / close / execute ---
    void open();
    // Opens several closed queries as open() would, their statements sent together in one
    // round trip where they can be (single statements the session has typed before). For
    // independent look-ups: none sees what another's events do. The first error stops
    // the rest, which stay closed.
    static void openTogether(const std::vector<Query*>& queries);
    void close();
    // Runs a statement that returns no rows (or whose rows are ignored).
    void execSql();
    // Rows affected by the last execSql.
    int rowsAffected() const { return rowsAffected_; }
    bool active() const { return state_ != DataSetState::Inactive; }
    void setActive(bool a) { a ? open() : close(); }
    DataSetState state() const { return state_; }
    // The current row is being inserted or edited.
    bool editing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }
    // The current row is not stored yet: being inserted, or inserted in the cache and not
    // committed (a refused first save leaves it so, in edit).
    bool currentRowIsNew() const;

    // --- navigation (positions count from 1 as the original; 0 when empty) ---
    void first();
    void next();
    void prior();
    void last();
    int moveBy(int distance);
    int recNo() const;
    void setRecNo(int recNo);
    int recordCount() const;
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return recordCount() == 0; }
    // Case-insensitive text comparison when `caseInsensitive`; moves to the first match.
    bool locate(const QStringList& fieldNames, const QList<Value>& values, bool caseInsensitive = false);
    bool locate(const QString& fieldName, const Value& value, bool caseInsensitive = false)
    {
        return locate(QStringList{fieldName}, QList<Value>{value}, caseInsensitive);
    }
    using Bookmark = qint64;  // stable row identity, survives sorting of the cache
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const;
    void gotoBookmark(Bookmark b);

    // --- fields ---
    int fieldCount() const { return int(fields_.size()); }
    Field& field(int index) { return *fields_.at(size_t(index)); }
    Field* findField(const QString& name);
    // Throws Error "Field 'X' not found" when missing.
    Field& fieldByName(const QString& name);
    QStringList fieldNames() const;

    // --- editing ---
    void edit();
    void insert();   // new row before the current one
    void append();   // new row at the end
    void post();     // fires beforePost (which may throw to refuse), stores the row
    void cancel();
    void deleteRecord();
    // Row value by field index and position without moving (grids read through this).
    Value valueAt(int row, int column) const;  // row counts from 0

    // --- cached updates ---
    bool cachedUpdates() const { return cached_; }
    void setCachedUpdates(bool on);
    UpdateSql* updateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSql* u) { updateObject_ = u; }
    bool updatesPending() const;
    // Runs the update statements for every pending row (in the caller's transaction).
    // On failure throws and leaves the cache and the rows as they were.
    void applyUpdates();
    // Forgets the pending changes as applied (the rows stay as they are now).
    void commitUpdates();
    // Restores every row as loaded.
    void cancelUpdates();

    // --- controls ---
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    // --- events (assign one handler each; a handler may throw to refuse) ---
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event onNewRecord;
    // A field of the current row is about to take a value (already readable through the
    // field); throwing refuses it and the field keeps its previous value.
    FieldEvent onFieldValidate;
    FieldEvent onFieldChange;  // after a field of the current row changed

signals:
    // For DataSource; controls do not connect here directly.
    void layoutChanged();
    void stateChanged();
    void dataChanged();
    void recordChanged(orbex::db::Field* field);
    void updateDataRequested();

private:
    friend class Field;
    struct Impl;
    std::unique_ptr<Impl> d;

    QString databaseName_ = QStringLiteral("Data_Base");
    QStringList sql_;
    Params params_;
    std::vector<std::unique_ptr<Field>> fields_;
    DataSetState state_ = DataSetState::Inactive;
    bool eof_ = true, bof_ = true, cached_ = false;
    int rowsAffected_ = 0, disableCount_ = 0;
    UpdateSql* updateObject_ = nullptr;
};

}  // namespace orbex::db
