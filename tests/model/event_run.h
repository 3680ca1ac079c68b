#pragma once

// Runs user events on the headless form and on the reference side by side and
// compares everything the user can see after each one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/reference_form.h"
#include "shell/headless_form.h"

namespace tovalin::model {

// A pick of item `index` in a list, or (index -1) a click.
struct Event {
    std::string control;
    int index = -1;

    bool operator==(const Event&) const = default;
};

// Every difference between the form and the reference, one per line; empty
// when they agree on all controls, the tally, closing and opened pages.
std::string differences(HeadlessForm& form, const PowerTally& tally, const ReferenceForm& ref);

// One program run after another: a click on Button2 ends the run, and the
// next event starts a fresh program (new tally, new window), as a user would.
class Session {
public:
    explicit Session(std::string decimalSeparator);
    ~Session();

    const ReferenceForm& reference() const { return *ref_; }
    // Whether a user could raise the event now.
    bool possible(const Event& event) const;
    // Runs a possible event on both and returns their differences afterwards.
    std::string apply(const Event& event);
    // The event as a line of a test that repeats it.
    std::string describe(const Event& event) const;
    int restarts() const { return restarts_; }

private:
    void start();

    std::string separator_;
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
Replay replay(const std::vector<Event>& events, const std::string& decimalSeparator);

// Delta debugging: removes events while `fails` still holds, down to a list
// from which no single event can be removed.
std::vector<Event> shrink(std::vector<Event> events,
                          const std::function<bool(const std::vector<Event>&)>& fails);

struct RandomRun {
    std::uint64_t seed = 0;
    std::string separator;
    int events = 0;
    int restarts = 0;
    std::set<std::string> touched;  // every control that received an event
    std::optional<Replay> divergence;  // shrunk to the shortest list that shows it

    std::string report() const;
};

// `count` random user events from the seed; odd seeds use a decimal comma.
RandomRun runRandom(std::uint64_t seed, int count);

}  // namespace tovalin::model
