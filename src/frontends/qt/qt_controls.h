#pragma once

#include <optional>

#include <QFont>
#include <QRect>

#include "controls/controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tovalin {

class Memo;

// The control operations on Qt widgets. Texts cross the boundary as UTF-8.

class QtList final : public DropDownList {
public:
    QtList(QComboBox* box, bool sorted)
        : box_(box)
        , sorted_(sorted)
    {
    }
    void setEnabled(bool enabled) override;
    void clear() override;
    // QComboBox does not sort by itself (its insert policy is for typed text),
    // so a sorted list files each item with the same order as the headless form.
    void addItem(std::string_view text) override;
    void selectIndex(int index) override;
    int selectedIndex() const override;
    std::string text() const override;

private:
    QComboBox* box_;
    bool sorted_;
};

// Where a read-only line box draws its text: inside its frame, less its text
// margins and the few pixels QLineEdit keeps clear on either side.
QRect lineBoxTextArea(const QLineEdit& edit);

// The box's font, or a narrower cut of it where the text would not fit whole:
// condensed first, which keeps the height of the digits, and only then smaller.
QFont fittingFont(const QFont& designed, const QString& text, int width);

class QtLineBox final : public TextBox {
public:
    explicit QtLineBox(QLineEdit* edit)
        : edit_(edit)
    {
    }
    // The wattage boxes are 33 pixels wide and a row can put six characters
    // in them ("195.75"): a text that would be cut is shown in a narrower
    // font, so that it reads whole without scrolling; the box keeps its size
    // and place, and the next text that fits gets the box's own font back.
    void setText(std::string_view text) override;

private:
    QLineEdit* edit_;
    std::optional<QFont> designedFont_;  // set while a narrower font is shown
};

class QtMemo final : public TextBox {
public:
    explicit QtMemo(Memo* memo)
        : memo_(memo)
    {
    }
    void setText(std::string_view text) override;

private:
    Memo* memo_;
};

class QtCheckBox final : public CheckBox {
public:
    explicit QtCheckBox(QCheckBox* box)
        : box_(box)
    {
    }
    bool ticked() const override;

private:
    QCheckBox* box_;
};

class QtLabel final : public Label {
public:
    explicit QtLabel(QLabel* label)
        : label_(label)
    {
    }
    void setEnabled(bool enabled) override;

private:
    QLabel* label_;
};

}  // namespace tovalin
