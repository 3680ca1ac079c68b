// The calculator's own start-up, as src/shell/qt/main.cpp does it, ending at
// the first painted frame.

#include <QApplication>

#include "first_frame.h"
#include "shell/qt/error_box.h"
#include "shell/qt/form_font.h"
#include "shell/qt/main_window.h"
#include "tally/power_tally.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(tovalin::formFont());
    return tovalin::runMainWindow([] {
        auto window = std::make_unique<tovalin::MainWindow>(tovalin::processTally(),
                                                            tovalin::systemNumberFormat());
        tovalin::bench::quitAtFirstFrame(*window);
        return window;
    });
}
