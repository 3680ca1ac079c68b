// The real main window on Qt's offscreen platform: what was built from the
// form description, and user actions through real widget events.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QResource>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

#include <QDir>
#include <QRegularExpression>
#include <QStyle>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "accessories/accessory_row.h"
#include "form/contrast.h"
#include "form/inventory.h"
#include "form/shown_texts.h"
#include "frontends/qt/error_box.h"
#include "frontends/qt/form_font.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/memo.h"
#include "frontends/qt/qt_controls.h"
#include "pickers/catalogue/catalogue.h"
#include "pickers/picker_row.h"

using namespace tovalin;

// Receives the addresses the window hands to the desktop.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyControlIsBuiltAsDescribed();
    void looksAsDescribed();
    void tabOrderFollowsTheFormAndSkipsDisabledBoxes();
    void enlargingLeavesControlsInPlace();
    void totalAtStartShowsKeyboardAndMouse();
    void keyboardPickRunsTheCascade();
    void codeSelectionRaisesNoEvent();
    void checkBoxClickTicksAccessory();
    void creditLabelOpensTheAuthorsPage();
    void accessibleNames_data();
    void accessibleNames();
    void everyControlHasAnAccessibleName();
    void listsKeepTheirNameAndSayTheirItemAsValue();
    void everyWayOfTickingRunsTheRowOnce_data();
    void everyWayOfTickingRunsTheRowOnce();
    void windowIsAWindowToAssistiveTechnology();
    void labelsAreRelatedToTheControlsTheyName();
    void namesTheDesktopEntry();
    void opensWhereTheFormSaysOrJustInsideTheScreen_data();
    void opensWhereTheFormSaysOrJustInsideTheScreen();
    void totalAndMemoStayReadableOnEveryPalette_data();
    void totalAndMemoStayReadableOnEveryPalette();
    void longestWattageOfEveryRowReadsWhole();
    void fittingTriesEverySizeDownToTheLeast();
    void memoBreaksLinesOnlyAtBlanks_data();
    void memoBreaksLinesOnlyAtBlanks();
    void everyShownCharacterIsInTheWindowsOwnFont();
    void creditLabelIsALinkAScreenReaderCanPress();
    void closeButtonEndsTheWindow();
    void handlerExceptionShowsErrorBoxAndCarriesOn();
    void startUpExceptionShowsErrorBoxAndFails();

private:
    template <typename T> T* widget(const char* name)
    {
        auto* w = window->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    QString expectedSeparator() const
    {
        return qEnvironmentVariable("TOVALIN_EXPECT_DECIMAL", ".");
    }

    PowerTally tally;
    std::unique_ptr<MainWindow> window;
};

void MainWindowTest::init()
{
    tally = PowerTally{};
    window = std::make_unique<MainWindow>(tally, systemNumberFormat());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void MainWindowTest::cleanup() { window.reset(); }

void MainWindowTest::everyControlIsBuiltAsDescribed()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Tovalinv2.5"));
    int found = 0;
    for (const ControlSpec& described : formInventory()) {
        const QString name = QString::fromLatin1(described.name.data(), described.name.size());
        auto* w = window->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        ++found;
        QCOMPARE(w->pos(), QPoint(described.left, described.top));
        QCOMPARE(w->height(), described.height);
        if (described.kind == ControlKind::Label)  // grows to fit its caption, never cut off
            QCOMPARE(w->width(), std::max({described.width, w->sizeHint().width(), 1}));
        else
            QCOMPARE(w->width(), described.width);
        QCOMPARE(w->isEnabled(), described.enabled);
        switch (described.kind) {
        case ControlKind::Label:
            QVERIFY(qobject_cast<QLabel*>(w));
            QCOMPARE(qobject_cast<QLabel*>(w)->text(),
                     QString::fromUtf8(described.caption.data(), described.caption.size()));
            break;
        case ControlKind::DropDownList: {
            auto* box = qobject_cast<QComboBox*>(w);
            QVERIFY(box);
            QVERIFY(!box->isEditable());
            QCOMPARE(box->count(), static_cast<int>(described.items.size()));
            QCOMPARE(box->currentIndex(), described.selectedIndex);
            QCOMPARE(box->maxVisibleItems(), described.visibleRows);
            break;
        }
        case ControlKind::ReadOnlyBox:
            QVERIFY(qobject_cast<QLineEdit*>(w) && qobject_cast<QLineEdit*>(w)->isReadOnly());
            QVERIFY(qobject_cast<QLineEdit*>(w)->text().isEmpty());
            break;
        case ControlKind::Memo:
            QVERIFY(qobject_cast<QPlainTextEdit*>(w) &&
                    qobject_cast<QPlainTextEdit*>(w)->isReadOnly());
            break;
        case ControlKind::CheckBox:
            QVERIFY(qobject_cast<QCheckBox*>(w));
            QCOMPARE(qobject_cast<QCheckBox*>(w)->isChecked(), described.ticked);
            QVERIFY(qobject_cast<QCheckBox*>(w)->text().isEmpty());
            break;
        case ControlKind::PushButton:
            QVERIFY(qobject_cast<QPushButton*>(w));
            break;
        }
    }
    QCOMPARE(found, 84);

    // A few fixed points written out, so a wrong form description cannot pass.
    QCOMPARE(widget<QLineEdit>("Edit_total")->geometry(), QRect(400, 168, 177, 32));
    QCOMPARE(widget<QPushButton>("Button1")->text(), QStringLiteral("计算总功率"));
    auto* disks = widget<QComboBox>("Combo_disk1");
    QCOMPARE(disks->count(), 5);
    QCOMPARE(disks->itemText(0), QStringLiteral("迈拓(金钻)"));
    QCOMPARE(disks->itemText(4), QStringLiteral("希捷"));
    QCOMPARE(widget<QComboBox>("Combo_cpu3")->currentText(), QStringLiteral("1"));
}

