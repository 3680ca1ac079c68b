#include <QApplication>

#include "frontends/qt/error_box.h"
#include "frontends/qt/form_font.h"
#include "frontends/qt/main_window.h"
#include "tally/power_tally.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tovalin::identifyApplication();
    // Every widget, the error box too, starts in the window's face: a line
    // edit lays out its empty text before it takes its parent's font, which
    // would load a system font for nothing.
    QApplication::setFont(tovalin::formFont());
    return tovalin::runMainWindow([] {
        return std::make_unique<tovalin::MainWindow>(tovalin::processTally(),
                                                     tovalin::systemNumberFormat());
    });
}
