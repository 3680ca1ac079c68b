#pragma once

#include <QLabel>

namespace tovalin {

// A label that reports a click, as the credit label needs. The click counts
// on release inside the label, like a button's.
//
// To assistive technology it is a link with a press action, which raises the
// same click. It takes no keyboard focus: that would put it into the form's
// tab order, whose every stop is fixed.
class ClickableLabel final : public QLabel {
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tovalin