void MainWindowTest::looksAsDescribed()
{
    QVERIFY(widget<QLabel>("Label1")->font().bold());
    QVERIFY(!widget<QLabel>("Label9")->font().bold());
    QVERIFY(widget<QLabel>("Label27")->font().underline());
    auto* total = widget<QLineEdit>("Edit_total");
    QVERIFY(total->font().bold());
    QCOMPARE(total->font().pointSize(), 14);
    QCOMPARE(total->palette().color(QPalette::Text), QColor(255, 0, 0));
    auto* memo = widget<QPlainTextEdit>("Memo");
    QCOMPARE(memo->palette().color(QPalette::Text), QColor(0, 0, 255));
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void MainWindowTest::tabOrderFollowsTheFormAndSkipsDisabledBoxes()
{
    widget<QComboBox>("Combo_board1")->setFocus();
    QStringList visited;
    for (int i = 0; i < 8; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Model and count boxes are disabled at start and skipped.
    QCOMPARE(visited,
             (QStringList{"Combo_board1", "Edit_board", "Combo_cpu1", "Edit_cpu", "Memo",
                          "Combo_graphics1", "Edit_graphics", "Combo_disk1"}));

    widget<QCheckBox>("Check_fdrive")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit_fdrive"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Check_km"));
    widget<QLineEdit>("Edit_total")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button2"));
}

void MainWindowTest::enlargingLeavesControlsInPlace()
{
    window->resize(1000, 700);
    QCOMPARE(widget<QPushButton>("Button2")->geometry(), QRect(432, 256, 113, 25));
    QCOMPARE(widget<QComboBox>("Combo_cpu2")->geometry(), QRect(176, 48, 185, 21));
}

void MainWindowTest::totalAtStartShowsKeyboardAndMouse()
{
    QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(widget<QLineEdit>("Edit_total")->text(),
             QStringLiteral("总功率:2") + expectedSeparator() + QStringLiteral("5w!"));
    QCOMPARE(tally.Watt_total, 2.5);
}

void MainWindowTest::keyboardPickRunsTheCascade()
{
    auto* family = widget<QComboBox>("Combo_cpu1");
    auto* model = widget<QComboBox>("Combo_cpu2");
    family->setFocus();
    QTest::keyClick(family, Qt::Key_Down);  // first family, picked as a user does
    QCOMPARE(family->currentText(), QStringLiteral("AMD Athlon"));
    QVERIFY(model->isEnabled());
    QCOMPARE(model->count(), 11);
    QCOMPARE(model->currentIndex(), -1);
    QCOMPARE(model->itemText(0), QStringLiteral("Athlon 2800+"));

    model->setFocus();
    QTest::keyClick(model, Qt::Key_Down);
    QCOMPARE(model->currentText(), QStringLiteral("Athlon 2800+"));
    QCOMPARE(widget<QLineEdit>("Edit_cpu")->text(), QStringLiteral("89"));
    QVERIFY(!widget<QPlainTextEdit>("Memo")->toPlainText().isEmpty());
    auto* count = widget<QComboBox>("Combo_cpu3");
    QVERIFY(count->isEnabled());
    count->setFocus();
    QTest::keyClick(count, Qt::Key_Down);
    QCOMPARE(widget<QLineEdit>("Edit_cpu")->text(), QStringLiteral("178"));
    QCOMPARE(tally.Count_cpu, 2);
}

