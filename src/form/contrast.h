#pragma once

#include <cstdint>

#include "form/inventory.h"

namespace tovalin {

// An sRGB colour, 8 bits a channel, as all three front ends store one.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour the form gives a box's text where it is not the theme's own: the
// total red, the memo blue.
constexpr Rgb designedColour(TextColour colour) noexcept
{
    return colour == TextColour::Red ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
}

// WCAG 2 relative luminance: 0 for black, 1 for white.
double relativeLuminance(Rgb colour) noexcept;

// WCAG 2 contrast ratio of two colours, from 1 (equal) to 21 (black on white).
double contrastRatio(Rgb a, Rgb b) noexcept;

// The ratio WCAG asks of body text (level AA). The total and the memo are
// small text, so the larger-text allowance of 3:1 does not apply.
inline constexpr double kReadableContrast = 4.5;

// `wanted` itself when it already reaches `minimumRatio` against `background`;
// otherwise the colour of the same hue and saturation whose lightness is
// nearest to `wanted`'s and that reaches it: lighter on a dark background,
// darker on a light one. Where no lightness of that hue reaches the ratio (a
// mid-grey background), the black or white that contrasts most.
Rgb readableColour(Rgb wanted, Rgb background, double minimumRatio = kReadableContrast) noexcept;

}  // namespace tovalin
