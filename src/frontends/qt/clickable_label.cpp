/*
 * Turns a left click on a text label into the clicked() signal and gives screen readers a way to
 * raise the same signal. Mouse events arrive at the label's press and release overrides; a press
 * action arrives at the accessible interface's doAction(), which emits clicked() on the label
 * itself, so both paths reach the same connected slots. Qt obtains that interface from a factory
 * registered by the first label constructed.
 */
#include "frontends/qt/clickable_label.h"

#include <QAccessibleWidget>
#include <QMouseEvent>

namespace tovalin {
namespace {

class AccessibleClickableLabel final : public QAccessibleWidget {
public:
    explicit AccessibleClickableLabel(ClickableLabel* label)
        : QAccessibleWidget(label, QAccessible::Link)
    {
    }

    // A link without an accessible name of its own is read by its caption.
    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Name)
            return static_cast<const ClickableLabel*>(widget())->text();
        return text;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            emit static_cast<ClickableLabel*>(widget())->clicked();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* accessibleClickableLabel(const QString& className, QObject* object)
{
    // Only an exact class name makes the cast below valid; null leaves the object to Qt's other
    // factories.
    if (className == QLatin1String(ClickableLabel::staticMetaObject.className()))
        return new AccessibleClickableLabel(static_cast<ClickableLabel*>(object));
    return nullptr;
}

}  // namespace

ClickableLabel::ClickableLabel(QWidget* parent)
    : QLabel(parent)
{
    // The comma expression gives the static a value to hold; its one-time initialisation keeps
    // later labels from registering the factory again.
    static const bool factoryInstalled =
        (QAccessible::installFactory(accessibleClickableLabel), true);
    Q_UNUSED(factoryInstalled);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    // After an accepted press Qt sends the release here even if the pointer has left the label,
    // hence the rect() test on release.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace tovalin
