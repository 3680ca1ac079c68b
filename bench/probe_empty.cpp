// The floor: an empty window with the calculator's title, place and size.
// Only the window's description is linked in; none of the calculator runs.

#include <QApplication>
#include <QWidget>

#include "first_frame.h"
#include "shell/inventory.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const tovalin::WindowSpec& spec = tovalin::mainWindowSpec();
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(spec.caption.data(), static_cast<qsizetype>(spec.caption.size())));
    window.move(spec.left, spec.top);
    window.resize(spec.clientWidth, spec.clientHeight);
    tovalin::bench::quitAtFirstFrame(window);
    window.show();
    return QApplication::exec();
}
