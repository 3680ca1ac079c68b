#include "form/contrast.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tovalin {
namespace {

constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255};

TEST(ContrastRatio, MatchesKnownWcagValues)
{
    EXPECT_DOUBLE_EQ(contrastRatio(kBlack, kWhite), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(kWhite, kBlack), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(kRed, kRed), 1.0);
    EXPECT_NEAR(contrastRatio(kRed, kWhite), 4.00, 0.005);
    EXPECT_NEAR(contrastRatio(kBlue, kWhite), 8.59, 0.005);
    // The memo's blue on a dark theme's base: unreadable before the fix.
    EXPECT_NEAR(contrastRatio(kBlue, Rgb{42, 42, 42}), 1.67, 0.01);
}

struct ColourCase {
    const char* name;
    Rgb wanted;
    Rgb background;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class ReadableColourTest : public ::testing::TestWithParam<ColourCase> { };

// The hue of a pure red or blue survives as "that channel leads, the other
// two stay equal".
bool sameHue(Rgb wanted, Rgb got)
{
    if (wanted == kRed)
        return got.green == got.blue && got.red > got.green;
    if (wanted == kBlue)
        return got.red == got.green && got.blue > got.red;
    return false;
}

TEST_P(ReadableColourTest, KeepsTheHueAndReachesTheRatioWithTheSmallestChange)
{
    const ColourCase& c = GetParam();
    const Rgb got = readableColour(c.wanted, c.background);
    const double ratio = contrastRatio(got, c.background);
    if (contrastRatio(c.wanted, c.background) >= kReadableContrast) {
        EXPECT_EQ(got, c.wanted) << "a readable colour is left alone";
        return;
    }
    EXPECT_GE(ratio, kReadableContrast);
    EXPECT_TRUE(sameHue(c.wanted, got))
        << int(got.red) << "," << int(got.green) << "," << int(got.blue);
    // Nearest: one 8-bit step less and it would no longer pass, so the ratio
    // sits just above the line rather than jumping to black or white.
    EXPECT_LT(ratio, kReadableContrast + 0.2);
}

// The total's red and the memo's blue on light, dark, high-contrast and
// coloured backgrounds, including ones where they already read well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadableColourTest,
    ::testing::Values(ColourCase{"blue_on_white_unchanged", kBlue, kWhite},
                      ColourCase{"red_on_black_unchanged", kRed, kBlack},
                      ColourCase{"red_on_white_darkens", kRed, kWhite},
                      ColourCase{"red_on_light_grey_darkens", kRed, Rgb{239, 239, 239}},
                      ColourCase{"blue_on_black_lightens", kBlue, kBlack},
                      ColourCase{"blue_on_dark_grey_lightens", kBlue, Rgb{42, 42, 42}},
                      ColourCase{"blue_on_dark_navy_lightens", kBlue, Rgb{20, 24, 48}},
                      ColourCase{"red_on_dark_grey_lightens", kRed, Rgb{53, 53, 53}},
                      ColourCase{"red_on_dark_red_lightens", kRed, Rgb{60, 0, 0}},
                      ColourCase{"blue_on_pale_yellow_unchanged", kBlue, Rgb{255, 255, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadableColour, FallsBackToTheStrongerExtremeWhereNoShadePasses)
{
    // Every background reaches 4.5:1 with black or white, but 7:1 against a
    // mid grey is out of reach of both.
    const Rgb grey{118, 118, 118};
    ASSERT_LT(contrastRatio(kWhite, grey), 7.0);
    ASSERT_LT(contrastRatio(kBlack, grey), 7.0);
    EXPECT_EQ(readableColour(kBlue, grey, 7.0), kBlack);
}

TEST(ReadableColour, HonoursAnotherMinimum)
{
    // 3:1 is enough for red on white already; 7:1 is not.
    EXPECT_EQ(readableColour(kRed, kWhite, 3.0), kRed);
    EXPECT_GE(contrastRatio(readableColour(kRed, kWhite, 7.0), kWhite), 7.0);
}

}  // namespace
}  // namespace tovalin
