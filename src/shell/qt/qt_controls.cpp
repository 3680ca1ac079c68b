#include "shell/qt/qt_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "controls/item_order.h"

namespace tovalin {
namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void QtList::setEnabled(bool enabled)
{
    box_->setEnabled(enabled);
}

void QtList::clear()
{
    const QSignalBlocker quiet(box_);
    box_->clear();
}

void QtList::addItem(std::string_view text)
{
    int at = box_->count();
    if (sorted_) {
        // Upper bound: after equal items, like the headless list.
        int low = 0;
        while (low < at) {
            const int mid = low + (at - low) / 2;
            if (itemLess(text, box_->itemText(mid).toStdString()))
                at = mid;
            else
                low = mid + 1;
        }
    }
    const QSignalBlocker quiet(box_);
    const bool noneSelected = box_->currentIndex() < 0;
    box_->insertItem(at, fromUtf8(text));
    if (noneSelected)
        box_->setCurrentIndex(-1);  // QComboBox selects the first item put into an empty list
}

void QtList::selectIndex(int index)
{
    // Only `activated` runs a handler, and code never raises it; blocking the
    // rest keeps anything else that listens from mistaking this for the user.
    const QSignalBlocker quiet(box_);
    box_->setCurrentIndex(index);
}

int QtList::selectedIndex() const
{
    return box_->currentIndex();
}

std::string QtList::text() const
{
    return box_->currentIndex() < 0 ? std::string() : box_->currentText().toStdString();
}

void QtLineBox::setText(std::string_view text)
{
    edit_->setText(fromUtf8(text));
    edit_->setCursorPosition(0);  // show the start of a text that does not fit
}

void QtMemo::setText(std::string_view text)
{
    memo_->setPlainText(fromUtf8(text));
}

bool QtCheckBox::ticked() const
{
    return box_->isChecked();
}

void QtLabel::setEnabled(bool enabled)
{
    label_->setEnabled(enabled);
}

}  // namespace tovalin
