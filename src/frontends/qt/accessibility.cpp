#include "frontends/qt/accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QTextCursor>

#include "frontends/qt/main_window.h"
#include "frontends/qt/memo.h"

namespace tovalin {
namespace {

class AccessibleMainWindow final : public QAccessibleWidget {
public:
    explicit AccessibleMainWindow(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }
};

// A check box whose toggle action ticks it as a click does. Qt's own
// interface toggles the box without a click, so the row, bound to the click
// (which code that sets a box never raises), would not follow.
class AccessibleCheckBox final : public QAccessibleWidget {
public:
    explicit AccessibleCheckBox(QCheckBox* box)
        : QAccessibleWidget(box, QAccessible::CheckBox)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = box()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == toggleAction() || action == pressAction())
            box()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QCheckBox* box() const { return static_cast<QCheckBox*>(object()); }
};

// A select-only list box. The name is the one the form gives; the current item
// is both the Value text and the text of a read-only text interface, which is
// where AT-SPI clients read a combo box's value. The open list stays the one
// child, so a screen reader can still walk and pick its items, and the
// actions still open it.
class AccessibleList final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleList(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return current();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return 1; }

    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == box()->view() ? 0 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            if (box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

    // The text interface: the current item, read-only, with no caret of its own.
    QString text(int startOffset, int endOffset) const override
    {
        return current().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(current().size()); }
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(object()); }
    QString current() const { return box()->currentIndex() < 0 ? QString() : box()->currentText(); }
};

// The parameter memo as a read-only, multi-line text whose text is the
// memo's own, blanks and all: Qt's interface would read the shown text, in
// which the blanks that end a line are line separators.
class AccessibleMemo final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleMemo(Memo* memo)
        : QAccessibleWidget(memo, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return memo()->memoText();
        return QAccessibleWidget::text(t);
    }

    QString text(int startOffset, int endOffset) const override
    {
        return memo()->memoText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(memo()->memoText().size()); }

    // Offsets in the shown text and in the memo's text are the same: a blank
    // that ends a line is shown as one line separator.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const QTextCursor cursor = memo()->textCursor();
        const bool has = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = has ? cursor.selectionStart() : 0;
        *endOffset = has ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return memo()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override
    {
        QTextCursor cursor = memo()->textCursor();
        cursor.clearSelection();
        memo()->setTextCursor(cursor);
    }
    void setSelection(int, int startOffset, int endOffset) override
    {
        QTextCursor cursor = memo()->textCursor();
        cursor.setPosition(startOffset);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        memo()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return memo()->textCursor().position(); }
    void setCursorPosition(int position) override { setSelection(0, position, position); }
    QRect characterRect(int offset) const override
    {
        QTextCursor cursor = memo()->textCursor();
        cursor.setPosition(offset);
        const QRect r = memo()->cursorRect(cursor);
        return {memo()->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return memo()->cursorForPosition(memo()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    Memo* memo() const { return static_cast<Memo*>(object()); }
};

QAccessibleInterface* accessibleInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(MainWindow::staticMetaObject.className()))
        return new AccessibleMainWindow(static_cast<QWidget*>(object));
    if (className == QLatin1String(QComboBox::staticMetaObject.className()))
        return new AccessibleList(static_cast<QComboBox*>(object));
    if (className == QLatin1String(QCheckBox::staticMetaObject.className()))
        return new AccessibleCheckBox(static_cast<QCheckBox*>(object));
    if (className == QLatin1String(Memo::staticMetaObject.className()))
        return new AccessibleMemo(static_cast<Memo*>(object));
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces()
{
    static const bool installed = (QAccessible::installFactory(accessibleInterface), true);
    Q_UNUSED(installed);
}

}  // namespace tovalin
