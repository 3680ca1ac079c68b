#include <QApplication>

#include "shell/qt/error_box.h"
#include "shell/qt/main_window.h"
#include "tally/power_tally.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tovalin::identifyApplication();
    return tovalin::runMainWindow([] {
        return std::make_unique<tovalin::MainWindow>(tovalin::processTally(),
                                                     tovalin::systemNumberFormat());
    });
}
