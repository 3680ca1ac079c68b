// The real main window on Qt's offscreen platform: what was built from the
// form description, and user actions through real widget events.

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <set>
#include <stdexcept>

#include "shell/inventory.h"
#include "shell/qt/error_box.h"
#include "shell/qt/main_window.h"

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
    void creditLabelIsALinkAScreenReaderCanPress();
    void closeButtonEndsTheWindow();
    void handlerExceptionShowsErrorBoxAndCarriesOn();
    void startUpExceptionShowsErrorBoxAndFails();

private:
    template <typename T>
    T* widget(const char* name)
    {
        auto* w = window->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    QString expectedSeparator() const { return qEnvironmentVariable("TOVALIN_EXPECT_DECIMAL", "."); }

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

void MainWindowTest::cleanup()
{
    window.reset();
}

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
            QCOMPARE(qobject_cast<QLabel*>(w)->text(), QString::fromUtf8(described.caption.data(), described.caption.size()));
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
            QVERIFY(qobject_cast<QPlainTextEdit*>(w) && qobject_cast<QPlainTextEdit*>(w)->isReadOnly());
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
    QCOMPARE(memo->wordWrapMode(), QTextOption::WordWrap);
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
    QCOMPARE(visited, (QStringList{"Combo_board1", "Edit_board", "Combo_cpu1", "Edit_cpu", "Memo",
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
    QCOMPARE(widget<QLineEdit>("Edit_vcard")->text(), QStringLiteral("26") + expectedSeparator() + QStringLiteral("4"));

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
    QTest::newRow("processor family") << "Combo_cpu1" << "CPU 系列";
    QTest::newRow("processor model") << "Combo_cpu2" << "CPU 型号";
    QTest::newRow("motherboard brand") << "Combo_board1" << "主板 品牌";
    QTest::newRow("memory type") << "Combo_ram1" << "内存 类型";
    QTest::newRow("disk count") << "Combo_disk3" << "硬盘 数量";
    QTest::newRow("graphics wattage") << "Edit_graphics" << "显卡 功率";
    QTest::newRow("accessory check box") << "Check_cdrom" << "光驱";
    QTest::newRow("accessory count") << "Combo_1394" << "1394设备 数量";
    QTest::newRow("accessory wattage") << "Edit_chfan" << "机箱风扇 功率";
    QTest::newRow("keyboard and mouse") << "Check_km" << "键盘鼠标";
    QTest::newRow("memo") << "Memo" << "CPU参数";
    QTest::newRow("total") << "Edit_total" << "总功率";
    QTest::newRow("button") << "Button1" << "计算总功率";
    QTest::newRow("label, end blank not spoken") << "Label2" << "组件";
    QTest::newRow("credit") << "Label27" << "Designed by Zandry";
}

void MainWindowTest::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    auto* w = widget<QWidget>(qPrintable(control));
    QCOMPARE(w->accessibleName(), name);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
    QVERIFY(accessible);
    // On Unix, Qt hands assistive technology a combo box's current item as its
    // name, and the accessible name only while nothing is picked.
    auto* box = qobject_cast<QComboBox*>(w);
    QCOMPARE(accessible->text(QAccessible::Name), box && box->currentIndex() >= 0 ? box->currentText() : name);
}

void MainWindowTest::everyControlHasAnAccessibleName()
{
    std::set<QString> focusableNames;
    int focusable = 0;
    for (const ControlSpec& described : formInventory()) {
        auto* w = widget<QWidget>(QByteArray(described.name.data(), described.name.size()).constData());
        QVERIFY2(!w->accessibleName().trimmed().isEmpty(), described.name.data());
        if (described.tabOrder >= 0) {
            ++focusable;
            QVERIFY2(focusableNames.insert(w->accessibleName()).second, qPrintable(w->accessibleName()));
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

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
