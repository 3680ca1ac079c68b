// The floor of this form: the calculator's 84 controls, built from the same
// form description with the same places, captions, initial items, states and
// the window's own font, as plain Qt widgets and nothing else: no TForm1, no
// handlers, no tally, no control adapters, no accessible interfaces, no tab
// order. The two boxes the form draws in a colour of their own are empty at
// start, so their colour is left out too. What the calculator spends above
// this is its own.

#include <algorithm>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include "controls/item_order.h"
#include "first_frame.h"
#include "form/inventory.h"
#include "frontends/qt/form_font.h"

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A list's items in the order it shows them; QComboBox does not sort.
QStringList shownItems(const tovalin::ControlSpec& control)
{
    std::vector<std::string_view> items(control.items.begin(), control.items.end());
    if (control.sorted)
        std::stable_sort(items.begin(), items.end(), tovalin::itemLess);
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(items.size()));
    for (std::string_view item : items)
        shown.append(fromUtf8(item));
    return shown;
}

QWidget* createControl(const tovalin::ControlSpec& control, QWidget* window)
{
    using tovalin::ControlKind;
    switch (control.kind) {
    case ControlKind::Label:
        return new QLabel(fromUtf8(control.caption), window);
    case ControlKind::DropDownList: {
        auto* box = new QComboBox(window);
        box->setMaxVisibleItems(control.visibleRows);
        box->addItems(shownItems(control));
        box->setCurrentIndex(control.selectedIndex);
        return box;
    }
    case ControlKind::ReadOnlyBox: {
        auto* edit = new QLineEdit(window);
        edit->setReadOnly(true);
        edit->setTextMargins(-2, 0, -2, 0);
        return edit;
    }
    case ControlKind::Memo: {
        auto* memo = new QPlainTextEdit(window);
        memo->setReadOnly(true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return memo;
    }
    case ControlKind::CheckBox: {
        auto* check = new QCheckBox(window);
        check->setChecked(control.ticked);
        return check;
    }
    case ControlKind::PushButton:
        return new QPushButton(fromUtf8(control.caption), window);
    }
    return nullptr;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(tovalin::formFont());
    const tovalin::WindowSpec& layout = tovalin::mainWindowSpec();
    QWidget window;
    window.setWindowTitle(fromUtf8(layout.caption));
    window.move(layout.left, layout.top);
    window.resize(layout.clientWidth, layout.clientHeight);

    for (const tovalin::ControlSpec& control : tovalin::formInventory()) {
        QWidget* widget = createControl(control, &window);
        widget->setEnabled(control.enabled);
        tovalin::applyControlFont(*widget, control);
        const int width = control.kind == tovalin::ControlKind::Label
            ? std::max(control.width, tovalin::captionWidth(*static_cast<QLabel*>(widget)))
            : control.width;
        widget->setGeometry(control.left, control.top, width, control.height);
    }

    tovalin::bench::quitAtFirstFrame(window);
    window.show();
    return QApplication::exec();
}
