// The real Qt window against the headless form: random user events from fixed
// seeds reach both, the window's through real widget events (a list opened
// with the mouse and an item clicked, a check box or the button clicked),
// and after every event each control of the window must show what the
// headless form shows. The comparison and the shrinking are the model
// library's (tests/model/); this file says only how a user's event reaches
// the window and how its controls read back.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <stdexcept>
#include <string>

#include "frontends/qt/main_window.h"
#include "frontends/qt/memo.h"
#include "model/event_run.h"

using namespace tovalin;

namespace {

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

class QtWindowUnderTest final : public model::WindowUnderTest {
public:
    explicit QtWindowUnderTest(const std::string& decimalSeparator)
        : window_(tally_, NumberFormat{decimalSeparator})
    {
        window_.show();
        if (!QTest::qWaitForWindowExposed(&window_))
            throw std::runtime_error("the window was never shown");
        // A handler that throws opens the modal error box; close it and
        // report its message instead of waiting for a user who never comes.
        QObject::connect(&errorBoxWatch_, &QTimer::timeout, &window_, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                errorBox_ = utf8(box->text());
                box->accept();
            }
        });
        errorBoxWatch_.start(5);
    }

    void pick(const std::string& list, int index) override
    {
        auto* box = widget<QComboBox>(list);
        // Opened with a click on the box, the item scrolled into view and clicked.
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* view = box->view();
        if (!view->isVisible())
            throw std::logic_error(list + " does not open");
        const QModelIndex item =
            box->model()->index(index, box->modelColumn(), box->rootModelIndex());
        if (!item.isValid())
            throw std::logic_error(list + " has no item " + std::to_string(index));
        // The list ignores a release too near the click that opened it: the
        // user's hand moves across the list first, then to the item, which
        // the list scrolls into view.
        const QPoint opened =
            view->viewport()->mapFromGlobal(box->mapToGlobal(box->rect().center()));
        const QRect area = view->viewport()->rect();
        QTest::mouseMove(view->viewport(),
                         opened.y() < area.center().y() ? area.bottomRight() : area.topRight());
        view->scrollTo(item);
        // Its visible part: an item can be wider than the open list.
        const QPoint at = view->visualRect(item).intersected(area).center();
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);

        if (view->isVisible()) {
            box->hidePopup();
            throw std::logic_error(list + " stays open after the click on item " +
                                   std::to_string(index));
        }
        afterEvent();
    }

    void click(const std::string& control) override
    {
        QTest::mouseClick(widget<QWidget>(control), Qt::LeftButton);
        afterEvent();
    }

    model::ListShown list(const std::string& name) override
    {
        const auto* box = widget<QComboBox>(name);
        model::ListShown shown{{}, box->currentIndex(), box->isEnabled()};
        for (int i = 0; i < box->count(); ++i)
            shown.items.push_back(utf8(box->itemText(i)));
        return shown;
    }

    model::BoxShown box(const std::string& name) override
    {
        const auto* w = widget<QWidget>(name);
        if (const auto* memo = qobject_cast<const Memo*>(w)) {
            // The memo shows a blank where a line ends as the line's end.
            QString text = memo->toPlainText();
            text.replace(QChar::LineSeparator, u' ').replace(u'\n', u' ');
            return {utf8(text), memo->isEnabled()};
        }
        const auto* edit = qobject_cast<const QLineEdit*>(w);
        if (!edit)
            throw std::logic_error(name + " is no text box");
        return {utf8(edit->text()), edit->isEnabled()};
    }

    model::CheckShown check(const std::string& name) override
    {
        const auto* box = widget<QCheckBox>(name);
        return {box->isChecked(), box->isEnabled()};
    }

    bool captionEnabled(const std::string& label) override
    {
        return widget<QLabel>(label)->isEnabled();
    }

private:
    template <typename T> T* widget(const std::string& name)
    {
        auto* w = window_.findChild<T*>(QString::fromStdString(name));
        if (!w)
            throw std::logic_error("the window has no " + name);
        return w;
    }

    void afterEvent()
    {
        QCoreApplication::processEvents();
        if (!errorBox_.empty())
            throw std::runtime_error("the error box said: " + std::exchange(errorBox_, {}));
    }

    PowerTally tally_;
    MainWindow window_;
    QTimer errorBoxWatch_;
    std::string errorBox_;
};

}  // namespace

class DifferentialTest : public QObject {
    Q_OBJECT

private slots:
    void windowShowsWhatTheHeadlessFormShows();
};

// Fixed seeds, enough events to pick every brand of every row.
void DifferentialTest::windowShowsWhatTheHeadlessFormShows()
{
    const std::string problem =
        model::runDifferential(model::windowRun([](const std::string& separator) {
                                   return std::make_unique<QtWindowUnderTest>(separator);
                               }),
                               6, 500, true);
    QVERIFY2(problem.empty(), problem.c_str());
}

QTEST_MAIN(DifferentialTest)
#include "differential_test.moc"
