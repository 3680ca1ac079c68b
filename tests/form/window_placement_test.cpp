#include "form/window_placement.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace tovalin {
namespace {

struct PlacementCase {
    const char* name;
    ScreenRect wanted;
    ScreenRect available;
    ScreenRect placed;
};

constexpr int kIntMax = std::numeric_limits<int>::max();

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> { };

TEST_P(WindowPlacementTest, KeepsTheWindowInsideTheAvailableArea)
{
    const PlacementCase& c = GetParam();
    const ScreenRect placed = placeInside(c.wanted, c.available);
    EXPECT_EQ(placed.left, c.placed.left);
    EXPECT_EQ(placed.top, c.placed.top);
    // The window is moved, never resized.
    EXPECT_EQ(placed.width, c.wanted.width);
    EXPECT_EQ(placed.height, c.wanted.height);
}

// The form's own place (239, 170, 532 x 484 outer) on screens of several sizes,
// work areas that do not start at the origin (a panel on top or left, a second
// monitor), and windows larger than the area.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementTest,
    ::testing::Values(
        PlacementCase{"fits_stays", {239, 170, 532, 484}, {0, 0, 1920, 1040}, {239, 170, 532, 484}},
        PlacementCase{
            "touches_both_edges_stays", {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}},
        PlacementCase{"sticks_out_right_and_bottom",
                      {239, 170, 532, 484},
                      {0, 0, 640, 480},
                      {108, 0, 532, 484}},
        PlacementCase{"sticks_out_bottom_only",
                      {239, 170, 532, 484},
                      {0, 0, 1024, 600},
                      {239, 116, 532, 484}},
        PlacementCase{"panel_on_top", {239, 10, 532, 484}, {0, 32, 1024, 736}, {239, 32, 532, 484}},
        PlacementCase{"panel_on_left", {20, 170, 532, 484}, {64, 0, 960, 768}, {64, 170, 532, 484}},
        PlacementCase{"second_monitor_left_of_primary",
                      {239, 170, 532, 484},
                      {-1280, 0, 1280, 1024},
                      {-532, 170, 532, 484}},
        PlacementCase{
            "wider_than_area", {239, 170, 1064, 400}, {0, 0, 1000, 700}, {0, 170, 1064, 400}},
        PlacementCase{"larger_than_area_both_ways",
                      {239, 170, 1064, 968},
                      {10, 20, 960, 540},
                      {10, 20, 1064, 968}},
        PlacementCase{"far_off_screen",
                      {2147483000, -2147483000, 532, 484},
                      {0, 0, 1366, 728},
                      {834, 0, 532, 484}},
        // Where a window's or an area's end is summed in int, it overflows.
        PlacementCase{
            "left_at_int_max", {kIntMax, 170, 532, 484}, {0, 0, 1366, 728}, {834, 170, 532, 484}},
        PlacementCase{"bottom_past_int_max_in_an_area_ending_at_it",
                      {239, kIntMax - 300, 532, 484},
                      {0, kIntMax - 728, 1366, 728},
                      {239, kIntMax - 484, 532, 484}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovalin
