#include "tally/wattage_text.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>

namespace tovalin {
namespace {

struct WattageCase {
    const char* name;
    double watts;
    const char* separator;
    const char* text;
};

void PrintTo(const WattageCase& c, std::ostream* os) { *os << c.name; }

class WattageTextTest : public ::testing::TestWithParam<WattageCase> { };

TEST_P(WattageTextTest, WritesNearest15DigitDecimal)
{
    const WattageCase& c = GetParam();
    EXPECT_EQ(wattageText(c.watts, NumberFormat{c.separator}), c.text);
}

// Fixed notation inside [0.0001, 1e15), scientific outside it, 15 significant
// digits rounded to nearest, trailing zeros dropped, the separator as given.
INSTANTIATE_TEST_SUITE_P(
    Cases, WattageTextTest,
    ::testing::Values(
        WattageCase{"zero", 0.0, ".", "0"}, WattageCase{"negative_zero", -0.0, ".", "0"},
        WattageCase{"whole", 130.0, ".", "130"}, WattageCase{"half", 2.5, ".", "2.5"},
        WattageCase{"comma_separator", 2.5, ",", "2,5"},
        WattageCase{"product_just_below_24_51", 3 * 8.17, ".", "24.51"},
        WattageCase{"three_decimals", 4 * 1.296, ".", "5.184"},
        WattageCase{"sum_with_binary_noise", 0.1 + 0.2, ".", "0.3"},
        WattageCase{"negative", -26.4, ".", "-26.4"},
        WattageCase{"smallest_fixed", 0.0001, ".", "0.0001"},
        WattageCase{"small_fraction", 0.00123, ",", "0,00123"},
        WattageCase{"below_fixed_range", 0.00001, ".", "1E-5"},
        WattageCase{"scientific_with_fraction", -1.5e-7, ",", "-1,5E-7"},
        WattageCase{"fifteen_integer_digits", 123456789012345.0, ".", "123456789012345"},
        WattageCase{"rounds_to_fifteen_digits", 1234567.891234567, ".", "1234567.89123457"},
        WattageCase{"rounds_up_into_scientific", 999999999999999.9, ".", "1E15"},
        WattageCase{"large", 2.5e20, ".", "2.5E20"},
        WattageCase{"multi_character_separator", 1.25, "٫", "1٫25"},
        // Exactly halfway at the 16th digit: to the even neighbour, down or up.
        WattageCase{"halfway_to_even_down", 12345678901234.25, ".", "12345678901234.2"},
        WattageCase{"halfway_to_even_up", 12345678901234.75, ".", "12345678901234.8"},
        WattageCase{"halfway_integer_down", 1000000000000005.0, ".", "1E15"},
        WattageCase{"halfway_integer_up", 1000000000000015.0, ".", "1.00000000000002E15"},
        // Long exact expansions, up to the 767 digits of the smallest subnormal.
        WattageCase{"rounds_up_into_fixed_range", 9.999999999999995e-5, ".", "0.0001"},
        WattageCase{"smallest_subnormal", 5e-324, ".", "4.94065645841247E-324"},
        WattageCase{"smallest_normal", 2.2250738585072014e-308, ".", "2.2250738585072E-308"},
        WattageCase{"largest_double", 1.7976931348623157e308, ".", "1.79769313486232E308"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TotalLine, FramesTheWattageText)
{
    EXPECT_EQ(totalLine(2.5), "总功率:2.5w!");
    EXPECT_EQ(totalLine(0), "总功率:0w!");
    EXPECT_EQ(totalLine(495.01, NumberFormat{","}), "总功率:495,01w!");
}

}  // namespace
}  // namespace tovalin
