#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "form/inventory.h"
#include "frontends/qt/error_box.h"
#include "frontends/qt/form_font.h"
#include "frontends/qt/main_window.h"
#include "tally/power_tally.h"

namespace {

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// What the command line is answered with before any window-system code runs:
// --help and --version must work on a machine without a display, and a
// missing display deserves a sentence rather than Qt's abort and core dump.
// Every other argument is ignored, as the window always has (Qt's own
// -platform is its business).
std::optional<int> answerCommandLine(int argc, char* argv[])
{
    bool platformChosen = isSet("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs("Usage: tovalin [--help | --version]\n"
                       "Opens the Tovalin window, which adds up the power a PC draws (its\n"
                       "interface is in Chinese). The window takes no other arguments and needs\n"
                       "a graphical session (X11 or Wayland).\n"
                       "  -h, --help   print this help and exit\n"
                       "  --version    print the version and exit\n",
                       stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("tovalin %s (the window's caption: %.*s)\n"
                        "Copyright The Tovalin developers, under the MIT licence.\n",
                        TOVALIN_VERSION, static_cast<int>(tovalin::mainWindowSpec().caption.size()),
                        tovalin::mainWindowSpec().caption.data());
            return 0;
        }
        if (arg == "-platform" || arg == "--platform")
            platformChosen = true;
    }
    if (!platformChosen && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        std::fputs("tovalin: no graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set): "
                   "start it from a desktop, or on a machine without one as `xvfb-run tovalin`\n",
                   stderr);
        return 1;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;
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
