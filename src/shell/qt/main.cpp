#include <QApplication>

#include "shell/qt/error_box.h"
#include "shell/qt/main_window.h"
#include "tally/power_tally.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    int exitCode = 0;
    const bool ok = tovalin::runGuarded([&] {
        tovalin::MainWindow window(tovalin::processTally(), tovalin::systemNumberFormat());
        window.show();
        exitCode = QApplication::exec();
    });
    // A failure that ended the program must not look like success to whoever
    // started it.
    return ok ? exitCode : 1;
}
