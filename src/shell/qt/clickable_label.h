#pragma once

#include <QLabel>

namespace tovalin {

// A label that reports a click, as the credit label needs. The click counts
// on release inside the label, like a button's.
class ClickableLabel final : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tovalin
