#include "tally/wattage_text.h"

#include "tally/nearest_decimal.h"

#include <cstdlib>

namespace tovalin {
namespace {

constexpr int kSignificantDigits = 15;

}  // namespace

std::string wattageText(double watts, const NumberFormat& format)
{
    // Worked out from the exact binary value rather than by printf, which
    // follows the C locale once a toolkit has set it.
    const Decimal decimal = nearestDecimal(watts, kSignificantDigits);
    const bool negative = decimal.negative;
    std::string digits = decimal.digits;
    const int exponent = decimal.exponent;

    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return "0";  // also -0

    std::string text = negative ? "-" : "";
    if (exponent >= -4 && exponent < 15) {
        const int intDigits = exponent + 1;
        if (intDigits <= 0) {
            text += '0';
            text += format.decimalSeparator;
            text.append(static_cast<std::size_t>(-intDigits), '0');
            text += digits;
        } else if (static_cast<std::size_t>(intDigits) >= digits.size()) {
            text += digits;
            text.append(static_cast<std::size_t>(intDigits) - digits.size(), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(intDigits));
            text += format.decimalSeparator;
            text += digits.substr(static_cast<std::size_t>(intDigits));
        }
        return text;
    }

    text += digits.front();
    if (digits.size() > 1) {
        text += format.decimalSeparator;
        text += digits.substr(1);
    }
    text += 'E';
    if (exponent < 0)
        text += '-';
    text += std::to_string(std::abs(exponent));
    return text;
}

std::string totalLine(double watts, const NumberFormat& format)
{
    return "总功率:" + wattageText(watts, format) + "w!";
}

}  // namespace tovalin