void MainWindowTest::codeSelectionRaisesNoEvent()
{
    auto* brand = widget<QComboBox>("Combo_graphics1");
    auto* model = widget<QComboBox>("Combo_graphics2");
    auto* count = widget<QComboBox>("Combo_graphics3");
    brand->setFocus();
    QTest::keyClick(brand, Qt::Key_Down);
    model->setFocus();
    QTest::keyClick(model, Qt::Key_Down);
    count->setFocus();
    QTest::keyClick(count, Qt::Key_Down);
    QCOMPARE(count->currentIndex(), 1);

    QSignalSpy activated(count, &QComboBox::activated);
    model->setFocus();
    QTest::keyClick(model, Qt::Key_Down);  // another card: the count goes back to "1" from code
    QCOMPARE(count->currentIndex(), 0);
    QCOMPARE(activated.count(), 0);
    QCOMPARE(tally.Count_graphics, 1);
}

void MainWindowTest::checkBoxClickTicksAccessory()
{
    auto* check = widget<QCheckBox>("Check_vcard");
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(check->isChecked());
    QVERIFY(widget<QComboBox>("Combo_vcard")->isEnabled());
    QCOMPARE(widget<QLineEdit>("Edit_vcard")->text(),
             QStringLiteral("26") + expectedSeparator() + QStringLiteral("4"));

    QTest::mouseClick(widget<QCheckBox>("Check_km"), Qt::LeftButton);
    QVERIFY(!widget<QLabel>("Label21")->isEnabled());
    QVERIFY(!widget<QLabel>("Label22")->isEnabled());
}

void MainWindowTest::creditLabelOpensTheAuthorsPage()
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QTest::mouseClick(widget<QLabel>("Label27"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(recorder.urls.size(), 1);
    QCOMPARE(recorder.urls.front().scheme(), QStringLiteral("https"));
    QVERIFY(window->isVisible());
}

// What a screen reader says for one control of each kind and role.
void MainWindowTest::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("processor family") << "Combo_cpu1"
                                      << "CPU 系列";
    QTest::newRow("processor model") << "Combo_cpu2"
                                     << "CPU 型号";
    QTest::newRow("motherboard brand") << "Combo_board1"
                                       << "主板 品牌";
    QTest::newRow("memory type") << "Combo_ram1"
                                 << "内存 类型";
    QTest::newRow("disk count") << "Combo_disk3"
                                << "硬盘 数量";
    QTest::newRow("graphics wattage") << "Edit_graphics"
                                      << "显卡 功率";
    QTest::newRow("accessory check box") << "Check_cdrom"
                                         << "光驱";
    QTest::newRow("accessory count") << "Combo_1394"
                                     << "1394设备 数量";
    QTest::newRow("accessory wattage") << "Edit_chfan"
                                       << "机箱风扇 功率";
    QTest::newRow("keyboard and mouse") << "Check_km"
                                        << "键盘鼠标";
    QTest::newRow("memo") << "Memo"
                          << "CPU参数";
    QTest::newRow("total") << "Edit_total"
                           << "总功率";
    QTest::newRow("button") << "Button1"
                            << "计算总功率";
    QTest::newRow("label, end blank not spoken") << "Label2"
                                                 << "组件";
    QTest::newRow("motherboard count label") << "Label11"
                                             << "主板 数量 1";
    QTest::newRow("keyboard and mouse count label") << "Label21"
                                                    << "键盘鼠标 数量 1";
    QTest::newRow("keyboard and mouse wattage label") << "Label22"
                                                      << "键盘鼠标 功率 2.5";
    QTest::newRow("credit") << "Label27"
                            << "Designed by Zandry";
}

