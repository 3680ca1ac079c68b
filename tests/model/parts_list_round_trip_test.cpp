// A parts list's text over the parts lists that random user events reach:
// after every event the form's parts list goes to text and back to the events
// that make it on a fresh form. The fresh form must hold the same parts list,
// write the same text and show every control as the first form does, but for
// a total shown before a later change: it shows the parts list as it was
// then, which no parts list holds.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "controls/controls.h"
#include "form/parts_list.h"
#include "model/event_run.h"
#include "pickers/picker_row.h"

namespace tovalin::model {
namespace {

// A form's controls with some left out: they read as a fresh form's.
class Without final : public ShownControls {
public:
    Without(ShownControls& shown, const std::set<std::string>& left)
        : shown_(shown)
        , left_(left)
    {
    }
    ListShown list(const std::string& name) override
    {
        return left_.contains(name) ? ListShown{} : shown_.list(name);
    }
    BoxShown box(const std::string& name) override
    {
        return left_.contains(name) ? BoxShown{} : shown_.box(name);
    }
    CheckShown check(const std::string& name) override { return shown_.check(name); }
    bool captionEnabled(const std::string& label) override { return shown_.captionEnabled(label); }

private:
    ShownControls& shown_;
    const std::set<std::string>& left_;
};

// Takes the run's events on a headless form of its own, beside the run's, and
// checks the round trip after each one.
class RoundTrip final : public WindowUnderTest {
public:
    RoundTrip(const std::string& separator, std::ostringstream& faults)
        : format_{separator}
        , form_(tally_, format_)
        , shown_(form_)
        , faults_(faults)
    {
    }
    void pick(const std::string& list, int index) override
    {
        events_ << "pick " << list << ' ' << index << '\n';
        form_.pick(list, index);
        totalCurrent_ = false;
        checkRoundTrip();
    }
    void click(const std::string& control) override
    {
        events_ << "click " << control << '\n';
        form_.click(control);
        totalCurrent_ = control == "Button1";
        checkRoundTrip();
    }
    ListShown list(const std::string& name) override { return shown_.list(name); }
    BoxShown box(const std::string& name) override { return shown_.box(name); }
    CheckShown check(const std::string& name) override { return shown_.check(name); }
    bool captionEnabled(const std::string& label) override { return shown_.captionEnabled(label); }

private:
    // The controls that show what is left over from earlier choices.
    std::set<std::string> leftovers()
    {
        if (form_.partsList().totalShown && !totalCurrent_)
            return {"Edit_total"};
        return {};
    }

    void checkRoundTrip()
    {
        if (!faults_.str().empty())
            return;  // the first fault is the one worth reading
        const PartsList parts = form_.partsList();
        const std::string text = partsListText(parts);
        PowerTally tally;
        HeadlessForm fresh(tally, format_);
        try {
            for (const FormEvent& event : partsListEvents(text))
                fresh.play(event);
        } catch (const std::exception& e) {
            faults_ << "an event no user could make (" << e.what() << ") from " << text << '\n';
        }
        std::string diff;
        if (fresh.partsList() != parts || partsListText(fresh.partsList()) != text) {
            diff = "the parts list read back writes " + partsListText(fresh.partsList());
        } else {
            const std::set<std::string> left = leftovers();
            HeadlessShown freshShown(fresh);
            Without formWithout(shown_, left);
            Without freshWithout(freshShown, left);
            diff = firstDifference(formWithout, freshWithout);
        }
        if (!diff.empty())
            faults_ << "after these events:\n" << events_.str() << text << "\n" << diff << '\n';
    }

    PowerTally tally_;
    NumberFormat format_;
    HeadlessForm form_;
    HeadlessShown shown_;
    std::ostringstream events_;
    bool totalCurrent_ = false;
    std::ostringstream& faults_;
};

class PartsListRoundTrip : public testing::TestWithParam<std::uint64_t> { };

TEST_P(PartsListRoundTrip, EveryPartsListARandomRunReachesComesBackFromItsText)
{
    std::ostringstream faults;
    const RandomRun run =
        runRandom(GetParam(), 1000, windowRun([&faults](const std::string& separator) {
                      return std::make_unique<RoundTrip>(separator, faults);
                  }));
    EXPECT_EQ(faults.str(), "");
    EXPECT_FALSE(run.divergence) << run.report();
}

INSTANTIATE_TEST_SUITE_P(Seeds, PartsListRoundTrip, testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace tovalin::model
