#include "tally/extended.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tovalin {
namespace {

// GCC and Clang both have it on every target we build for.
__extension__ using U128 = unsigned __int128;

int topBit(U128 x) noexcept
{
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? 127 - std::countl_zero(high)
                     : 63 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// magnitude + a fraction below its last bit (non-zero exactly when sticky),
// rounded to `bits` significant bits, ties to even. Returns the rounded
// significand and adds the shift applied to `exponent`.
U128 roundToBits(U128 magnitude, bool sticky, int bits, int& exponent) noexcept
{
    const int shift = topBit(magnitude) + 1 - bits;
    if (shift <= 0) {  // fits: exact (nothing can be sticky below a value this short)
        exponent += shift;
        return magnitude << -shift;
    }
    U128 kept = magnitude >> shift;
    const U128 rest = magnitude & ((U128{1} << shift) - 1);
    const U128 half = U128{1} << (shift - 1);
    const bool above = rest > half || (rest == half && sticky);
    const bool tie = rest == half && !sticky;
    if (above || (tie && (kept & 1) != 0))
        ++kept;
    exponent += shift;
    if (topBit(kept) == bits) {  // rounded up to the next power of two
        kept >>= 1;
        ++exponent;
    }
    return kept;
}

}  // namespace

struct Extended::Unrounded {
    bool negative;
    U128 magnitude;
    int exponent;
    bool sticky;  // a non-zero fraction below the magnitude's last bit
};

Extended::Extended(const Unrounded& value) noexcept
{
    if (value.magnitude == 0)
        return;
    int exponent = value.exponent;
    const U128 rounded = roundToBits(value.magnitude, value.sticky, 64, exponent);
    negative_ = value.negative;
    significand_ = static_cast<std::uint64_t>(rounded);
    exponent_ = exponent;
}

Extended Extended::fromDouble(double value) noexcept { return product(1, value); }

Extended Extended::product(int count, double value) noexcept
{
    std::uint64_t bits;  // std::bit_cast is missing from some standard libraries we build with
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = biased == 0 ? -1074 : biased - 1075;
    if (biased != 0)
        mantissa |= std::uint64_t{1} << 52;
    const bool negative = ((bits >> 63) != 0) != (count < 0);
    const std::uint64_t n = count < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(count)
                                      : static_cast<std::uint64_t>(count);
    return Extended(Unrounded{negative, U128{mantissa} * n, exponent, false});
}

Extended& Extended::operator+=(const Extended& other) noexcept
{
    if (other.significand_ == 0)
        return *this;
    if (significand_ == 0)
        return *this = other;

    // Put the larger magnitude first; both significands have their top bit set.
    const bool thisLarger = exponent_ > other.exponent_ ||
        (exponent_ == other.exponent_ && significand_ >= other.significand_);
    const Extended& big = thisLarger ? *this : other;
    const Extended& small = thisLarger ? other : *this;

    // 62 guard bits below the larger significand; the smaller one is shifted
    // into them, and whatever falls off the end is kept as a sticky bit.
    constexpr int kGuard = 62;
    const U128 a = U128{big.significand_} << kGuard;
    const int distance = big.exponent_ - small.exponent_;
    U128 b = 0;
    bool sticky = false;
    if (distance <= kGuard) {
        b = U128{small.significand_} << (kGuard - distance);
    } else if (distance < 64 + kGuard) {
        const int down = distance - kGuard;
        b = U128{small.significand_} >> down;
        sticky = (small.significand_ & ((std::uint64_t{1} << down) - 1)) != 0;
    } else {
        sticky = true;
    }

    U128 magnitude;
    if (big.negative_ == small.negative_) {
        magnitude = a + b;
    } else {
        // a - (b + f) with 0 < f < 1 is (a - b - 1) + (1 - f): still a
        // non-zero fraction below the last bit.
        magnitude = a - b - (sticky ? 1 : 0);
    }
    *this = Extended(Unrounded{big.negative_, magnitude, big.exponent_ - kGuard, sticky});
    return *this;
}

double Extended::toDouble() const noexcept
{
    if (significand_ == 0)
        return 0.0;
    // A double keeps 53 bits while its exponent is normal, fewer below 2^-1022.
    const int top = exponent_ + 63;
    int bits = 53;
    if (top < -1022)
        bits = 53 - (-1022 - top);
    int exponent = exponent_;
    double magnitude = 0.0;
    if (bits > 0) {
        const U128 rounded = roundToBits(significand_, false, bits, exponent);
        magnitude = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(rounded)), exponent);
    } else {
        // Below half the smallest subnormal, or at most just above it.
        const bool aboveHalf = bits == 0 && (significand_ << 1) != 0;
        magnitude = aboveHalf ? std::numeric_limits<double>::denorm_min() : 0.0;
    }
    return negative_ ? -magnitude : magnitude;
}

}  // namespace tovalin