void MainWindowTest::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    auto* w = widget<QWidget>(qPrintable(control));
    QCOMPARE(w->accessibleName(), name);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void MainWindowTest::listsKeepTheirNameAndSayTheirItemAsValue()
{
    auto* family = widget<QComboBox>("Combo_cpu1");
    auto* count = widget<QComboBox>("Combo_cpu3");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(family);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::ComboBox);
    QVERIFY(accessible->text(QAccessible::Value).isEmpty());

    family->setFocus();
    QTest::keyClick(family, Qt::Key_Down);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("CPU 系列"));
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("AMD Athlon"));
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("AMD Athlon"));

    // A count box shows "1" from the start and is still named for its row.
    QAccessibleInterface* countAccessible = QAccessible::queryAccessibleInterface(count);
    QCOMPARE(countAccessible->text(QAccessible::Name), QStringLiteral("CPU 数量"));
    QCOMPARE(countAccessible->text(QAccessible::Value), QStringLiteral("1"));

    // The open list stays reachable, so a screen reader can walk the items,
    // and the actions open it.
    QCOMPARE(accessible->childCount(), 1);
    QAccessibleInterface* list = accessible->child(0);
    QVERIFY(list);
    QCOMPARE(list->object(), family->view());
    QCOMPARE(accessible->indexOfChild(list), 0);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(family->view()->isVisible());
    family->hidePopup();
}

// Each way a user ticks a box raises one click, which runs the row's handler;
// the toggle action of a screen reader is one of them.
void MainWindowTest::everyWayOfTickingRunsTheRowOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("space bar") << "space";
    QTest::newRow("accessible toggle action") << "toggle";
}

void MainWindowTest::everyWayOfTickingRunsTheRowOnce()
{
    QFETCH(QString, how);
    auto* check = widget<QCheckBox>("Check_cdrom");
    QSignalSpy clicks(check, &QAbstractButton::clicked);
    if (how == "mouse") {
        QTest::mouseClick(check, Qt::LeftButton);
    } else if (how == "space") {
        check->setFocus();
        QTest::keyClick(check, Qt::Key_Space);
    } else {
        QAccessibleActionInterface* actions =
            QAccessible::queryAccessibleInterface(check)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
    }
    QVERIFY(check->isChecked());
    QVERIFY(QAccessible::queryAccessibleInterface(check)->state().checked);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(widget<QComboBox>("Combo_cdrom")->isEnabled());
    QCOMPARE(widget<QLineEdit>("Edit_cdrom")->text(), QStringLiteral("23"));
    QCOMPARE(tally.Count_cdrom, 1);
    QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(widget<QLineEdit>("Edit_total")->text(),
             QStringLiteral("总功率:25") + expectedSeparator() + QStringLiteral("5w!"));

    // Setting a box from code is not the user's doing: no click, no row change.
    auto* other = widget<QCheckBox>("Check_usb");
    QSignalSpy otherClicks(other, &QAbstractButton::clicked);
    other->setChecked(true);
    QCOMPARE(otherClicks.count(), 0);
    QVERIFY(!widget<QComboBox>("Combo_usb")->isEnabled());
    QVERIFY(widget<QLineEdit>("Edit_usb")->text().isEmpty());
}

void MainWindowTest::windowIsAWindowToAssistiveTechnology()
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window.get());
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Tovalinv2.5"));
}

void MainWindowTest::labelsAreRelatedToTheControlsTheyName()
{
    int related = 0;
    for (const ControlSpec& described : formInventory()) {
        if (described.labelFor.empty())
            continue;
        ++related;
        auto* label = widget<QLabel>(std::string(described.name).c_str());
        auto* named = widget<QWidget>(std::string(described.labelFor).c_str());
        QCOMPARE(label->buddy(), named);
        // What a screen reader is told: "labelled by" on the control.
        const auto labels =
            QAccessible::queryAccessibleInterface(named)->relations(QAccessible::Label);
        QVERIFY2(std::any_of(
                     labels.begin(), labels.end(),
                     [label](const auto& relation) { return relation.first->object() == label; }),
                 described.name.data());
    }
    // The five picker rows, the eleven accessories, keyboard and mouse, the memo.
    QCOMPARE(related, 18);
    QCOMPARE(widget<QLabel>("Label7")->buddy(), widget<QWidget>("Check_cdrom"));
    QCOMPARE(widget<QLabel>("Label12")->buddy(), widget<QWidget>("Combo_cpu1"));
}

void MainWindowTest::namesTheDesktopEntry()
{
    identifyApplication();
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(TOVALIN_EXPECTED_APP_ID));
}

