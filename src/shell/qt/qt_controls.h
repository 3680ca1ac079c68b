#pragma once

#include "controls/controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tovalin {

// The control operations on Qt widgets. Texts cross the boundary as UTF-8.

class QtList final : public DropDownList {
public:
    QtList(QComboBox* box, bool sorted) : box_(box), sorted_(sorted) {}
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

class QtLineBox final : public TextBox {
public:
    explicit QtLineBox(QLineEdit* edit) : edit_(edit) {}
    void setText(std::string_view text) override;

private:
    QLineEdit* edit_;
};

class QtMemo final : public TextBox {
public:
    explicit QtMemo(QPlainTextEdit* memo) : memo_(memo) {}
    void setText(std::string_view text) override;

private:
    QPlainTextEdit* memo_;
};

class QtCheckBox final : public CheckBox {
public:
    explicit QtCheckBox(QCheckBox* box) : box_(box) {}
    bool ticked() const override;

private:
    QCheckBox* box_;
};

class QtLabel final : public Label {
public:
    explicit QtLabel(QLabel* label) : label_(label) {}
    void setEnabled(bool enabled) override;

private:
    QLabel* label_;
};

}  // namespace tovalin
