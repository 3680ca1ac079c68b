#pragma once

#include <string>
#include <string_view>

namespace tovalin {

// How numbers are written for the user. The decimal separator comes from the
// user's regional settings; the shell supplies it, the core never asks.
struct NumberFormat {
    std::string decimalSeparator = ".";
};

// The text a wattage box shows: the nearest 15-significant-digit decimal,
// fixed notation without trailing zeros in [0.0001, 1e15), scientific ("E")
// outside it, "0" for zero. Locale-independent apart from the separator.
std::string wattageText(double watts, const NumberFormat& format = {});

// "总功率:" + wattage text + "w!", the line of the total box.
std::string totalLine(double watts, const NumberFormat& format = {});

}  // namespace tovalin