// Screens' available areas: roomy, a small netbook screen, a 200 % scaled
// 1366 x 768 one (683 x 364 logical, a panel on top), and a secondary screen
// left of the primary one.
// Screens' available areas: roomy, a small netbook screen, a 200 % scaled
// 1366 x 768 one (683 x 384 logical, a 27-pixel panel on top), and a
// secondary screen left of the primary one. The window moves just enough: to
// the area's right edge (right = -1: stays at its own left) and to the given top.
void MainWindowTest::opensWhereTheFormSaysOrJustInsideTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("top");
    QTest::newRow("roomy screen") << QRect(0, 0, 1920, 1040) << -1 << 170;
    QTest::newRow("small screen") << QRect(0, 0, 800, 480) << 800 << 480 - 361;
    QTest::newRow("scaled screen, panel on top") << QRect(0, 27, 683, 357) << 683 << 27;
    QTest::newRow("screen on the left") << QRect(-1280, 0, 1280, 1024) << 0 << 170;
}

void MainWindowTest::opensWhereTheFormSaysOrJustInsideTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(int, right);
    QFETCH(int, top);
    // Wherever it opened on the test's own screen, it lies inside it.
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    window->move(239, 170);
    window->keepInside(available);
    if (right < 0)
        QCOMPARE(window->pos().x(), 239);
    else
        QCOMPARE(window->frameGeometry().x() + window->frameGeometry().width(), right);
    QCOMPARE(window->pos().y(), top);
}

namespace {

QPalette schemePalette(const QColor& window, const QColor& windowText, const QColor& base,
                       const QColor& text)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, windowText);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, windowText);
    return palette;
}

double contrast(const QColor& a, const QColor& b)
{
    const auto rgb = [](const QColor& c) {
        return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                   static_cast<std::uint8_t>(c.blue())};
    };
    return contrastRatio(rgb(a), rgb(b));
}

}  // namespace

// Dark and high-contrast schemes, set on the window or on the whole program
// while it runs.
void MainWindowTest::totalAndMemoStayReadableOnEveryPalette_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("wholeProgram");
    const QPalette dark =
        schemePalette(QColor(53, 53, 53), Qt::white, QColor(42, 42, 42), Qt::white);
    QTest::newRow("dark, on the window") << dark << false;
    QTest::newRow("dark, whole program") << dark << true;
    QTest::newRow("high contrast black")
        << schemePalette(Qt::black, Qt::white, Qt::black, QColor(255, 255, 0)) << true;
    QTest::newRow("high contrast white")
        << schemePalette(Qt::white, Qt::black, Qt::white, Qt::black) << true;
}

void MainWindowTest::totalAndMemoStayReadableOnEveryPalette()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, wholeProgram);
    auto* total = widget<QLineEdit>("Edit_total");
    auto* memo = widget<QPlainTextEdit>("Memo");
    window->textBox("Edit_total").setText("总功率:25.5w!");
    window->textBox("Memo").setText("Frequency:1800MHz\nL2CacheSize:512KB\nSocket:754");
    const QPalette before = QApplication::palette();
    if (wholeProgram)
        QApplication::setPalette(palette);
    else
        window->setPalette(palette);

    // The program hears of a palette change through its event queue.
    const auto readable = [](QWidget* box) {
        return contrast(box->palette().color(QPalette::Text),
                        box->palette().color(QPalette::Base)) >= 4.5;
    };
    QTRY_VERIFY(readable(total) && readable(memo));
    const QColor red = total->palette().color(QPalette::Text);
    const QColor blue = memo->palette().color(QPalette::Text);
    // Still red and still blue.
    QVERIFY2(red.green() == red.blue() && red.red() > red.green(), qPrintable(red.name()));
    QVERIFY2(blue.red() == blue.green() && blue.blue() > blue.red(), qPrintable(blue.name()));

    // Kept for a person to look at, where the test run keeps artifacts.
    if (const QString artifacts = qEnvironmentVariable("TOVALIN_ARTIFACTS"); !artifacts.isEmpty()) {
        QDir().mkpath(artifacts);
        QString name =
            QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "-");
        window->grab().save(artifacts + "/palette-" + name + ".png");
    }

    // Back on the light scheme, exactly the form's colours again.
    if (wholeProgram)
        QApplication::setPalette(before);
    else
        window->setPalette(QPalette());
    QTRY_COMPARE(total->palette().color(QPalette::Text), QColor(255, 0, 0));
    QTRY_COMPARE(memo->palette().color(QPalette::Text), QColor(0, 0, 255));
}

