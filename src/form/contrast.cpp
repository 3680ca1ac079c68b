#include "form/contrast.h"

#include <algorithm>
#include <cmath>

namespace tovalin {
namespace {

double linear(std::uint8_t channel) noexcept
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Hsl {
    double hue;  // 0..6, in sixths of the colour wheel
    double saturation;
    double lightness;
};

Hsl toHsl(Rgb colour) noexcept
{
    const double r = colour.red / 255.0;
    const double g = colour.green / 255.0;
    const double b = colour.blue / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double lightness = (high + low) / 2;
    const double chroma = high - low;
    if (chroma == 0)
        return {0, 0, lightness};
    double hue = 0;
    if (high == r)
        hue = std::fmod((g - b) / chroma + 6, 6);
    else if (high == g)
        hue = (b - r) / chroma + 2;
    else
        hue = (r - g) / chroma + 4;
    return {hue, chroma / (1 - std::abs(2 * lightness - 1)), lightness};
}

std::uint8_t toByte(double c) noexcept
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
}

Rgb toRgb(const Hsl& hsl) noexcept
{
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double x = chroma * (1 - std::abs(std::fmod(hsl.hue, 2) - 1));
    const double m = hsl.lightness - chroma / 2;
    double r = 0;
    double g = 0;
    double b = 0;
    switch (static_cast<int>(hsl.hue) % 6) {
    case 0:
        r = chroma, g = x;
        break;
    case 1:
        r = x, g = chroma;
        break;
    case 2:
        g = chroma, b = x;
        break;
    case 3:
        g = x, b = chroma;
        break;
    case 4:
        r = x, b = chroma;
        break;
    default:
        r = chroma, b = x;
        break;
    }
    return {toByte(r + m), toByte(g + m), toByte(b + m)};
}

// Every channel grows with lightness at a fixed hue and saturation, so the
// luminance does too and the contrast with a darker (lighter) background
// grows (shrinks) with it: a bisection finds the nearest lightness that
// reaches the ratio. The result is checked on the rounded colour, so the
// search keeps the side that passes.
Rgb nearestPassing(const Hsl& wanted, Rgb background, double minimumRatio, bool lighter) noexcept
{
    double pass = lighter ? 1.0 : 0.0;  // white or black
    double fail = wanted.lightness;
    for (int step = 0; step < 40; ++step) {
        const double mid = (pass + fail) / 2;
        if (contrastRatio(toRgb({wanted.hue, wanted.saturation, mid}), background) >= minimumRatio)
            pass = mid;
        else
            fail = mid;
    }
    return toRgb({wanted.hue, wanted.saturation, pass});
}

}  // namespace

double relativeLuminance(Rgb colour) noexcept
{
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
        0.0722 * linear(colour.blue);
}

double contrastRatio(Rgb a, Rgb b) noexcept
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb readableColour(Rgb wanted, Rgb background, double minimumRatio) noexcept
{
    if (contrastRatio(wanted, background) >= minimumRatio)
        return wanted;
    constexpr Rgb white{255, 255, 255};
    constexpr Rgb black{0, 0, 0};
    const bool whiteReaches = contrastRatio(white, background) >= minimumRatio;
    const bool blackReaches = contrastRatio(black, background) >= minimumRatio;
    if (!whiteReaches && !blackReaches)
        return contrastRatio(white, background) >= contrastRatio(black, background) ? white : black;
    const Hsl hsl = toHsl(wanted);
    if (whiteReaches && blackReaches) {
        // Either way works (a background of middling luminance): take the
        // smaller change of lightness.
        const Rgb up = nearestPassing(hsl, background, minimumRatio, true);
        const Rgb down = nearestPassing(hsl, background, minimumRatio, false);
        return std::abs(toHsl(up).lightness - hsl.lightness) <=
                std::abs(toHsl(down).lightness - hsl.lightness)
            ? up
            : down;
    }
    return nearestPassing(hsl, background, minimumRatio, whiteReaches);
}

}  // namespace tovalin
