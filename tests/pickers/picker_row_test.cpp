/*
 * Drives the picker rows of the headless form as a user would and checks the lists, the wattage
 * boxes and the PowerTally behind them. A brand pick fills the model list, a model pick sets the
 * unit wattage and puts the count back to one, and a count pick multiplies. The tests follow that
 * order first, then change the brand late, repeat a model or pick a text that has no price.
 */
#include "pickers/picker_row.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "form/headless_form.h"

namespace tovalin {
namespace {

using Items = std::vector<std::string>;

class PickerRowTest : public ::testing::Test {
protected:
    // Declared before form, which takes it at construction; members are built in the order they
    // are declared.
    PowerTally tally;
    HeadlessForm form{tally};

    std::string total()
    {
        // The click comes before the read, so the text reflects the picks made up to this call.
        form.click("Button1");
        return form.textBox("Edit_total").text;
    }
};

TEST_F(PickerRowTest, BrandFillsModelBoxSortedWithNothingSelected)
{
    form.pick("Combo_disk1", "迈拓(金钻)");
    // Refers to the form's own list, so the check after the next brand pick sees the refilled
    // items.
    const PlainList& models = form.list("Combo_disk2");
    EXPECT_TRUE(models.enabled);
    EXPECT_EQ(models.selected, -1);
    // The order is by text, not by capacity: "Maxtor 80G" comes last because 8 sorts after 1 and
    // 2.
    EXPECT_EQ(models.items, (Items{"Maxtor 120G(估)", "Maxtor 160G", "Maxtor 250G", "Maxtor 80G"}));

    form.pick("Combo_disk1", "日立");
    EXPECT_EQ(models.items, (Items{"日立 160G", "日立 1TB", "日立 250G", "日立 320G"}));

    // The same brand again lists each model once.
    form.pick("Combo_board1", "Sis");
    form.pick("Combo_board1", "Sis");
    EXPECT_EQ(form.list("Combo_board2").items, (Items{"SiS 651/671/672/771", "SiS 740/741/755"}));

    form.pick("Combo_ram1", "DDR");
    EXPECT_EQ(form.list("Combo_ram2").items, (Items{"DDR 1G", "DDR 256M", "DDR 512M"}));
}

TEST_F(PickerRowTest, ModelPricesOnePieceAndCountMultiplies)
{
    form.pick("Combo_disk1", "希捷");
    form.pick("Combo_disk2", "Seagate 1TB");
    EXPECT_TRUE(form.list("Combo_disk3").enabled);
    EXPECT_EQ(form.textBox("Edit_disk").text, "10.45");
    form.pick("Combo_disk3", "4");
    EXPECT_EQ(form.textBox("Edit_disk").text, "41.8");
    EXPECT_EQ(tally.Count_disk, 4);
    // The four disks give 4 x 10.45 = 41.8, and the total stands 2.5 above that, as it does in the
    // later tests.
    EXPECT_EQ(total(), "总功率:44.3w!");

    form.pick("Combo_disk1", "迈拓(金钻)");
    form.pick("Combo_disk2", "Maxtor 120G(估)");
    form.pick("Combo_disk3", "10");
    EXPECT_EQ(form.textBox("Edit_disk").text, "217.5");
    form.pick("Combo_disk2", "Maxtor 80G");
    // The count is picked again because the new model has put it back to one: 10 x 21.7 = 217.
    form.pick("Combo_disk3", "10");
    EXPECT_EQ(form.textBox("Edit_disk").text, "217");

    form.pick("Combo_ram1", "DDR3");
    form.pick("Combo_ram2", "DDR3 1G");
    form.pick("Combo_ram3", "4");
    EXPECT_EQ(form.textBox("Edit_ram").text, "5.184");

    form.pick("Combo_board1", "Intel");
    form.pick("Combo_board2", "X58");
    EXPECT_EQ(form.textBox("Edit_board").text, "29");
    EXPECT_EQ(tally.Watt_board, 29);
}

TEST_F(PickerRowTest, BrandChangeKeepsTheEarlierModelInTheTotal)
{
    form.pick("Combo_graphics1", "ATI");
    form.pick("Combo_graphics2", "Radeon HD 4870");
    form.pick("Combo_graphics3", "2");
    form.pick("Combo_graphics1", "NVIDIA");

    EXPECT_EQ(form.list("Combo_graphics2").items.size(), 68u);
    EXPECT_EQ(form.list("Combo_graphics2").selected, -1);
    EXPECT_EQ(form.list("Combo_graphics3").text(), "2");
    // Two cards at 160 each still stand, although the model list now holds the other brand's texts
    // and shows none picked.
    EXPECT_EQ(form.textBox("Edit_graphics").text, "320");
    EXPECT_EQ(total(), "总功率:322.5w!");

    // A count picked now still multiplies the earlier card.
    form.pick("Combo_graphics3", "1");
    EXPECT_EQ(form.textBox("Edit_graphics").text, "160");
}

TEST_F(PickerRowTest, ModelPickPutsCountBackToOne)
{
    form.pick("Combo_cpu1", "Intel Core 2 Quad");
    form.pick("Combo_cpu2", "Core 2 Quad Q9650");
    form.pick("Combo_cpu3", "2");
    EXPECT_EQ(form.textBox("Edit_cpu").text, "190");

    form.pick("Combo_cpu2", "Core 2 Quad Q9650");  // the same model again
    EXPECT_EQ(form.list("Combo_cpu3").selected, 0);
    EXPECT_EQ(tally.Count_cpu, 1);
    EXPECT_EQ(form.textBox("Edit_cpu").text, "95");
    EXPECT_EQ(total(), "总功率:97.5w!");
}

struct UnpricedCase {
    const char* row;
    bool keepsWattageText;
};

void PrintTo(const UnpricedCase& c, std::ostream* os) { *os << c.row; }

class UnpricedModel : public PickerRowTest, public ::testing::WithParamInterface<UnpricedCase> { };

// A model text the catalogue does not price keeps the last priced unit
// wattage; only the motherboard and processor rows empty their box first.
TEST_P(UnpricedModel, KeepsLastPricedWattage)
{
    const std::string role = GetParam().row;
    // The role must be one that pickerRowSpecs lists, since the search result is dereferenced
    // directly.
    const PickerRowSpec& traits =
        *std::find_if(pickerRowSpecs().begin(), pickerRowSpecs().end(),
                      [&](const PickerRowSpec& s) { return s.role == role; });
    const CatalogueEntry& first = traits.catalogue().entries().front();
    form.pick("Combo_" + role + "1", first.brand);
    form.pick("Combo_" + role + "2", first.model);
    // A null member pointer marks a row without a count. Index 1 is picked and not 0, so the check
    // at the end can see the count go back.
    if (traits.count)
        form.pick("Combo_" + role + "3", 1);
    // Copied before the unpriced pick. Rows that keep their text go on showing the figure for the
    // earlier count, even though the tally's count is one again.
    const std::string shown = form.textBox("Edit_" + role).text;

    // Added by hand, so that a text without a catalogue entry can be picked at all.
    form.list("Combo_" + role + "2").addItem("Not in any catalogue");
    form.pick("Combo_" + role + "2", "Not in any catalogue");

    EXPECT_EQ(tally.*traits.watts, first.watts);
    EXPECT_EQ(form.textBox("Edit_" + role).text, GetParam().keepsWattageText ? shown : "");
    if (traits.count) {
        EXPECT_EQ(form.list("Combo_" + role + "3").selected, 0);
        EXPECT_EQ(tally.*traits.count, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, UnpricedModel,
                         ::testing::Values(UnpricedCase{"board", false}, UnpricedCase{"cpu", false},
                                           UnpricedCase{"graphics", true},
                                           UnpricedCase{"disk", true}, UnpricedCase{"ram", true}),
                         [](const auto& info) { return std::string(info.param.row); });

TEST_F(PickerRowTest, CountBeforeAnyPriceShowsZero)
{
    form.pick("Combo_graphics1", "ATI");
    form.list("Combo_graphics2").addItem("Unpriced card");
    form.pick("Combo_graphics2", "Unpriced card");
    form.pick("Combo_graphics3", "2");
    // No unit wattage has been stored yet, so two cards make 2 x 0 and the box shows "0", not an
    // empty text.
    EXPECT_EQ(form.textBox("Edit_graphics").text, "0");
}

}  // namespace
}  // namespace tovalin
