// The floor of showing Chinese at all: the empty window with one Chinese
// caption, the calculator's 计算总功率, drawn in the system's font at the
// form's 8 points. Fontconfig has to find a font that has the characters (on
// Debian, the 5 MB WenQuanYi Micro Hei collection) and Qt to load it: the
// cost the calculator avoids by bringing its own small font.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "first_frame.h"
#include "form/inventory.h"

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const tovalin::WindowSpec& layout = tovalin::mainWindowSpec();
    QWidget window;
    window.setWindowTitle(fromUtf8(layout.caption));
    window.move(layout.left, layout.top);
    window.resize(layout.clientWidth, layout.clientHeight);
    QFont font = window.font();
    font.setPointSize(8);
    window.setFont(font);

    const tovalin::ControlSpec& button = *tovalin::findControl("Button1");
    QLabel caption(fromUtf8(button.caption), &window);
    caption.setGeometry(button.left, button.top, button.width, button.height);

    tovalin::bench::quitAtFirstFrame(window);
    window.show();
    return QApplication::exec();
}
