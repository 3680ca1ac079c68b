#pragma once

// Runs user events on the headless form and on the reference side by side and
// compares everything the user can see after each one. With a real window of
// a front end beside them (a differential run), the same events reach the
// window too, and every control it shows must equal the headless form's.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "form/headless_form.h"
#include "model/reference_form.h"
#include "model/shown.h"

namespace tovalin::model {

// A pick of item `index` in a list, or (index -1) a click.
struct Event {
    std::string control;
    int index = -1;

    bool operator==(const Event&) const = default;
};

// Which events the generator makes and a replay lets through.
struct EventChoice {
    bool closes = true;  // 关闭 ends the run and a new one starts
    bool credit = true;  // the credit label hands a page to the browser
    // Picking the item a list already shows: a browser raises no event for it.
    bool repeatPicks = true;
};

// Opens a fresh real window whose numbers use that decimal separator.
using WindowFactory =
    std::function<std::unique_ptr<WindowUnderTest>(const std::string& decimalSeparator)>;

// What a run drives besides the headless form and the reference.
struct RunOptions {
    WindowFactory openWindow;  // none: the headless form and the reference only
    EventChoice choice;
};

// A differential run's options: the window's events are picks, ticks and
// clicks of 计算总功率. Closing would end the test's window and the credit
// would start a browser; neither changes a control.
RunOptions windowRun(WindowFactory openWindow);

// Every difference between the form and the reference, one per line; empty
// when they agree on all controls, the tally, closing and opened pages.
std::string differences(HeadlessForm& form, const PowerTally& tally, const ReferenceForm& ref);

// One program run after another: a click on Button2 ends the run, and the
// next event starts a fresh program (new tally, new window), as a user would.
class Session {
public:
    explicit Session(std::string decimalSeparator, RunOptions options = {});
    ~Session();

    const ReferenceForm& reference() const { return *ref_; }
    // Whether a user could raise the event now.
    bool possible(const Event& event) const;
    // Runs a possible event on every side and returns their differences
    // afterwards: the form against the reference, then the first control
    // where the window differs from the form.
    std::string apply(const Event& event);
    // The first control where the window differs from the headless form, as
    // a line; empty without a window or when they agree.
    std::string windowDifference();
    // The event as a line of a test that repeats it.
    std::string describe(const Event& event) const;
    int restarts() const { return restarts_; }

private:
    void start();

    std::string separator_;
    RunOptions options_;
    std::unique_ptr<WindowUnderTest> window_;
    std::unique_ptr<PowerTally> tally_;
    std::unique_ptr<HeadlessForm> form_;
    std::unique_ptr<ReferenceForm> ref_;
    int restarts_ = 0;
};

struct Replay {
    std::string differences;  // after the first event that showed any
    std::vector<std::string> steps;  // the events run, as test lines
};

// Runs the events in order from program start, skipping any that no user could
// raise at that moment, up to the first divergence.
Replay replay(const std::vector<Event>& events, const std::string& decimalSeparator,
              const RunOptions& options = {});

// Delta debugging: removes events while `fails` still holds, down to a list
// from which no single event can be removed.
std::vector<Event> shrink(std::vector<Event> events,
                          const std::function<bool(const std::vector<Event>&)>& fails);

struct RandomRun {
    std::uint64_t seed = 0;
    bool window = false;  // a real window ran beside the headless form
    std::string separator;
    int events = 0;
    int restarts = 0;
    std::set<std::string> touched;  // every control that received an event
    std::set<std::pair<std::string, std::string>> picked;  // (list, item text) of every pick
    std::optional<Replay> divergence;  // shrunk to the shortest list that shows it

    std::string report() const;
};

// `count` random user events from the seed; odd seeds use a decimal comma.
RandomRun runRandom(std::uint64_t seed, int count, const RunOptions& options = {});

// What runs that had those events never reached, one line each: a list with
// no event, a click the choice allows and nobody made, and with `everyBrand`
// an item of a brand list never picked. Empty when they reached everything.
std::string unreached(const std::set<std::string>& touched,
                      const std::set<std::pair<std::string, std::string>>& picked,
                      const EventChoice& choice, bool everyBrand);

// A front end's differential test: `seeds` runs of `perSeed` events from
// seed 1 on (odd seeds with a decimal comma) with the options' window beside
// the headless form, up to the first divergence. Then every list and every
// click the choice allows must have had an event, and with `everyBrand`
// every item of the brand lists must have been picked: a run that never
// reached a control proves nothing about it. Returns what went wrong (the
// divergence's report, or what no run reached), empty when all is well.
// TOVALIN_DIFFERENTIAL="SEED COUNT" in the environment asks for one run of
// COUNT events from SEED instead, with no reach asked of it (the long runs
// of bench/differential-run.sh).
std::string runDifferential(const RunOptions& options, int seeds, int perSeed, bool everyBrand);

}  // namespace tovalin::model
