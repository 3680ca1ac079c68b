// The wattage text and the total are computed in integers so that every
// build agrees. Where the platform has the real thing (std::to_chars for
// doubles, the x87 extended format), random values must give the same bits.
#include "tally/extended.h"
#include "tally/nearest_decimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tovalin {
namespace {

// std::bit_cast, which the libc++ of Emscripten 3.1.6 lacks.
template <typename To, typename From> To bitCast(const From& from)
{
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// Finite doubles of every exponent, and plenty of the small ones the
// catalogues hold, whose decimal expansions are long. Unused where the
// platform has neither reference to compare with (WebAssembly).
[[maybe_unused]] double randomDouble(std::mt19937_64& rng)
{
    for (;;) {
        const double value = bitCast<double>(rng());
        if (std::isfinite(value))
            return (rng() % 2 == 0) ? value : std::ldexp(std::fmod(std::fabs(value), 1.0), 9);
    }
}

#if defined(__cpp_lib_to_chars)
TEST(NearestDecimal, AgreesWithToCharsForRandomDoubles)
{
    std::mt19937_64 rng(20261216);
    for (int i = 0; i < 200000; ++i) {
        const double value = randomDouble(rng);
        const int precision = 1 + static_cast<int>(rng() % 17);
        char buf[64];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value,
                                             std::chars_format::scientific, precision - 1);
        ASSERT_EQ(ec, std::errc{});
        std::string sci(buf, end);  // [-]d[.ddd]e[+-]xx
        const bool negative = sci.front() == '-';
        if (negative)
            sci.erase(0, 1);
        const std::size_t e = sci.find('e');
        std::string digits = sci.substr(0, e);
        if (digits.size() > 1)
            digits.erase(1, 1);
        const int exponent = std::stoi(sci.substr(e + 1));

        const Decimal decimal = nearestDecimal(value, precision);
        if (value == 0) {
            EXPECT_EQ(decimal.digits, "0");
            continue;
        }
        ASSERT_EQ(decimal.digits, digits) << sci << " precision " << precision;
        ASSERT_EQ(decimal.exponent, exponent) << sci;
        ASSERT_EQ(decimal.negative, negative) << sci;
    }
}
#endif

// Rounding to no digit at all would read before the first one.
TEST(NearestDecimal, RefusesFewerThanOneDigit)
{
    for (const int digits : {0, -1}) {
        EXPECT_THROW(nearestDecimal(1.5, digits), std::invalid_argument) << digits;
        EXPECT_THROW(nearestDecimal(0.0, digits), std::invalid_argument) << digits;
    }
    EXPECT_EQ(nearestDecimal(1.5, 1).digits, "2");
}

TEST(Extended, RoundsEachStepToSixtyFourBits)
{
    const double two63 = std::ldexp(1.0, 63);
    const double two64 = std::ldexp(1.0, 64);
    struct Case {
        const char* what;
        std::vector<double> terms;
        double expected;
    };
    const Case cases[] = {
        {"a half below the last bit ties to even, down", {two63, 0.5, -two63}, 0.0},
        {"a half ties to even, up", {two63, 1.5, -two63}, 2.0},
        {"just above a half rounds up", {two64, 1.0 + DBL_EPSILON, -two64}, 2.0},
        {"a half ties to even at a larger exponent", {two64, 1.0, -two64}, 0.0},
        {"a far smaller term is not lost in a double's rounding", {1e16, 1, 1}, 1e16 + 2},
        {"cancellation is exact", {0.1, -0.1}, 0.0},
    };
    for (const Case& c : cases) {
        Extended sum;
        for (double term : c.terms)
            sum += Extended::fromDouble(term);
        EXPECT_EQ(sum.toDouble(), c.expected) << c.what;
    }
    EXPECT_EQ(Extended::product(3, 8.17).toDouble(), 3 * 8.17);
    EXPECT_EQ(Extended::product(-2, 2.5).toDouble(), -5.0);
    EXPECT_EQ(Extended::product(10, 0.0).toDouble(), 0.0);
}

#if LDBL_MANT_DIG == 64
bool sameValue(const Extended& ours, long double x87)
{
    if (ours.significand() == 0)
        return x87 == 0;
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(x87), &exponent);  // [0.5, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return ours.negative() == std::signbit(x87) && ours.significand() == significand &&
        ours.exponent() == exponent - 64;
}

// A double with one to three bits set: sums of such terms land exactly
// halfway between two 64-bit neighbours, or just off it by bits that fall
// below the guard bits, far more often than random doubles ever do.
double sparseDouble(std::mt19937_64& rng)
{
    const int top = static_cast<int>(rng() % 200) - 100;
    double value = std::ldexp(1.0, top);
    for (int bits = static_cast<int>(rng() % 3); bits > 0; --bits)
        value += std::ldexp(1.0, top - 1 - static_cast<int>(rng() % 52));
    return rng() % 3 == 0 ? -value : value;
}

// (2^21 + 1) x (2^42 - 2^21 + 1) is 2^63 + 1: a term whose last bit lies 63
// places below its first. Added to or taken from a power of two 2^64 times
// larger, it is exactly halfway but for that last bit, which only the
// sticky bit remembers.
struct Term {
    int count;
    double watts;
};

Term tieBreaker(std::mt19937_64& rng)
{
    const int top = static_cast<int>(rng() % 200) - 100;
    const double watts = std::ldexp(std::ldexp(1.0, 42) - std::ldexp(1.0, 21) + 1, top - 63);
    const int count = (1 << 21) + 1;
    return {rng() % 2 == 0 ? count : -count, watts};
}

// The x87 format itself, compared after every product and every addition:
// terms far apart, exact ties, ties broken by bits far below, cancellation.
TEST(Extended, MatchesTheX87FormatStepByStep)
{
    std::mt19937_64 rng(7);
    for (int run = 0; run < 100000; ++run) {
        Extended sum;
        long double reference = 0;
        const int terms = 1 + static_cast<int>(rng() % 17);
        for (int i = 0; i < terms; ++i) {
            Term t{(rng() % 4 == 0) ? static_cast<int>(rng()) : static_cast<int>(rng() % 11),
                   rng() % 2 == 0 ? sparseDouble(rng) : randomDouble(rng) * 1e-300};
            if (rng() % 4 == 0)
                t = tieBreaker(rng);
            const auto [count, watts] = t;
            const Extended term = Extended::product(count, watts);
            const long double x87Term =
                static_cast<long double>(count) * static_cast<long double>(watts);
            ASSERT_TRUE(sameValue(term, x87Term)) << "run " << run << " term " << i;
            sum += term;
            reference += x87Term;
            ASSERT_TRUE(sameValue(sum, reference)) << "run " << run << " after term " << i;
        }
        const double expected = static_cast<double>(reference);
        ASSERT_EQ(bitCast<std::uint64_t>(sum.toDouble() + 0.0),
                  bitCast<std::uint64_t>(expected + 0.0))
            << "run " << run;
    }
}
#endif

}  // namespace
}  // namespace tovalin
