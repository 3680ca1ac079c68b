#include "frontends/win32/measure.h"

namespace tovalin {

TextMeasure::TextMeasure()
    : dc_(CreateCompatibleDC(nullptr))
    , original_(GetCurrentObject(dc_.get(), OBJ_FONT))
{
}

// The DC's own font back in: the one measured with last is the caller's,
// and a font still selected into a DC cannot be deleted.
TextMeasure::~TextMeasure() { SelectObject(dc_.get(), original_); }

int TextMeasure::width(HFONT font, std::wstring_view text)
{
    SelectObject(dc_.get(), font);
    SIZE extent{};
    GetTextExtentPoint32W(dc_.get(), text.data(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

TEXTMETRICW TextMeasure::metrics(HFONT font)
{
    SelectObject(dc_.get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_.get(), &metrics);
    return metrics;
}

}  // namespace tovalin
