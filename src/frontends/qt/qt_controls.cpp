#include "frontends/qt/qt_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>

#include "controls/item_order.h"
#include "frontends/qt/memo.h"

namespace tovalin {
namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void QtList::setEnabled(bool enabled) { box_->setEnabled(enabled); }

void QtList::clear()
{
    const QSignalBlocker quiet(box_);
    box_->clear();
}

void QtList::addItem(std::string_view text)
{
    const int at = filingPlace(text, sorted_, box_->count(),
                               [this](int i) { return box_->itemText(i).toStdString(); });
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

int QtList::selectedIndex() const { return box_->currentIndex(); }

std::string QtList::text() const
{
    return box_->currentIndex() < 0 ? std::string() : box_->currentText().toStdString();
}

QRect lineBoxTextArea(const QLineEdit& edit)
{
    // As QLineEdit lays out its own text; its style option is protected.
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.contentsRect();
    option.lineWidth = edit.hasFrame()
        ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
        : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit.isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    constexpr int kLineEditMargin = 2;  // QLineEdit's fixed horizontal margin
    return edit.style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
        .marginsRemoved(edit.textMargins())
        .adjusted(kLineEditMargin, 0, -kLineEditMargin, 0);
}

QFont fittingFont(const QFont& designed, const QString& text, int width)
{
    const auto fits = [&](const QFont& font) {
        return QFontMetrics(font).horizontalAdvance(text) <= width;
    };
    if (fits(designed))
        return designed;
    QFont font = designed;
    for (int stretch = 95; stretch >= 70; stretch -= 5) {
        font.setStretch(stretch);
        if (fits(font))
            return font;
    }
    // Still too wide: smaller, in steps of 5 %, down to 60 %, a size that
    // stays legible. Counted in whole steps: a float counter would pile up
    // its rounding and decide alone whether the last step comes (from 0.95
    // by 0.05 it never reached 0.6).
    const qreal size = designed.pointSizeF();
    for (int twentieths = 19; twentieths >= 12; --twentieths) {
        font.setPointSizeF(size * twentieths / 20);
        if (fits(font))
            return font;
    }
    return font;
}

void QtLineBox::setText(std::string_view text)
{
    const QString shown = fromUtf8(text);
    const QFont designed = designedFont_.value_or(edit_->font());
    const QFont fitted = fittingFont(designed, shown, lineBoxTextArea(*edit_).width());
    if (fitted != designed) {
        designedFont_ = designed;
        edit_->setFont(fitted);
    } else if (designedFont_) {
        edit_->setFont(*designedFont_);
        designedFont_.reset();
    }
    edit_->setText(shown);
    edit_->setCursorPosition(0);  // show the start of a text that still does not fit
}

void QtMemo::setText(std::string_view text) { memo_->setMemoText(fromUtf8(text)); }

bool QtCheckBox::ticked() const { return box_->isChecked(); }

void QtLabel::setEnabled(bool enabled) { label_->setEnabled(enabled); }

}  // namespace tovalin
