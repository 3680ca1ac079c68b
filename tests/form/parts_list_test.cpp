// A parts list's text: what the page writes into its address, and what a link
// from anywhere makes of a fresh form. The round trips over random parts lists are
// in tests/model/parts_list_round_trip_test.cpp.

#include "form/parts_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "form/headless_form.h"

namespace tovalin {
namespace {

// What a fresh form shows as chosen after the text's events, as text.
std::string playedOnAFreshForm(std::string_view text)
{
    PowerTally tally;
    HeadlessForm form{tally};
    for (const FormEvent& event : partsListEvents(text))
        form.play(event);  // an event no user could make throws here
    return partsListText(form.partsList());
}

TEST(PartsListText, NamesEveryChoicePercentEncodedAndComesBackAsTheSameForm)
{
    PowerTally tally;
    HeadlessForm form{tally};
    EXPECT_EQ(partsListText(form.partsList()), "");
    form.pick("Combo_board1", "Intel");
    form.pick("Combo_board2", "X48/P43/P45");
    form.pick("Combo_ram1", "DDR2");
    form.pick("Combo_ram2", "DDR2 512M(估)");
    form.pick("Combo_ram3", "3");
    form.pick("Combo_disk1", form.list("Combo_disk1").items.at(0));  // a brand and no model
    // A row whose model a later brand pick took from its list still counts it.
    form.pick("Combo_graphics1", "ATI");
    form.pick("Combo_graphics2", "Radeon X800 XT PE(AGP)");
    form.pick("Combo_graphics3", "2");
    form.pick("Combo_graphics1", "NVIDIA");
    form.click("Check_cdrom");
    form.pick("Combo_cdrom", "2");
    form.click("Check_km");
    form.click("Button1");
    const std::string text = partsListText(form.partsList());
    EXPECT_TRUE(text.starts_with("v=1&board=Intel/X48%2FP43%2FP45"
                                 "&graphics=NVIDIA//ATI/Radeon%20X800%20XT%20PE%28AGP%29/2&disk="))
        << text;
    EXPECT_TRUE(text.ends_with("&ram=DDR2/DDR2%20512M%28%E4%BC%B0%29/3&cdrom=2&km=0&total=1"))
        << text;

    PowerTally otherTally;
    HeadlessForm other{otherTally};
    for (const FormEvent& event : partsListEvents("#" + text))
        other.play(event);
    EXPECT_EQ(other.partsList(), form.partsList());
    for (const char* box :
         {"Edit_board", "Edit_graphics", "Edit_ram", "Edit_disk", "Edit_cdrom", "Edit_total"})
        EXPECT_EQ(other.textBox(box).text, form.textBox(box).text) << box;
    EXPECT_EQ(otherTally.Watt_total, tally.Watt_total);
}

TEST(PartsListText, EventsComeInTheFormsOrderWithTheTotalLast)
{
    const std::vector<FormEvent> events =
        partsListEvents("v=1&total=1&chfan=3&km=0&cpu=Intel%20Core%202%20Quad/Q9650&cdrom=1&"
                        "ram=DDR3/DDR3%201G/4");
    const std::vector<FormEvent> expected{
        {"Combo_cpu1", "Intel Core 2 Quad"},  // the model is not one of its items
        {"Combo_ram1", "DDR3"},
        {"Combo_ram2", "DDR3 1G"},
        {"Combo_ram3", "4"},
        {"Check_cdrom", ""},
        {"Check_km", ""},
        {"Check_chfan", ""},
        {"Combo_chfan", "3"},
        {"Button1", ""},
    };
    EXPECT_EQ(events, expected);
}

struct BadText {
    const char* name;
    std::string text;
    std::string kept;  // the fresh form's parts list afterwards, as text
};

void PrintTo(const BadText& row, std::ostream* out) { *out << row.name; }

class PartsListTextFromOutside : public testing::TestWithParam<BadText> { };

// Text the page did not write: whatever is valid is kept, the rest dropped,
// and every event kept is one a user could make on a fresh form.
TEST_P(PartsListTextFromOutside, KeepsOnlyValidChoices)
{
    EXPECT_EQ(playedOnAFreshForm(GetParam().text), GetParam().kept);
}

const std::string kRam = "&ram=DDR2/DDR2%201G";
constexpr char kNul[] = "v=1&km=0\0&total=1&ram=DDR\xff";

INSTANTIATE_TEST_SUITE_P(
    Table, PartsListTextFromOutside,
    testing::Values(
        BadText{"Empty", "", ""}, BadText{"OnlyAHash", "#", ""},
        BadText{"Garbage", "hello world", ""}, BadText{"NoVersion", "ram=DDR2/DDR2%201G&km=0", ""},
        BadText{"LaterVersion", "v=2" + kRam, ""},
        BadText{"VersionNotFirst", "km=0&v=1" + kRam, ""}, BadText{"VersionOnly", "v=1", ""},
        BadText{"ShuffledKeysAndLowerCaseEscapes", "v=1&total=1&board=Intel/X48%2fP43%2fP45&km=0",
                "v=1&board=Intel/X48%2FP43%2FP45&km=0&total=1"},
        BadText{"RawUtf8AndBlanks", "v=1&ram=DDR2/DDR2 512M(估)",
                "v=1&ram=DDR2/DDR2%20512M%28%E4%BC%B0%29"},
        BadText{"BrokenEscapeInModelKeepsBrand", "v=1&ram=DDR2/DDR2%201G%2", "v=1&ram=DDR2"},
        BadText{"BrokenEscapeInBrand", "v=1&ram=DDR%Z2/DDR2%201G&km=0", "v=1&km=0"},
        BadText{"EscapeCutShort", "v=1&km=0&ram=%", "v=1&km=0"},
        // Taken for hex digits, the g's would make a blank of "%1g" and
        // "%1G", and the name a model of the list.
        BadText{"EscapeWithAG", "v=1&ram=DDR2/DDR2%1g1G", "v=1&ram=DDR2"},
        BadText{"EscapeWithACapitalG", "v=1&ram=DDR2/DDR2%1G1G", "v=1&ram=DDR2"},
        BadText{"EscapeStartingWithAG", "v=1&ram=DDR%g1/DDR2%201G&km=0", "v=1&km=0"},
        BadText{"LonePercent", "v=1&ram=DDR2/DDR2%%201G&km=0", "v=1&ram=DDR2&km=0"},
        BadText{"PercentAtTheEnd", "v=1&km=0&ram=DDR2/DDR2%201G%", "v=1&ram=DDR2&km=0"},
        BadText{"UnknownBrand", "v=1&ram=DDR9/DDR9%201G&km=0", "v=1&km=0"},
        BadText{"BrandOfAnotherRow", "v=1&ram=Intel", ""},
        BadText{"ModelOfAnotherBrand", "v=1&ram=DDR/DDR2%201G", "v=1&ram=DDR"},
        BadText{"ModelCaseDiffers", "v=1&ram=DDR2/ddr2%201g", "v=1&ram=DDR2"},
        BadText{"EmptyModel", "v=1&ram=DDR2/", "v=1&ram=DDR2"},
        BadText{"HeldModelOfAnotherBrand", "v=1&ram=DDR3//DDR/DDR2%201G", "v=1&ram=DDR3"},
        BadText{"HeldBrandUnknown", "v=1&ram=DDR3//DDR9/DDR9%201G/2", "v=1&ram=DDR3"},
        BadText{"HeldCountOutOfRange", "v=1&ram=DDR3//DDR2/DDR2%201G/7",
                "v=1&ram=DDR3//DDR2/DDR2%201G"},
        BadText{"CountAboveTheList", "v=1&ram=DDR2/DDR2%201G/5", "v=1" + kRam},
        BadText{"CountZero", "v=1&ram=DDR2/DDR2%201G/0", "v=1" + kRam},
        BadText{"CountNegative", "v=1&ram=DDR2/DDR2%201G/-2", "v=1" + kRam},
        BadText{"CountWithALeadingZero", "v=1&ram=DDR2/DDR2%201G/02", "v=1" + kRam},
        BadText{"CountFollowedByMore", "v=1&ram=DDR2/DDR2%201G/2/9", "v=1" + kRam},
        BadText{"CountOnTheMotherboard", "v=1&board=Via/K8T890%2FK8T900%2FPT890/2",
                "v=1&board=Via/K8T890%2FK8T900%2FPT890"},
        BadText{"AccessoryCountOutOfRange", "v=1&cdrom=11&usb=0&scsi=10", "v=1&scsi=10"},
        BadText{"AccessoryWithoutCount", "v=1&cdrom=&usb&fdrive=1", "v=1&fdrive=1"},
        BadText{"RepeatedKeysCountOnce", "v=1&km=1&km=0&ram=DDR&ram=DDR2&cdrom=2&cdrom=1",
                "v=1&ram=DDR&cdrom=2"},
        BadText{"FlagsOtherThanTheirs", "v=1&km=2&total=true", ""},
        BadText{"UnknownKeysAndEmptyParts", "v=1&&&=&foo=bar&Km=1&RAM=DDR&total=1&", "v=1&total=1"},
        BadText{"NulAndHighBytes", std::string(kNul, sizeof kNul - 1), "v=1&total=1"},
        BadText{"MegabytesAfterThePartsList",
                "v=1&km=0&cdrom=2&" + std::string(4 << 20, '&') + std::string(1 << 20, 'x'),
                "v=1&cdrom=2&km=0"},
        BadText{"AMegabyteName", "v=1&km=0&ram=DDR2/" + std::string(1 << 20, 'D'), "v=1&km=0"},
        BadText{"ChoicesBeyondTheLimit",
                "v=1&" + std::string(kPartsListTextLimit - 12, '&') + "cdrom=2&km=0",
                "v=1&cdrom=2"},
        // "cdrom=2" is 7 bytes: it ends at the limit, then one byte past it.
        BadText{"PartEndingAtTheLimitIsWhole",
                "#v=1&" + std::string(kPartsListTextLimit - 11, '&') + "cdrom=2&km=0",
                "v=1&cdrom=2"},
        BadText{"PartCrossingTheLimitIsDropped",
                "v=1&km=0" + std::string(kPartsListTextLimit - 14, '&') + "cdrom=2&total=1",
                "v=1&km=0"}),
    [](const testing::TestParamInfo<BadText>& info) { return info.param.name; });

// Random bytes, and random mixes of the text's own pieces: nothing throws,
// every event is one a user could make, and what the form then holds reads
// back as itself.
TEST(PartsListTextFromOutside, RandomTextNeverGivesAnEventNoUserCouldMake)
{
    const std::vector<std::string> pieces{"v=1&",
                                          "&",
                                          "=",
                                          "/",
                                          "%",
                                          "%2",
                                          "%20",
                                          "%E4%BC%B0",
                                          "cpu",
                                          "ram",
                                          "board",
                                          "cdrom",
                                          "km",
                                          "total",
                                          "1",
                                          "2",
                                          "10",
                                          "DDR2",
                                          "DDR2%201G",
                                          "Intel",
                                          "X58",
                                          "\xff",
                                          std::string(1, '\0')};
    std::mt19937 random(31);
    for (int i = 0; i < 3000; ++i) {
        std::string text = i % 2 ? "v=1&" : "";
        const int length = static_cast<int>(random() % 40);
        for (int j = 0; j < length; ++j) {
            if (i % 3 == 0)
                text += static_cast<char>(random() % 256);
            else
                text += pieces[random() % pieces.size()];
        }
        std::string kept;
        ASSERT_NO_THROW(kept = playedOnAFreshForm(text)) << testing::PrintToString(text);
        EXPECT_EQ(playedOnAFreshForm(kept), kept) << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace tovalin
