#pragma once

#include <string>
#include <vector>

namespace tovalin {

// Every text the window can draw in its own font: the captions, button texts
// and fixed list items of the form description, every catalogue's brands,
// model texts and processor parameter texts, the wattage and total texts of
// every catalogue and accessory wattage with both a point and a comma as
// decimal separator, and the printable ASCII characters (which also cover
// the digits and the exponent of a wattage text).
//
// The font the Qt window brings is cut to exactly these characters at build
// time, so a text added here or to a catalogue gets its glyphs with no list
// kept by hand. UTF-8, one text an element, in no particular order.
std::vector<std::string> shownTexts();

}  // namespace tovalin
