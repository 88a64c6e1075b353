/*
 * Relays one data source's signals to whichever callbacks a control has set. setSource drops the
 * old connections, stores the source and reconnects, but fires no callback itself, so its caller
 * must refresh afterwards. Without a layout callback, a layout change is passed on as a whole-row
 * data change.
 */
#include "DataLink.h"

#include "db/DataSource.h"
#include "db/Field.h"

namespace orbex::ui {

void DataLink::setSource(db::DataSource* source)
{
    for (auto& c : connections_) disconnect(c);
    source_ = source;
    if (!source) return;
    auto whole = [this] { if (onData) onData(nullptr); };
    connections_[0] = connect(source, &db::DataSource::layoutChanged, this, [this, whole] {
        if (onLayout) onLayout();
        else whole();
    });
    connections_[1] = connect(source, &db::DataSource::dataChanged, this, whole);
    connections_[2] = connect(source, &db::DataSource::recordChanged, this,
                              [this](db::Field* f) { if (onData) onData(f); });
    connections_[3] = connect(source, &db::DataSource::stateChanged, this, [this] { if (onState) onState(); });
    connections_[4] = connect(source, &db::DataSource::updateData, this,
                              [this] { if (onUpdateData) onUpdateData(); });
    // A source going away leaves the control empty.
    connections_[5] = connect(source, &QObject::destroyed, this, [this, whole] {
        // The QPointer is already null when destroyed is emitted, so the callbacks find no source.
        if (onLayout) onLayout();
        else whole();
    });
}

}  // namespace orbex::ui
