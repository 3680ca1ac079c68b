#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace tovalin {

struct ControlSpec;

// The font the window brings for its texts (see the font rule in this
// directory's CMakeLists.txt): its resource path, and its family once it is
// registered with Qt's font database. The first call registers it; the
// family is empty should Qt refuse it, and the window then falls back to the
// system's fonts.
inline constexpr char kFormFontResource[] = ":/tovalin/form-font.ttf";
QString formFontFamily();

// The window's face at the form's size: that font, with the application's
// font of the first call behind it.
QFont formFont();

// Gives the widget the control's own face (bold, underlined, another size)
// over the window's; a control drawn in the window's face keeps inheriting it.
void applyControlFont(QWidget& widget, const ControlSpec& control);

// Labels size themselves to their caption: the widths in the form description
// were drawn for a narrower 8-point font, and a caption is never cut off.
// This measures a one-line plain caption exactly as QLabel's size hint does,
// but lays it out once where the size hint lays it out three times.
int captionWidth(const QLabel& label);

}  // namespace tovalin
