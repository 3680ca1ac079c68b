#pragma once

#include <string_view>

#include <windows.h>

#include "frontends/win32/handles.h"

namespace tovalin {

// Measures texts in the window's fonts on a memory DC, which measures as a
// control's own DC would, without the round trip to the window system that
// each window's DC costs under Wine.
class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // In pixels, on one line.
    int width(HFONT font, std::wstring_view text);
    TEXTMETRICW metrics(HFONT font);

private:
    OwnedMemoryDc dc_;
    HGDIOBJ original_;  // the DC's own font, put back before it goes
};

}  // namespace tovalin
