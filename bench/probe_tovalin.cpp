// The calculator's own start-up, as src/frontends/qt/main.cpp does it, ending at
// the first painted frame.

#include <QApplication>

#include "first_frame.h"
#include "frontends/qt/error_box.h"
#include "frontends/qt/form_font.h"
#include "frontends/qt/main_window.h"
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
