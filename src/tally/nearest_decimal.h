#pragma once

#include <string>

namespace tovalin {

// A double rounded to a number of significant decimal digits: the value is
// (-1)^negative x 0.d1d2d3... x 10^(exponent + 1), that is d1.d2d3... x 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;  // exactly the digits asked for, or "0" for zero
    int exponent = 0;  // of the first digit
};

// The decimal of `significantDigits` digits nearest to `value`, ties to even,
// worked out from the double's exact binary value. It is what printf's "%.*e"
// gives in glibc, written here because not every standard library we build
// with offers std::to_chars for doubles with a precision. Finite values only;
// throws std::invalid_argument for fewer than one digit.
Decimal nearestDecimal(double value, int significantDigits);

}  // namespace tovalin
