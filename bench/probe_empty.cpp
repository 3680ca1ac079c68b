// The floor: an empty window with the calculator's title, place and size.
// Only the window's description is linked in; none of the calculator runs.

#include <QApplication>
#include <QWidget>

#include "first_frame.h"
#include "form/inventory.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const tovalin::WindowSpec& layout = tovalin::mainWindowSpec();
    QWidget window;
    window.setWindowTitle(
        QString::fromUtf8(layout.caption.data(), static_cast<qsizetype>(layout.caption.size())));
    window.move(layout.left, layout.top);
    window.resize(layout.clientWidth, layout.clientHeight);
    tovalin::bench::quitAtFirstFrame(window);
    window.show();
    return QApplication::exec();
}
