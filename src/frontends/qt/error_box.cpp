/*
 * Turns exceptions that escape a callable into a message box and a false result, from which
 * runMainWindow() derives the exit code.
 */
#include "frontends/qt/error_box.h"

#include <exception>

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace tovalin {

void showErrorBox(const QString& message, QWidget* parent)
{
    QMessageBox::critical(parent, QCoreApplication::applicationName(), message);
}

bool runGuarded(const std::function<void()>& body, QWidget* parent)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        showErrorBox(QString::fromUtf8(e.what()), parent);
    } catch (...) {
        // Anything that is not an exception object has no message to show.
        showErrorBox(QString(), parent);
    }
    return false;
}

int runMainWindow(const std::function<std::unique_ptr<QWidget>()>& makeWindow)
{
    int exitCode = 0;
    const bool ok = runGuarded([&] {
        // The window belongs to the guarded body, so unwinding has destroyed it before the error
        // box opens; that box therefore gets no parent.
        const std::unique_ptr<QWidget> window = makeWindow();
        window->show();
        exitCode = QApplication::exec();
    });
    // exitCode is still 0 when makeWindow() throws, so the guard's result has to decide.
    return ok ? exitCode : 1;
}

}  // namespace tovalin
