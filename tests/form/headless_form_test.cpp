#include "form/headless_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "controls/item_order.h"
#include "form/form.h"
#include "form/inventory.h"

namespace tovalin {
namespace {

TEST(Inventory, HasEveryControlOnceWithADistinctTabPlace)
{
    const auto controls = formInventory();
    EXPECT_EQ(controls.size(), 84u);
    std::set<std::string_view> names;
    std::set<int> tabs;
    for (const ControlSpec& c : controls) {
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        if (c.tabOrder >= 0) {
            EXPECT_TRUE(tabs.insert(c.tabOrder).second) << c.name;
        }
        EXPECT_EQ(c.kind == ControlKind::Label, c.tabOrder < 0) << c.name;
    }
    ASSERT_EQ(tabs.size(), 57u);
    EXPECT_EQ(*tabs.begin(), 0);
    EXPECT_EQ(*tabs.rbegin(), 56);
}

// The rows a row-by-row layout builds: every control in one, each box in
// the row its name says, each caption in the row of the control it names, and
// each row with its parts once (a picker row's two lists and the two buttons
// aside).
TEST(Inventory, EveryControlStandsInTheRowItsNameSays)
{
    const auto controls = formInventory();
    std::map<std::string_view, std::multiset<std::string_view>> rows;
    for (const ControlSpec& c : controls) {
        ASSERT_FALSE(c.row.empty()) << c.name;
        ASSERT_FALSE(c.part.empty()) << c.name;
        rows[c.row].insert(c.part);
        if (const auto underscore = c.name.find('_'); underscore != std::string_view::npos) {
            std::string_view role = c.name.substr(underscore + 1);
            if (c.part == "list" || (c.part == "count" && role.size() > c.row.size()))
                role.remove_suffix(1);  // Combo_cpu1, Combo_cpu2, Combo_cpu3
            EXPECT_EQ(role, c.row) << c.name;
        }
        if (!c.labelFor.empty()) {
            const ControlSpec* named = findControl(c.labelFor);
            ASSERT_NE(named, nullptr) << c.name;
            EXPECT_EQ(named->row, c.row) << c.name;
        }
    }
    for (const auto& [row, parts] : rows) {
        for (const std::string_view part : parts) {
            const std::size_t allowed = part == "list" || part == "button" ? 2 : 1;
            EXPECT_LE(parts.count(part), allowed) << row << " " << part;
        }
        // A row with a check box is an accessory row: box, name, count, wattage.
        if (parts.contains("check")) {
            EXPECT_EQ(parts, (std::multiset<std::string_view>{"check", "name", "count", "watt"}))
                << row;
        }
    }
    EXPECT_EQ(rows.size(), 22u);
    EXPECT_EQ(findControl("Label26")->row, findControl("Memo")->row);
    EXPECT_EQ(findControl("Label21")->row, findControl("Check_km")->row);
}

// Every front end refuses a handler its control cannot raise, at start-up;
// this finds a wrong row of the handler table before any front end runs.
TEST(Inventory, EveryHandlerIsBoundToAControlThatRaisesItsEvent)
{
    const auto controls = formInventory();
    std::set<std::string_view> bound;
    for (const FormHandler& binding : formHandlers()) {
        const auto control =
            std::find_if(controls.begin(), controls.end(),
                         [&](const ControlSpec& c) { return c.name == binding.control; });
        ASSERT_NE(control, controls.end()) << binding.control;
        EXPECT_TRUE(raisesEvent(control->kind, binding.event)) << binding.control;
        EXPECT_TRUE(bound.insert(binding.control).second) << binding.control << " bound twice";
    }
    EXPECT_FALSE(raisesEvent(ControlKind::ReadOnlyBox, ControlEvent::Click));
    EXPECT_FALSE(raisesEvent(ControlKind::CheckBox, ControlEvent::Select));
}

// The handlers come from the row tables: each picker row's two lists and
// count box (where it has one), each accessory row's check box and count
// box, and the form's own four.
TEST(Inventory, EveryRowOfTheTablesHasItsHandlers)
{
    std::size_t rowHandlers = 0;
    for (const PickerRowSpec& row : pickerRowSpecs())
        rowHandlers += row.count ? 3 : 2;
    rowHandlers += 2 * accessoryRowSpecs().size();
    EXPECT_EQ(formHandlers().size(), rowHandlers + 4);
    EXPECT_EQ(formHandlers().size(), 40u);
}

// The page's document order and every front end's focus chain are the
// inventory's own order: captions first, then the tab order.
TEST(Inventory, ListsTheCaptionsFirstThenTheControlsInTabOrder)
{
    int tab = 0;
    for (const ControlSpec& c : formInventory()) {
        if (c.kind == ControlKind::Label)
            EXPECT_EQ(tab, 0) << c.name << " comes after a control that takes the focus";
        else
            EXPECT_EQ(c.tabOrder, tab++) << c.name;
    }
}

// The page's module takes a list's fixed items as its markup shows them,
// without filing them again: they must stand where a list files them.
TEST(Inventory, ListsHoldTheirItemsInTheOrderTheyAreFiled)
{
    for (const ControlSpec& c : formInventory()) {
        std::vector<std::string> filed;
        for (const std::string_view item : c.items)
            fileItem(filed, item, c.sorted);
        EXPECT_TRUE(std::equal(filed.begin(), filed.end(), c.items.begin(), c.items.end()))
            << c.name;
    }
}

// Only the credit label takes clicks; every front end draws it by this.
TEST(Inventory, TheCreditIsTheOneClickableLabel)
{
    for (const ControlSpec& control : formInventory())
        EXPECT_EQ(isClickableLabel(control), control.name == "Label27") << control.name;
}

TEST(HeadlessForm, StartsAsTheFormDescribes)
{
    PowerTally tally;
    HeadlessForm form{tally};
    for (const char* row : {"board", "cpu", "graphics", "disk", "ram"}) {
        const std::string role = row;
        EXPECT_TRUE(form.list("Combo_" + role + "1").enabled) << role;
        EXPECT_EQ(form.list("Combo_" + role + "1").selected, -1) << role;
        EXPECT_FALSE(form.list("Combo_" + role + "2").enabled) << role;
        EXPECT_TRUE(form.list("Combo_" + role + "2").items.empty()) << role;
        EXPECT_EQ(form.textBox("Edit_" + role).text, "") << role;
        if (role != "board") {
            EXPECT_FALSE(form.list("Combo_" + role + "3").enabled) << role;
            EXPECT_EQ(form.list("Combo_" + role + "3").text(), "1") << role;
        }
    }
    EXPECT_EQ(form.list("Combo_board1").items,
              (std::vector<std::string>{"Ati", "Intel", "Nvidia", "Sis", "Via"}));
    EXPECT_EQ(form.list("Combo_ram3").items, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(form.list("Combo_chfan").items.size(), 10u);
    EXPECT_EQ(form.list("Combo_chfan").items.back(), "10");
    EXPECT_TRUE(form.checkBox("Check_km").checked);
    EXPECT_FALSE(form.checkBox("Check_cdrom").checked);
    EXPECT_EQ(form.label("Label2").caption, "组件 ");
    EXPECT_EQ(form.textBox("Memo").text, "");
    EXPECT_EQ(form.textBox("Edit_total").text, "");
}

TEST(HeadlessForm, TypicalUseAddsUpEveryRowTouched)
{
    PowerTally tally;
    HeadlessForm form{tally};
    form.pick("Combo_cpu1", "Intel Core 2 Quad");
    form.pick("Combo_cpu2", "Core 2 Quad Q9650");
    form.pick("Combo_cpu3", "2");
    form.click("Check_cdrom");
    form.click("Button1");
    EXPECT_EQ(form.textBox("Edit_cpu").text, "190");
    EXPECT_EQ(form.textBox("Edit_cdrom").text, "23");
    EXPECT_EQ(form.textBox("Edit_total").text, "总功率:215.5w!");
    EXPECT_EQ(tally.Watt_total, 215.5);

    // The total box keeps the last total until the button is pressed again.
    form.click("Check_cdrom");
    EXPECT_EQ(form.textBox("Edit_total").text, "总功率:215.5w!");
    form.click("Button1");
    EXPECT_EQ(form.textBox("Edit_total").text, "总功率:192.5w!");
}

TEST(HeadlessForm, TotalUsesTheRegionalDecimalSeparator)
{
    PowerTally tally;
    HeadlessForm form{tally, NumberFormat{","}};
    form.pick("Combo_ram1", "DDR3");
    form.pick("Combo_ram2", "DDR3 1G");
    EXPECT_EQ(form.textBox("Edit_ram").text, "1,296");
    form.click("Button1");
    EXPECT_EQ(form.textBox("Edit_total").text, "总功率:3,796w!");
}

TEST(HeadlessForm, CloseAndCreditGoToTheDesktop)
{
    PowerTally tally;
    HeadlessForm form{tally};
    form.click("Label27");
    ASSERT_EQ(form.openedUrls.size(), 1u);
    EXPECT_EQ(form.openedUrls.front().rfind("https://", 0), 0u);
    EXPECT_FALSE(form.closed);
    form.click("Button2");
    EXPECT_TRUE(form.closed);
}

TEST(HeadlessForm, RefusesWhatNoUserCanDo)
{
    PowerTally tally;
    HeadlessForm form{tally};
    EXPECT_THROW(form.pick("Combo_cpu2", 0), std::logic_error);  // disabled
    EXPECT_THROW(form.pick("Combo_cpu1", 99), std::logic_error);  // no such item
    EXPECT_THROW(form.list("Combo_nothing"), std::out_of_range);
}

}  // namespace
}  // namespace tovalin
