#pragma once
// A framed group of radio buttons built from a list of captions.
#include <QGroupBox>

class QButtonGroup;

namespace orbex::ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);
    RadioGroup(const QString& title, QWidget* parent = nullptr);

    void setItems(const QStringList& captions, int columns = 1);
    QStringList items() const { return items_; }
    // -1 when no button is selected.
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    // The user selected another button.
    void itemClicked(int index);

private:
    QButtonGroup* buttons_;
    QStringList items_;
};

}  // namespace orbex::ui
