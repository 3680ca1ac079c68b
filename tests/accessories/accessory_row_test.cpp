#include "accessories/accessory_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "form/headless_form.h"

namespace tovalin {
namespace {

// Every unit wattage is a whole number of tenths, so count x unit must read
// as that many tenths: "26.4", "52.8", "264" and never "52.800000000000004".
std::string tenthsText(long tenths)
{
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += "." + std::to_string(tenths % 10);
    return text;
}

TEST(AccessoryRow, EveryCountShowsAShortDecimal)
{
    PowerTally tally;
    HeadlessForm form{tally};
    ASSERT_EQ(accessoryRowSpecs().size(), 11u);
    for (const AccessoryRowSpec& row : accessoryRowSpecs()) {
        const std::string role(row.role);
        const long unitTenths = std::lround(row.unitWatts * 10);
        form.click("Check_" + role);
        EXPECT_EQ(form.textBox("Edit_" + role).text, tenthsText(unitTenths)) << role;
        for (int count = 1; count <= 10; ++count) {
            form.pick("Combo_" + role, count - 1);
            EXPECT_EQ(form.textBox("Edit_" + role).text, tenthsText(unitTenths * count))
                << role << " x " << count;
            EXPECT_EQ(tally.*row.count, count);
        }
    }
}

TEST(AccessoryRow, UntickReturnsToStartAndTickStartsAgainAtOne)
{
    PowerTally tally;
    HeadlessForm form{tally};
    form.click("Check_cdrom");
    EXPECT_TRUE(form.list("Combo_cdrom").enabled);
    form.pick("Combo_cdrom", "3");
    EXPECT_EQ(form.textBox("Edit_cdrom").text, "69");
    form.click("Button1");
    EXPECT_EQ(form.textBox("Edit_total").text, "总功率:71.5w!");

    form.click("Check_cdrom");
    EXPECT_FALSE(form.list("Combo_cdrom").enabled);
    EXPECT_EQ(form.list("Combo_cdrom").text(), "1");
    EXPECT_EQ(form.textBox("Edit_cdrom").text, "");
    EXPECT_EQ(tally.Watt_cdrom, 0);
    EXPECT_EQ(tally.Count_cdrom, 1);

    form.click("Check_cdrom");
    EXPECT_EQ(form.textBox("Edit_cdrom").text, "23");
    form.click("Button1");
    EXPECT_EQ(form.textBox("Edit_total").text, "总功率:25.5w!");
}

TEST(AccessoryRow, FanRowsAreIndependent)
{
    PowerTally tally;
    HeadlessForm form{tally};
    form.click("Check_cfan");
    form.click("Check_chfan");
    form.pick("Combo_chfan", "4");
    form.click("Check_cfan");
    EXPECT_EQ(form.textBox("Edit_cfan").text, "");
    EXPECT_EQ(form.textBox("Edit_chfan").text, "12");
    EXPECT_EQ(tally.Watt_cfan, 0);
    EXPECT_EQ(tally.Count_chfan, 4);
}

TEST(KeyboardMouseRow, SwitchesItsWattageAndGreysItsLabels)
{
    PowerTally tally;
    HeadlessForm form{tally};
    form.click("Check_km");
    EXPECT_FALSE(form.label("Label21").enabled);
    EXPECT_FALSE(form.label("Label22").enabled);
    EXPECT_EQ(form.label("Label22").caption, "2.5");
    form.click("Button1");
    EXPECT_EQ(form.textBox("Edit_total").text, "总功率:0w!");

    form.click("Check_km");
    EXPECT_TRUE(form.label("Label21").enabled);
    EXPECT_TRUE(form.label("Label22").enabled);
    form.click("Button1");
    EXPECT_EQ(form.textBox("Edit_total").text, "总功率:2.5w!");
}

}  // namespace
}  // namespace tovalin
