#pragma once

#include <cstdint>

namespace tovalin {

// A binary floating-point number with a 64-bit significand that rounds every
// result to nearest, ties to even: the precision of the x87 extended format
// in which the total has always been summed. Done in integers, so that every
// compiler computes the same total: `long double` is that format only on x86,
// and IEEE quadruple precision on WebAssembly, for one.
class Extended {
public:
    Extended() = default;

    static Extended fromDouble(double value) noexcept;
    // count x value, exact, then rounded once to 64 bits.
    static Extended product(int count, double value) noexcept;

    Extended& operator+=(const Extended& other) noexcept;

    // Rounded once to the nearest double, ties to even.
    double toDouble() const noexcept;

    // The value is (negative ? -1 : 1) x significand x 2^exponent, and the
    // significand's top bit is set unless the value is zero.
    bool negative() const noexcept { return negative_; }
    std::uint64_t significand() const noexcept { return significand_; }
    int exponent() const noexcept { return exponent_; }

private:
    struct Unrounded;  // a wider intermediate result, defined where it is used
    explicit Extended(const Unrounded& value) noexcept;

    // value = (-1)^negative_ x significand_ x 2^exponent_; significand_ has
    // its top bit set unless the value is zero.
    bool negative_ = false;
    std::uint64_t significand_ = 0;
    int exponent_ = 0;
};

}  // namespace tovalin
