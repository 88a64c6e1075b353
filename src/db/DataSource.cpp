/*
 * Relays one dataset's signals to the controls bound to this source. Swapping the dataset or
 * toggling the enabled flag is announced as a layout change followed by a state change. The
 * dataset is held by a weak pointer, so its destruction simply leaves the source without one.
 */
#include "DataSource.h"

#include "Query.h"

namespace orbex::db {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::~DataSource() = default;

Query* DataSource::dataSet() const { return dataset_; }

void DataSource::setDataSet(Query* q)
{
    if (dataset_ == q) return;
    // Without this, the previous dataset would go on driving controls that now show another one.
    if (dataset_) disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = q;
    connectDataSet();
    emit layoutChanged();
    emit stateChanged();
}

void DataSource::setEnabled(bool e)
{
    if (enabled_ == e) return;
    enabled_ = e;
    // Emitted directly rather than through the gated forwarders, so controls also hear about being
    // switched off.
    emit layoutChanged();
    emit stateChanged();
}

void DataSource::connectDataSet()
{
    if (!dataset_) return;
    // Forwarded only while enabled; Qt drops the connections when either side goes.
    auto forward = [this](auto signal) {
        return [this, signal](auto... args) {
            if (enabled_) (this->*signal)(args...);
        };
    };
    connect(dataset_, &Query::layoutChanged, this, forward(&DataSource::layoutChanged));
    connect(dataset_, &Query::stateChanged, this, forward(&DataSource::stateChanged));
    connect(dataset_, &Query::dataChanged, this, forward(&DataSource::dataChanged));
    connect(dataset_, &Query::recordChanged, this, forward(&DataSource::recordChanged));
    connect(dataset_, &Query::updateDataRequested, this, forward(&DataSource::updateData));
    // A dataset destroyed first leaves the controls empty.
    connect(dataset_, &QObject::destroyed, this, [this] {
        // The weak pointer is already null here, so controls that ask for the dataset get none.
        emit layoutChanged();
        emit stateChanged();
    });
}

}  // namespace orbex::db
