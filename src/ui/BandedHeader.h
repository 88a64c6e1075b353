#pragma once
// A grid header of two rows: bands spanning groups of columns over the column captions.
#include "DBGrid.h"

#include <QHeaderView>

namespace orbex::ui {

class BandedHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit BandedHeader(QWidget* parent = nullptr);
    void setBands(std::vector<GridBand> bands);
    const std::vector<GridBand>& bands() const { return bands_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int bandHeight() const;
    std::vector<GridBand> bands_;
};

}  // namespace orbex::ui
