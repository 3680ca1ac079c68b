#include "frontends/win32/measure.h"

namespace tovalin {

TextMeasure::TextMeasure()
    : dc_(CreateCompatibleDC(nullptr))
    , original_(GetCurrentObject(dc_, OBJ_FONT))
{
}

TextMeasure::~TextMeasure()
{
    SelectObject(dc_, original_);
    DeleteDC(dc_);
}

int TextMeasure::width(HFONT font, std::wstring_view text)
{
    SelectObject(dc_, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

TEXTMETRICW TextMeasure::metrics(HFONT font)
{
    SelectObject(dc_, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return metrics;
}

}  // namespace tovalin
