/*
 * Builds the window from the form description, connects it to the form's handlers and keeps it
 * readable and on screen. The constructor's order matters: createControls() makes and names the
 * widgets, relateLabels() and connectHandlers() look them up by those names, and form_ is created
 * between the controls and the connections that use it. Afterwards Qt drives everything: a user
 * signal runs its handler through form_, a palette change recolours the boxes listed in
 * colouredBoxes_, and the first show checks the position again.
 */
#include "frontends/qt/main_window.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "form/contrast.h"
#include "form/inventory.h"
#include "form/window_placement.h"
#include "frontends/qt/accessibility.h"
#include "frontends/qt/clickable_label.h"
#include "frontends/qt/error_box.h"
#include "frontends/qt/form_font.h"
#include "frontends/qt/memo.h"
#include "frontends/qt/qt_controls.h"

namespace tovalin {
namespace {

QString fromUtf8(std::string_view text)
{
    // A string_view need not end in a null character, so its length goes along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Rgb toRgb(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

QColor toQColor(Rgb colour) { return {colour.red, colour.green, colour.blue}; }

ScreenRect toScreenRect(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

NumberFormat systemNumberFormat()
{
    return NumberFormat{QLocale::system().decimalPoint().toStdString()};
}

void identifyApplication() { QGuiApplication::setDesktopFileName(QStringLiteral(TOVALIN_APP_ID)); }

QColor readableTextColour(const QColor& designed, const QPalette& palette)
{
    const Rgb base = toRgb(palette.color(QPalette::Base));
    // Dark is relative: a mid-grey box with white text counts as dark, because its base has less
    // luminance than its text.
    const bool dark =
        relativeLuminance(base) < relativeLuminance(toRgb(palette.color(QPalette::Text)));
    // A high-contrast scheme draws even its window chrome in pure black and
    // white; the usual light schemes keep it a soft grey (Fusion's #efefef is
    // 18:1 against black).
    const bool highContrast = contrastRatio(toRgb(palette.color(QPalette::Window)),
                                            toRgb(palette.color(QPalette::WindowText))) >= 19.5;
    // Pure black on white is 21:1 and passes the limit of 19.5; a light scheme below it gets the
    // designed colour back unchanged.
    if (!dark && !highContrast)
        return designed;
    return toQColor(readableColour(toRgb(designed), base));
}

MainWindow::MainWindow(PowerTally& tally, NumberFormat format, QWidget* parent)
    : QWidget(parent)
{
    const WindowSpec& window = mainWindowSpec();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(fromUtf8(window.caption));
    setFont(formFont());

    installAccessibleInterfaces();
    createControls();
    relateLabels();
    applyTextColours();
    // The window hands itself over twice, as control registry and as desktop. The controls must be
    // registered by now, and the connections made next dereference form_.
    form_ = std::make_unique<TForm1>(*this, *this, tally, std::move(format));
    connectHandlers();

    // Placed, not centred; controls have fixed places, so a larger window
    // only adds empty space. On a small or scaled screen it moves just enough
    // to be seen whole.
    move(window.left, window.top);
    resize(window.clientWidth, window.clientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        keepInside(screen->availableGeometry());
}

void MainWindow::keepInside(const QRect& available)
{
    // Before the window manager has framed the window its frame is unknown:
    // count the classic frame the form was drawn with, which is at least as
    // large as the usual X11 and Wayland frames.
    const WindowSpec& designed = mainWindowSpec();
    const QRect frame = frameGeometry();
    const ScreenRect wanted{frame.x(), frame.y(), std::max(frame.width(), designed.outerWidth),
                            std::max(frame.height(), designed.outerHeight)};
    const ScreenRect placed = placeInside(wanted, toScreenRect(available));
    // move() and frameGeometry() both count from the frame's top left corner, so the two positions
    // compare directly. A window that already fits gets no move request.
    if (placed.left != wanted.left || placed.top != wanted.top)
        move(placed.left, placed.top);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window may open on another screen than the primary one.
    if (!placedOnShow_ && screen()) {
        // Done once, so a window that is hidden and shown again stays where the user put it.
        // Without a screen the flag stays false and the next show tries again.
        placedOnShow_ = true;
        keepInside(screen()->availableGeometry());
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Recolouring sets palettes on the child boxes, whose change events go to them and not to this
    // window, so this does not call itself again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        applyTextColours();
}

void MainWindow::applyTextColours()
{
    for (const auto& [box, designed] : colouredBoxes_) {
        // Computed from the window's palette and the stored design colour, not from the box, whose
        // Text colour an earlier pass may have replaced. Going back to a light scheme thus
        // restores the form's own colour.
        const QColor shown = readableTextColour(designed, palette());
        // An equal colour may merely be inherited, so the box is skipped only if its Text brush is
        // also set explicitly.
        if (box->palette().color(QPalette::Text) == shown &&
            box->palette().isBrushSet(QPalette::Active, QPalette::Text))
            continue;
        QPalette boxPalette = box->palette();
        // Without a colour group this sets active, inactive and disabled alike, so the colour
        // stays when the window loses focus.
        boxPalette.setColor(QPalette::Text, shown);
        box->setPalette(boxPalette);
    }
}

void MainWindow::relateLabels()
{
    for (const ControlSpec& control : formInventory()) {
        if (control.labelFor.empty())
            continue;
        auto* label = findChild<QLabel*>(
            QString::fromLatin1(control.name.data(), static_cast<qsizetype>(control.name.size())),
            Qt::FindDirectChildrenOnly);
        auto* named = findChild<QWidget*>(
            QString::fromLatin1(control.labelFor.data(),
                                static_cast<qsizetype>(control.labelFor.size())),
            Qt::FindDirectChildrenOnly);
        // A wrong name in the description ends construction here; under runMainWindow() that means
        // the error box and exit code 1.
        if (!label || !named)
            throw std::logic_error("label relation between unknown controls: " +
                                   std::string(control.name));
        // Qt's accessibility reports the buddy as labelled by this label.
        label->setBuddy(named);
    }
}

// form_ and then the registry base are destroyed before the QWidget base deletes the child
// widgets, so form_ is gone while the widgets still exist.
MainWindow::~MainWindow() = default;

void MainWindow::createControls()
{
    // Collected during the loop and linked after it, since the description need not list controls
    // in tab order.
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const ControlSpec& control : formInventory()) {
        QWidget* widget = nullptr;
        switch (control.kind) {
        case ControlKind::Label: {
            auto* label = isClickableLabel(control) ? new ClickableLabel(this) : new QLabel(this);
            label->setText(fromUtf8(control.caption));
            add(control, std::make_unique<QtLabel>(label));
            widget = label;
            break;
        }
        case ControlKind::DropDownList: {
            auto* box = new QComboBox(this);
            box->setMaxVisibleItems(control.visibleRows);
            auto adapter = std::make_unique<QtList>(box, control.sorted);
            for (std::string_view item : control.items)
                adapter->addItem(item);
            // The index refers to a row, so the items have to be added first.
            adapter->selectIndex(control.selectedIndex);
            add(control, std::move(adapter));
            widget = box;
            break;
        }
        case ControlKind::ReadOnlyBox: {
            auto* edit = new QLineEdit(this);
            edit->setReadOnly(true);
            // The wattage boxes are 33 pixels wide: give the text the frame's
            // inner padding so that "217.5" fits.
            edit->setTextMargins(-2, 0, -2, 0);
            add(control, std::make_unique<QtLineBox>(edit));
            widget = edit;
            break;
        }
        case ControlKind::Memo: {
            auto* memo = new Memo(this);
            // Tab moves on to the next control instead of being typed into the text, which would
            // hold keyboard users in the memo.
            memo->setTabChangesFocus(true);
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            add(control, std::make_unique<QtMemo>(memo));
            widget = memo;
            break;
        }
        case ControlKind::CheckBox: {
            auto* check = new QCheckBox(this);
            check->setChecked(control.ticked);
            add(control, std::make_unique<QtCheckBox>(check));
            widget = check;
            break;
        }
        case ControlKind::PushButton:
            widget = new QPushButton(fromUtf8(control.caption), this);
            // A push button is registered without an adapter.
            add(control);
            break;
        }
        // relateLabels() and connectHandlers() find the widget by this name.
        widget->setObjectName(
            QString::fromLatin1(control.name.data(), static_cast<qsizetype>(control.name.size())));
        widget->setEnabled(control.enabled);
        widget->setAccessibleName(fromUtf8(control.accessibleName));
        if (!control.accessibleDescription.empty())
            widget->setAccessibleDescription(fromUtf8(control.accessibleDescription));
        // Must precede captionWidth() below, which measures with the label's current font.
        applyControlFont(*widget, control);
        // Only recorded here; applyTextColours() sets the colour once all controls exist.
        if (control.colour != TextColour::WindowText)
            colouredBoxes_.emplace_back(widget, toQColor(designedColour(control.colour)));
        // A label drawn 40 wide whose caption measures 46 becomes 46 wide; one drawn 60 wide stays
        // at 60. Other controls keep their designed width.
        const int width = control.kind == ControlKind::Label
            ? std::max(control.width, captionWidth(*static_cast<QLabel*>(widget)))
            : control.width;
        widget->setGeometry(control.left, control.top, width, control.height);
        // A negative number leaves the control out of the chain, with its class's default focus
        // policy.
        if (control.tabOrder >= 0) {
            widget->setFocusPolicy(Qt::StrongFocus);
            tabOrder.emplace_back(control.tabOrder, widget);
        }
    }
    // Pairs compare by tab number first: 2, 0, 1 becomes 0, 1, 2 and yields the links 0 to 1 and 1
    // to 2. Equal numbers would be ordered by pointer, so each should be unique.
    std::sort(tabOrder.begin(), tabOrder.end());
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
}

void MainWindow::connectHandlers()
{
    bindHandlers();
    for (const FormHandler& binding : formHandlers()) {
        const QString name = QString::fromStdString(binding.control);
        // The lambdas hold a reference to the binding, not a copy, so the table behind
        // formHandlers() has to outlive these connections.
        const auto run = [this, &binding] {
            runGuarded([this, &binding] { form_->run(binding); }, this);
        };
        auto* widget = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        // An unknown name gives a null widget, which fails each cast and ends in the throw, as a
        // plain label does. Check boxes and push buttons share the QAbstractButton branch.
        if (auto* box = qobject_cast<QComboBox*>(widget))
            connect(box, &QComboBox::activated, this, run);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            connect(button, &QAbstractButton::clicked, this, run);
        else if (auto* label = qobject_cast<ClickableLabel*>(widget))
            connect(label, &ClickableLabel::clicked, this, run);
        else
            throw std::logic_error(binding.name() + " for a control that cannot raise it");
    }
}

// Without WA_DeleteOnClose, close() hides the window but does not delete it, so the handler that
// called this can still finish. By default Qt leaves the event loop once the last window has
// closed.
void MainWindow::closeMainWindow() { close(); }

void MainWindow::openUrl(std::string_view url)
{
    // QDesktopServices hands the address to the desktop's URL handler as one
    // argument, never through a shell. Whether a browser opened is not our
    // business: the result is deliberately ignored.
    QDesktopServices::openUrl(QUrl(fromUtf8(url)));
}

}  // namespace tovalin
