#pragma once
// Declarative screens: a page or group lists its controls as rows of (name, caption,
// field, kind); the builder creates, names, binds and lays them out in a caption/control
// grid. Hand-placed geometry is never needed.
#include <QString>
#include <QStringList>

#include <vector>

class QGroupBox;
class QTabWidget;
class QWidget;

namespace orbex::db {
class DataSource;
}

namespace orbex::ui {

enum class FieldKind { Edit, Memo, CheckBox, RadioGroup, ComboBox, LookupComboBox, DateEdit, SpinEdit, Text };

struct Lookup {
    db::DataSource* source = nullptr;
    QString keyField;
    QString listField;
};

struct FieldRow {
    // A constructor rather than an aggregate: tables list only the leading members.
    FieldRow(QString name, QString caption, QString field = {}, FieldKind kind = FieldKind::Edit,
             QStringList items = {}, QStringList values = {}, Lookup lookup = {}, int width = 0)
        : name(std::move(name)), caption(std::move(caption)), field(std::move(field)), kind(kind),
          items(std::move(items)), values(std::move(values)), lookup(std::move(lookup)), width(width)
    {
    }
    QString name;            // the component's object name
    QString caption;         // the label beside it (check boxes and radio groups: their own text)
    QString field;           // bound field; empty leaves the control unbound
    FieldKind kind;
    QStringList items;       // radio groups and combo boxes: captions
    QStringList values;      // ... and the values they store (empty: the captions)
    Lookup lookup;           // lookup boxes
    int width;               // control width in pixels; 0 stretches
    QString unit;            // a unit shown after the control ("%"), as the label "lblUnidade" + name

    FieldRow&& withUnit(QString u) &&
    {
        unit = std::move(u);
        return std::move(*this);
    }
};

// Creates one control per row inside `container`, bound to `source`, in `columns` pairs
// of (caption, control) per line. Rows go below whatever the container already holds.
void addFields(QWidget* container, db::DataSource* source, const std::vector<FieldRow>& rows, int columns = 1);

// A named page of `pages` with the given tab caption.
QWidget* addPage(QTabWidget* pages, const QString& name, const QString& caption);
// A named, framed group appended to `parent`'s layout.
QGroupBox* addGroup(QWidget* parent, const QString& name, const QString& caption);

}  // namespace orbex::ui
