#include "tally/wattage_text.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace tovalin {
namespace {

constexpr int kSignificantDigits = 15;

}  // namespace

std::string wattageText(double watts, const NumberFormat& format)
{
    // to_chars in scientific form rounds correctly to the requested digits and
    // never consults the C locale, unlike printf once Qt has set it.
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, watts,
                                         std::chars_format::scientific, kSignificantDigits - 1);
    if (ec != std::errc{})
        return {};  // unreachable for finite doubles; NaN and inf never reach a box
    const std::string_view sci(buf, static_cast<std::size_t>(end - buf));

    // sci is "[-]d.dddddddddddddde[+-]xx".
    const bool negative = sci.front() == '-';
    const std::string_view body = negative ? sci.substr(1) : sci;
    const std::size_t e = body.find('e');
    std::string digits;
    digits += body.front();
    digits += body.substr(2, e - 2);
    int exponent = std::atoi(std::string(body.substr(e + 1)).c_str());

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
