#include "frontends/win32/fonts.h"

#include <stdexcept>

namespace tovalin {
namespace {

// The classic 8-point dialog face has no Chinese glyphs, and which face
// Windows links in for them depends on the display language. Microsoft
// YaHei UI is installed by every Windows 10 and 11 whatever the display
// language (it is the system's own Chinese UI face), draws Latin and Chinese
// alike, and is narrow enough for the small boxes.
constexpr wchar_t kFontFace[] = L"Microsoft YaHei UI";

}  // namespace

HFONT FormFonts::get(const ControlSpec& control)
{
    const auto look = std::make_tuple(control.pointSize, control.bold, control.underline);
    OwnedFont& font = byLook_[look];
    if (!font) {
        LOGFONTW lf{};
        // Character height in pixels: 8 point is 11 pixels at 96 dpi.
        lf.lfHeight = -MulDiv(control.pointSize, static_cast<int>(dpi_), 72);
        lf.lfWeight = control.bold ? FW_BOLD : FW_NORMAL;
        lf.lfUnderline = control.underline ? TRUE : FALSE;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfQuality = DEFAULT_QUALITY;
        wcscpy_s(lf.lfFaceName, kFontFace);
        font.reset(CreateFontIndirectW(&lf));
        if (!font)
            throw std::runtime_error("cannot create the window's font");
    }
    return font.get();
}

}  // namespace tovalin