// The width QLineEdit has for its text: inside the style's frame, less the
// text margins and its own two pixels a side.
int textRoom(const QLineEdit& edit)
{
    const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
    const QMargins margins = edit.textMargins();
    return edit.contentsRect().width() - 2 * frame - margins.left() - margins.right() - 4;
}

// A text that fits only at the least size: narrowed, then shrunk to 60 %.
void MainWindowTest::fittingTriesEverySizeDownToTheLeast()
{
    const QFont designed = widget<QLineEdit>("Edit_total")->font();
    const QString text = QStringLiteral("总功率:1234567.5W 总功率:1234567.5W");
    const auto atPercent = [&designed, &text](int percent) {
        QFont font = designed;
        font.setStretch(70);
        font.setPointSizeF(designed.pointSizeF() * percent / 100);
        return QFontMetrics(font).horizontalAdvance(text);
    };
    const int width = atPercent(60);
    QVERIFY2(atPercent(65) > width, "the text is too short to tell the two least sizes apart");
    const QFont fitted = fittingFont(designed, text, width);
    QCOMPARE(fitted.pointSizeF(), designed.pointSizeF() * 60 / 100);
    QCOMPARE(QFontMetrics(fitted).horizontalAdvance(text), width);
}

void MainWindowTest::longestWattageOfEveryRowReadsWhole()
{
    const NumberFormat format = systemNumberFormat();
    const auto countOf = [](const std::string& box) {
        const ControlSpec* counts = findControl(box);
        return counts ? static_cast<int>(counts->items.size())
                      : 1;  // the motherboard has no count box
    };
    // Every wattage text a row can show: each unit wattage times each count.
    std::vector<std::pair<std::string, std::vector<double>>> rows;
    for (const PickerRowSpec& row : pickerRowSpecs()) {
        std::vector<double> watts;
        for (const CatalogueEntry& entry : row.catalogue().entries())
            for (int n = 1; n <= countOf("Combo_" + std::string(row.role) + "3"); ++n)
                watts.push_back(n * entry.watts);
        rows.emplace_back("Edit_" + std::string(row.role), watts);
    }
    for (const AccessoryRowSpec& row : accessoryRowSpecs()) {
        std::vector<double> watts;
        for (int n = 1; n <= countOf("Combo_" + std::string(row.role)); ++n)
            watts.push_back(n * row.unitWatts);
        rows.emplace_back("Edit_" + std::string(row.role), watts);
    }
    QCOMPARE(rows.size(), std::size_t{16});
    qsizetype longestSeen = 0;
    std::vector<std::pair<QLineEdit*, QFont>> designedFonts;

    for (const auto& [name, watts] : rows) {
        auto* edit = widget<QLineEdit>(name.c_str());
        const QFont designed = edit->font();
        const QFontMetrics designedMetrics(designed);
        QVERIFY(!watts.empty());
        QString longest;
        for (double w : watts) {
            const QString text = QString::fromStdString(wattageText(w, format));
            if (designedMetrics.horizontalAdvance(text) >
                designedMetrics.horizontalAdvance(longest))
                longest = text;
        }
        longestSeen = std::max(longestSeen, longest.size());
        window->textBox(name).setText(longest.toStdString());
        QCOMPARE(edit->text(), longest);
        QCOMPARE(edit->geometry().size(), QSize(33, 21));
        QVERIFY2(edit->fontMetrics().horizontalAdvance(longest) <= textRoom(*edit),
                 qPrintable(QString::fromStdString(name) + ": " + longest));
        QVERIFY(edit->font().pointSizeF() >= 0.6 * designed.pointSizeF());
        designedFonts.emplace_back(edit, designed);
    }
    if (const QString artifacts = qEnvironmentVariable("TOVALIN_ARTIFACTS"); !artifacts.isEmpty()) {
        QDir().mkpath(artifacts);
        window->grab().save(artifacts + "/longest-wattages.png");
    }
    // A short text gets the box's own font back.
    for (const auto& [edit, designed] : designedFonts) {
        window->textBox(edit->objectName().toStdString()).setText("5");
        QCOMPARE(edit->font(), designed);
    }
    // The fault showed with six characters ("120.54", "195.75"): the rows do reach them.
    QVERIFY(longestSeen >= 6);
}

