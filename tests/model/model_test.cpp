// The headless form against the reference: first that the comparison and the
// shrinking can be trusted, then random event runs with fixed seeds.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "form/inventory.h"
#include "model/event_run.h"

namespace tovalin::model {
namespace {

// Checks both directions: the loop proves the reference holds each control of the inventory in the
// map for its kind, and the count after it proves the maps hold nothing beyond the inventory. A
// new control therefore has to be added on both sides before this passes.
TEST(Reference, KnowsEveryControlOfTheFormAndAgreesAtStart)
{
    const ReferenceForm ref;
    std::size_t known = 0;
    for (const ControlSpec& described : formInventory()) {
        const std::string name(described.name);
        switch (described.kind) {
        case ControlKind::DropDownList:
            EXPECT_TRUE(ref.lists.contains(name)) << name;
            break;
        case ControlKind::ReadOnlyBox:
        case ControlKind::Memo:
            EXPECT_TRUE(ref.boxes.contains(name)) << name;
            break;
        case ControlKind::CheckBox:
            EXPECT_TRUE(ref.checks.contains(name)) << name;
            break;
        case ControlKind::Label:
            EXPECT_TRUE(ref.labels.contains(name)) << name;
            break;
        case ControlKind::PushButton:
            EXPECT_TRUE(ReferenceForm::isClickable(name)) << name;
            break;
        }
        ++known;
    }
    // The reference keeps push buttons in no map, so the 2 stands for them. An entry that exists
    // only in the reference makes the left side larger; a name listed twice in the inventory makes
    // the right side larger.
    EXPECT_EQ(ref.lists.size() + ref.boxes.size() + ref.checks.size() + ref.labels.size() + 2,
              known);

    // The form works on this tally by reference, so the tally is declared first and destroyed
    // last.
    PowerTally tally;
    HeadlessForm form{tally};
    EXPECT_EQ(differences(form, tally, ref), "");
}

TEST(Reference, OrderAgreesWithTheListsAsShown)
{
    // The brand lists are written in the order the window shows them; the
    // reference's own ordering must reproduce it, Chinese brands included.
    const ReferenceForm ref;
    for (const char* box :
         {"Combo_board1", "Combo_cpu1", "Combo_graphics1", "Combo_disk1", "Combo_ram1"}) {
        const auto& items = ref.lists.at(box).items;
        // is_sorted fails only when an item is less than the one before it, so equal neighbours
        // pass. The assertion thus tests the reference's ordering against the list as written,
        // without sorting anything.
        EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [](const auto& a, const auto& b) {
            return referenceLess(a, b);
        })) << box;
    }
    // Each pair pins one rule of the order: a space or bracket comes before letters and digits,
    // digits compare one by one and not as numbers (250G before 80G, because 2 is less than 8), a
    // prefix comes before the longer text, and Latin text comes before Chinese.
    EXPECT_TRUE(referenceLess("GeForce 6800 (AGP)", "GeForce 6800 GS"));
    EXPECT_TRUE(referenceLess("nforce 590/570/550", "nforce4 Ultra/nforce4 SLI/nf"));
    EXPECT_TRUE(referenceLess("Maxtor 250G", "Maxtor 80G"));
    EXPECT_TRUE(referenceLess("Core 2 Quad Q9550", "Core 2 Quad Q9550S"));
    EXPECT_TRUE(referenceLess("GeForce GTX 295", "丽台FX330"));
    // Rules out only that lower case sorts first; it holds whether the two spellings count as
    // equal or upper case comes first.
    EXPECT_FALSE(referenceLess("ddr2", "DDR2"));
}

// One way to make a single part of the form or tally stale behind the comparison's back. The name
// becomes the end of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct Corruption {
    const char* name;
    std::function<void(HeadlessForm&, PowerTally&)> corrupt;
    const char* reported;  // the start of the line that must name it
};

// GoogleTest finds this overload by argument type and prints the name for a failing parameter;
// without it the struct would appear as raw bytes.
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

class StaleState : public testing::TestWithParam<Corruption> { };

