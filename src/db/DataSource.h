#pragma once
// Links a dataset to any number of data-aware controls. Controls connect to its signals;
// either side may be destroyed first.
#include <QObject>
#include <QPointer>

namespace orbex::db {

class Query;
class Field;

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    ~DataSource() override;

    Query* dataSet() const;
    void setDataSet(Query* q);
    // A disabled source tells its controls nothing and they show empty.
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);

signals:
    // Open/close or a change of the field list: controls rebind and redraw.
    void layoutChanged();
    // Inactive/browse/edit/insert changed.
    void stateChanged();
    // The current row moved or rows were added/removed/refreshed.
    void dataChanged();
    // One field of the current row changed (nullptr: the whole row).
    void recordChanged(orbex::db::Field* field);
    // Controls must write their pending text into their fields (before post).
    void updateData();

private:
    void connectDataSet();
    QPointer<Query> dataset_;
    bool enabled_ = true;
};

}  // namespace orbex::db
