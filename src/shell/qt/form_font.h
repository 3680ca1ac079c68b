#pragma once

#include <QFont>
#include <QString>

namespace tovalin {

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

}  // namespace tovalin