// Whatever part of the window or the tally goes stale, the comparison says which.
TEST_P(StaleState, IsReportedByName)
{
    PowerTally tally;
    HeadlessForm form{tally};
    ReferenceForm ref;
    // Generic, because the form and the reference are different types that must receive exactly
    // the same calls. The order matters: the brand pick comes first because the model list cannot
    // be used before it.
    const auto typicalUse = [](auto& side) {
        side.pick("Combo_cpu1", 10);  // Intel Core 2 Quad
        side.pick("Combo_cpu2", 0);
        side.pick("Combo_cpu3", 1);
        side.click("Check_cdrom");
        side.click("Button1");
    };
    typicalUse(form);
    typicalUse(ref);
    // The starting point must be free of differences; otherwise the text checked below could come
    // from the scenario and not from the corruption.
    ASSERT_EQ(differences(form, tally, ref), "");

    GetParam().corrupt(form, tally);
    const std::string diff = differences(form, tally, ref);
    // rfind with position 0 matches only at the very start, so the corrupted part has to be named
    // first. Finding the name somewhere later in the text is not enough.
    EXPECT_EQ(diff.rfind(GetParam().reported, 0), 0u) << diff;
}

// Each row must write a value that differs from the state after the typical use, or there is
// nothing to report: Combo_cpu3 goes from index 1 to 0, for instance. The unit wattage row uses
// the double next above 23, which a comparison with a rounding tolerance could not tell from 23.
// Changing the scenario means checking every row again.
INSTANTIATE_TEST_SUITE_P(
    Comparison, StaleState,
    testing::Values(
        Corruption{"model_item",
                   [](HeadlessForm& f, PowerTally&) { f.list("Combo_cpu2").items[3] += " "; },
                   "Combo_cpu2 items"},
        Corruption{"extra_model",
                   [](HeadlessForm& f, PowerTally&) { f.list("Combo_cpu2").items.push_back("x"); },
                   "Combo_cpu2 items"},
        Corruption{"selection",
                   [](HeadlessForm& f, PowerTally&) { f.list("Combo_cpu3").selected = 0; },
                   "Combo_cpu3 selected index"},
        Corruption{"enabled",
                   [](HeadlessForm& f, PowerTally&) { f.list("Combo_ram2").enabled = true; },
                   "Combo_ram2 enabled"},
        Corruption{"wattage_box",
                   [](HeadlessForm& f, PowerTally&) { f.textBox("Edit_cpu").text = "105"; },
                   "Edit_cpu text"},
        Corruption{"memo", [](HeadlessForm& f, PowerTally&) { f.textBox("Memo").text.clear(); },
                   "Memo text"},
        Corruption{"total_box",
                   [](HeadlessForm& f, PowerTally&) { f.textBox("Edit_total").text.clear(); },
                   "Edit_total text"},
        Corruption{"tick",
                   [](HeadlessForm& f, PowerTally&) { f.checkBox("Check_km").checked = false; },
                   "Check_km ticked"},
        Corruption{"label",
                   [](HeadlessForm& f, PowerTally&) { f.label("Label22").enabled = false; },
                   "Label22 enabled"},
        Corruption{"unit_wattage",
                   [](HeadlessForm&, PowerTally& t) { t.Watt_cdrom = 23.000000000000004; },
                   "Watt_cdrom"},
        Corruption{"count", [](HeadlessForm&, PowerTally& t) { t.Count_cpu = 1; }, "Count_cpu"},
        Corruption{"total", [](HeadlessForm&, PowerTally& t) { t.Watt_total = 0; }, "Watt_total"},
        Corruption{"closed", [](HeadlessForm& f, PowerTally&) { f.closed = true; },
                   "window closed"},
        Corruption{"page", [](HeadlessForm& f, PowerTally&) { f.openedUrls.push_back("x"); },
                   "pages opened"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shrink, KeepsOnlyTheEventsThatMatter)
{
    // Fails when a tick of the optical drive is followed, at any distance, by
    // its count "3": the shortest list is those two events.
    const Event tick{"Check_cdrom"};
    // Indices count from 0, so index 2 is the item "3".
    const Event three{"Combo_cdrom", 2};
    std::vector<Event> events;
    for (int i = 0; i < 60; ++i)
        events.push_back({"Button1"});
    // The tick at 50 is a decoy: it comes after the count at 41 and cannot replace the tick at 7.
    // Removing either 7 or 41 makes the failure vanish, so the result is the same whatever order
    // the shrinking tries.
    events[7] = tick;
    events[41] = three;
    events[50] = tick;
    int runs = 0;
    const auto shortest = shrink(events, [&](const std::vector<Event>& candidate) {
        ++runs;
        // With no tick left, t is the end of the list, the second search covers an empty range and
        // the candidate counts as not failing.
        const auto t = std::find(candidate.begin(), candidate.end(), tick);
        return std::find(t, candidate.end(), three) != candidate.end();
    });
    EXPECT_EQ(shortest, (std::vector<Event>{tick, three}));
    EXPECT_LT(runs, 200);  // far fewer than trying every subset
}

// Of the four events two are dropped: the first pick of Combo_cpu2 comes before any brand is
// chosen, and index 99 lies beyond the filled list. The brand pick and the click remain.
TEST(Shrink, ReplayedDivergenceSkipsEventsNoUserCouldRaise)
{
    // Once an event is removed, a later pick may land in a list that is still
    // disabled; the replay leaves it out instead of forcing it.
    const Replay r =
        replay({{"Combo_cpu2", 0}, {"Combo_cpu1", 0}, {"Combo_cpu2", 99}, {"Button1"}}, ".");
    EXPECT_EQ(r.differences, "");
    // Must stop the test on failure, since the next lines index into the steps.
    ASSERT_EQ(r.steps.size(), 2u);
    EXPECT_EQ(r.steps[0], "form.pick(\"Combo_cpu1\", 0);  // AMD Athlon");
    EXPECT_EQ(r.steps[1], "form.click(\"Button1\");");
}

// A stand-in for a front end's window: a second headless form, read back
// through HeadlessShown, with at most one fault of the kind an adapter could
// have. The differential run must catch each fault and shrink it.
struct WindowFault {
    const char* name;
    const char* reported;  // in the first difference; null: no fault, no divergence
    // Runs once for each window, before its first event. The flags below instead act on every read
    // or click.
    std::function<void(HeadlessForm&)> atStart = nullptr;
    bool firstItemShownWhenFilled = false;
    bool listsNeverDisabled = false;
    bool ticksStayInTheBox = false;
};

void PrintTo(const WindowFault& f, std::ostream* os) { *os << f.name; }

// Events go to the inner form and reads come back through shown_, so a fault can sit in the state,
// in the reading or in the passing on of a click. Members are built in declaration order, each on
// the one before: tally, form, then the view of the form.
class FaultyWindow final : public WindowUnderTest {
public:
    FaultyWindow(const std::string& separator, const WindowFault& fault)
        : form_(tally_, NumberFormat{separator})
        , shown_(form_)
        , fault_(fault)
    {
        if (fault_.atStart)
            fault_.atStart(form_);
    }
    void pick(const std::string& list, int index) override { form_.pick(list, index); }
    void click(const std::string& control) override
    {
        // Flips the box but never runs the form's own click, so whatever the tick should trigger,
        // such as enabling the count list, does not happen. That is why the row for this fault
        // expects a list reported as disabled in the window.
        if (fault_.ticksStayInTheBox && control.starts_with("Check_")) {
            form_.checkBox(control).checked ^= true;
            return;
        }
        form_.click(control);
    }
    ListShown list(const std::string& name) override
    {
        ListShown shown = shown_.list(name);
        // Alters only the copy handed to the comparison; the inner form still has nothing picked,
        // so later events behave normally.
        if (fault_.firstItemShownWhenFilled && shown.picked < 0 && !shown.items.empty())
            shown.picked = 0;
        // Empty lists keep their true state, so the fault first shows on a list that has items but
        // should still be disabled.
        if (fault_.listsNeverDisabled && !shown.items.empty())
            shown.enabled = true;
        return shown;
    }
    BoxShown box(const std::string& name) override { return shown_.box(name); }
    CheckShown check(const std::string& name) override { return shown_.check(name); }
    bool captionEnabled(const std::string& label) override { return shown_.captionEnabled(label); }

private:
    PowerTally tally_;
    HeadlessForm form_;
    HeadlessShown shown_;
    // Held by reference, so the fault must outlive the window; the test's parameter does.
    const WindowFault& fault_;
};

class DifferentialRun : public testing::TestWithParam<WindowFault> { };

TEST_P(DifferentialRun, CatchesTheWindowsFaultAndShrinksIt)
{
    const WindowFault& fault = GetParam();
    // The factory is called again for each new program run, so every window of the run carries the
    // same fault. Seed 3 is odd, which also takes the decimal comma through the window.
    const RandomRun run = runRandom(3, 400, windowRun([&fault](const std::string& separator) {
                                        return std::make_unique<FaultyWindow>(separator, fault);
                                    }));
    // The row without a fault guards against false alarms: 400 events through an honest window
    // must show no difference.
    if (!fault.reported) {
        EXPECT_FALSE(run.divergence) << run.report();
        return;
    }
    // Stops here when nothing was caught, because the lines below dereference the optional.
    ASSERT_TRUE(run.divergence) << fault.name;
    EXPECT_NE(run.divergence->differences.find(fault.reported), std::string::npos) << run.report();
    // Bounds the shrunk list and not the run: a fault met late among the 400 events must still
    // come down to three steps or fewer.
    EXPECT_LE(run.divergence->steps.size(), 3u) << run.report();
    EXPECT_NE(run.report().find("window"), std::string::npos);
}

// Fields a row leaves out keep their defaults, so each row switches on one fault at most. Some
// expected texts name no control, because which list shows the fault first depends on the random
// events.
INSTANTIATE_TEST_SUITE_P(
    Faults, DifferentialRun,
    testing::Values(
        WindowFault{.name = "none", .reported = nullptr},
        WindowFault{.name = "model_list_filed_unsorted",
                    .reported = "Combo_cpu2 items differ",
                    .atStart = [](HeadlessForm& f) { f.list("Combo_cpu2").sorted = false; }},
        WindowFault{.name = "first_item_shown_when_filled",
                    .reported = "picked index: window 0",
                    .firstItemShownWhenFilled = true},
        WindowFault{.name = "count_list_left_enabled",
                    .reported = "enabled: window yes",
                    .listsNeverDisabled = true},
        WindowFault{.name = "tick_stays_in_the_box",
                    .reported = "enabled: window no",
                    .ticksStayInTheBox = true},
        WindowFault{.name = "caption_greyed",
                    .reported = "Label21 greyed",
                    .atStart = [](HeadlessForm& f) { f.label("Label21").enabled = false; }},
        WindowFault{.name = "box_text",
                    .reported = "Edit_total text",
                    .atStart = [](HeadlessForm& f) { f.textBox("Edit_total").text = "0"; }}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr int kEventsPerSeed = 1000;

// The parameter is the seed, so each seed is a test of its own and a failing one can be rerun
// alone.
class RandomEvents : public testing::TestWithParam<std::uint64_t> { };

TEST_P(RandomEvents, FormAgreesWithTheReferenceAfterEveryEvent)
{
    const RandomRun run = runRandom(GetParam(), kEventsPerSeed);
    EXPECT_FALSE(run.divergence) << run.report();
}

// 20 seeds of 1000 events; the odd ones with a decimal comma.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomEvents, testing::Range<std::uint64_t>(1, 21));

// Uses the same seed and length as the first random test, so it vouches for a run that is really
// compared. Lowering kEventsPerSeed or changing how events are drawn can make it fail without any
// fault in the form.
TEST(RandomEventsReach, EveryControlAndNewRuns)
{
    // A generator that never reached the model or count boxes would agree
    // with anything; the first seed alone must touch every control.
    const RandomRun run = runRandom(1, kEventsPerSeed);
    const ReferenceForm ref;
    for (const auto& [name, list] : ref.lists)
        EXPECT_TRUE(run.touched.contains(name)) << name;
    for (const std::string& name : clickableControls())
        EXPECT_TRUE(run.touched.contains(name)) << name;
    // At least one restart shows that the window was closed and events went on in a fresh program,
    // so state left over from an earlier run would have had a chance to show.
    EXPECT_GT(run.restarts, 0);
}

}  // namespace
}  // namespace tovalin::model