// The window draws with the font it brings, and that font has a glyph for
// every character the window can show: the texts the build cut it to, and,
// so that a text the build's list lacks is caught as well, every text the
// window shows as each brand and model of every row is picked, every
// accessory ticked and the total computed.
void MainWindowTest::everyShownCharacterIsInTheWindowsOwnFont()
{
    const QString family = formFontFamily();
    QVERIFY(!family.isEmpty());
    QCOMPARE(window->font().families().value(0), family);
    QCOMPARE(widget<QLineEdit>("Edit_total")->font().families().value(0), family);

    const QResource resource(QString::fromLatin1(kFormFontResource));
    QVERIFY(resource.isValid());
    const QRawFont font(resource.uncompressedData(), 11);
    QVERIFY(font.isValid());
    QCOMPARE(font.familyName(), family);

    QStringList texts;
    for (const std::string& text : shownTexts())
        texts << QString::fromStdString(text);
    const qsizetype fromTheBuild = texts.size();
    const auto shown = [&] {
        for (auto* label : window->findChildren<QLabel*>())
            texts << label->text();
        for (auto* button : window->findChildren<QAbstractButton*>())
            texts << button->text();
        for (auto* edit : window->findChildren<QLineEdit*>())
            texts << edit->text();
        texts << widget<Memo>("Memo")->memoText();  // its line ends are blanks, not glyphs
    };
    const auto pick = [](QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    };
    auto* compute = widget<QPushButton>("Button1");
    for (const PickerRowSpec& row : pickerRowSpecs()) {
        const std::string role(row.role);
        auto* brands = widget<QComboBox>(("Combo_" + role + "1").c_str());
        auto* models = widget<QComboBox>(("Combo_" + role + "2").c_str());
        QVERIFY(brands->count() > 0);
        for (int b = 0; b < brands->count(); ++b) {
            pick(brands, b);
            texts << brands->itemText(b);
            QVERIFY(models->count() > 0);
            for (int m = 0; m < models->count(); ++m) {
                pick(models, m);
                texts << models->itemText(m);
                compute->click();
                shown();
            }
        }
    }
    for (auto* check : window->findChildren<QCheckBox*>())
        check->click();
    compute->click();
    shown();
    for (auto* box : window->findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    QVERIFY(texts.size() > fromTheBuild);
    QVERIFY(texts.join(QString()).contains(QStringLiteral("总功率:")));

    std::set<char32_t> missing;
    for (const QString& text : std::as_const(texts))
        for (const uint c : text.toUcs4())
            if (!font.supportsCharacter(c))
                missing.insert(static_cast<char32_t>(c));
    QString list;
    for (const char32_t c : missing)
        list += QString::fromUcs4(&c, 1) + QStringLiteral(" U+%1 ").arg(c, 4, 16, QChar('0'));
    QVERIFY2(missing.empty(), qPrintable("no glyph for " + list));
}

void MainWindowTest::everyControlHasAnAccessibleName()
{
    std::set<QString> focusableNames;
    int focusable = 0;
    for (const ControlSpec& described : formInventory()) {
        auto* w =
            widget<QWidget>(QByteArray(described.name.data(), described.name.size()).constData());
        QVERIFY2(!w->accessibleName().trimmed().isEmpty(), described.name.data());
        if (described.tabOrder >= 0) {
            ++focusable;
            QVERIFY2(focusableNames.insert(w->accessibleName()).second,
                     qPrintable(w->accessibleName()));
        }
    }
    QCOMPARE(focusable, 57);
}

void MainWindowTest::creditLabelIsALinkAScreenReaderCanPress()
{
    auto* credit = widget<QLabel>("Label27");
    QCOMPARE(credit->focusPolicy(), Qt::NoFocus);  // outside the tab order
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(credit);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Link);
    QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
    QAccessibleActionInterface* actions = accessible->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    actions->doAction(QAccessibleActionInterface::pressAction());
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(recorder.urls.size(), 1);
}

void MainWindowTest::closeButtonEndsTheWindow()
{
    QTest::mouseClick(widget<QPushButton>("Button2"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
}

void MainWindowTest::handlerExceptionShowsErrorBoxAndCarriesOn()
{
    QString shown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Only look inside the callback and close the box at once: a failed check
    // there would leave the modal box open and hang the test instead.
    QTimer::singleShot(0, [&shown, &icon] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            icon = box->icon();
            box->accept();
        }
    });
    const bool ok = runGuarded([] { throw std::runtime_error("disk on fire"); }, window.get());
    QVERIFY(!ok);
    QCOMPARE(shown, QStringLiteral("disk on fire"));
    QCOMPARE(icon, QMessageBox::Critical);

    // The window goes on working after the error.
    QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
    QVERIFY(!widget<QLineEdit>("Edit_total")->text().isEmpty());
}

void MainWindowTest::startUpExceptionShowsErrorBoxAndFails()
{
    window.reset();
    QString shown = QStringLiteral("no box");
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    const int exitCode = runMainWindow([]() -> std::unique_ptr<QWidget> { throw 42; });
    QCOMPARE(exitCode, 1);
    QCOMPARE(shown, QString());  // a thrown value with no message shows an empty one
}

void MainWindowTest::memoBreaksLinesOnlyAtBlanks_data()
{
    QTest::addColumn<QString>("parameters");
    // The longest text of each maker's form, and a field wider than the memo.
    QString intel, amd;
    for (const CatalogueEntry& entry : processorCatalogue().entries()) {
        const QString text = QString::fromUtf8(entry.parameters.data(), entry.parameters.size());
        QString& longest = text.startsWith(QLatin1String("CPUSpeed:")) ? intel : amd;
        if (text.size() > longest.size())
            longest = text;
    }
    QVERIFY(intel.startsWith(QLatin1String("CPUSpeed:")) &&
            amd.startsWith(QLatin1String("Frequency:")));
    QTest::newRow("Intel form") << intel;
    QTest::newRow("AMD form") << amd;
    QTest::newRow("field wider than the memo")
        << QStringLiteral("Cores:4 Package:") + QString(40, u'W') + QStringLiteral(" Socket:AM2");
}

void MainWindowTest::memoBreaksLinesOnlyAtBlanks()
{
    QFETCH(QString, parameters);
    window->textBox("Memo").setText(parameters.toStdString());
    auto* memo = widget<Memo>("Memo");
    const QTextBlock block = memo->document()->firstBlock();
    const QTextLayout* layout = block.layout();
    QCOMPARE(block.text().size(), parameters.size());
    QVERIFY(layout->lineCount() > 1);

    const qreal room = layout->lineAt(0).width();
    const QFontMetricsF metrics(memo->font());
    qsizetype fieldStart = 0;
    while (fieldStart < parameters.size()) {
        qsizetype fieldEnd = parameters.indexOf(u' ', fieldStart);
        if (fieldEnd < 0)
            fieldEnd = parameters.size();
        const QString field = parameters.mid(fieldStart, fieldEnd - fieldStart);
        const int firstLine =
            layout->lineForTextPosition(static_cast<int>(fieldStart)).lineNumber();
        const int lastLine =
            layout->lineForTextPosition(static_cast<int>(fieldEnd - 1)).lineNumber();
        // A field that fits the memo stays on one line; a wider one starts a line.
        if (metrics.horizontalAdvance(field) < room)
            QVERIFY2(firstLine == lastLine, qPrintable(field));
        else
            QCOMPARE(layout->lineAt(firstLine).textStart(), fieldStart);
        // Lines are filled: a field starts a line only if it would not fit
        // after the fields of the line before.
        const auto startsAField = [&](qsizetype at) {
            return at == 0 || parameters[at - 1] == u' ';
        };
        if (firstLine > 0 && layout->lineAt(firstLine).textStart() == fieldStart &&
            startsAField(layout->lineAt(firstLine - 1).textStart())) {
            const QTextLine previous = layout->lineAt(firstLine - 1);
            const QString joined =
                parameters.mid(previous.textStart(), fieldEnd - previous.textStart());
            QVERIFY2(metrics.horizontalAdvance(joined) > room - 1, qPrintable(field));
        }
        fieldStart = fieldEnd + 1;
    }

    if (const QString artifacts = qEnvironmentVariable("TOVALIN_ARTIFACTS"); !artifacts.isEmpty()) {
        QDir().mkpath(artifacts);
        QString name =
            QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "-");
        memo->grab().save(artifacts + "/memo-" + name + ".png");
    }

    // Copying and screen readers get the text itself, blanks and all.
    memo->selectAll();
    memo->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), parameters);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(memo);
    QVERIFY(accessible && accessible->textInterface());
    QCOMPARE(accessible->text(QAccessible::Value), parameters);
    QCOMPARE(accessible->textInterface()->text(0, accessible->textInterface()->characterCount()),
             parameters);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
