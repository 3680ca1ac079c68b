/*
 * Drives the headless form, the reference and, if a factory is given, a window through the same
 * events and turns disagreements into text, where an empty string means agreement. runRandom draws
 * each event from what the reference shows, Session::apply runs it on the sides and compares them,
 * and the first difference sets off shrink, whose candidates are replayed in fresh sessions.
 * runDifferential repeats this over seeds and then asks unreached what no run touched. The
 * reference decides what a user could do at any moment.
 */
#include "model/event_run.h"

#include <cstdlib>
#include <exception>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace tovalin::model {
namespace {

struct WattField {
    const char* role;
    double PowerTally::*field;
};

struct CountField {
    const char* role;
    int PowerTally::*field;
};

using T = PowerTally;

// Board and km have a wattage but no entry in kCounts. Watt_total is left out as well, since the
// reference holds it apart from its map; differences() compares it by itself. A new Watt_ member
// needs a row here, or its errors go unseen.
const WattField kWatts[] = {
    {"board", &T::Watt_board}, {"cpu", &T::Watt_cpu},       {"graphics", &T::Watt_graphics},
    {"disk", &T::Watt_disk},   {"ram", &T::Watt_ram},       {"cdrom", &T::Watt_cdrom},
    {"vcard", &T::Watt_vcard}, {"ncard", &T::Watt_ncard},   {"scard", &T::Watt_scard},
    {"modem", &T::Watt_modem}, {"scsi", &T::Watt_scsi},     {"usb", &T::Watt_usb},
    {"1394", &T::Watt_1394},   {"fdrive", &T::Watt_fdrive}, {"cfan", &T::Watt_cfan},
    {"chfan", &T::Watt_chfan}, {"km", &T::Watt_km},
};

const CountField kCounts[] = {
    {"cpu", &T::Count_cpu},       {"graphics", &T::Count_graphics}, {"disk", &T::Count_disk},
    {"ram", &T::Count_ram},       {"cdrom", &T::Count_cdrom},       {"vcard", &T::Count_vcard},
    {"ncard", &T::Count_ncard},   {"scard", &T::Count_scard},       {"modem", &T::Count_modem},
    {"scsi", &T::Count_scsi},     {"usb", &T::Count_usb},           {"1394", &T::Count_1394},
    {"fdrive", &T::Count_fdrive}, {"cfan", &T::Count_cfan},         {"chfan", &T::Count_chfan},
};

template <typename V>
void expectSame(std::ostringstream& out, const std::string& what, const V& form, const V& ref)
{
    if (form == ref)
        return;
    out << what << ": form ";
    if constexpr (std::is_same_v<V, std::vector<std::string>>) {
        out << form.size() << " items";
        // Runs to the longer list's end, so a missing or extra item counts as a difference. With
        // form {a, b} and reference {a, b, c} it stops at index 2 and prints "" vs "c", the empty
        // text standing for the absent item.
        for (std::size_t i = 0; i < std::max(form.size(), ref.size()); ++i) {
            if (i >= form.size() || i >= ref.size() || form[i] != ref[i]) {
                out << " (first difference at " << i << ": \"" << (i < form.size() ? form[i] : "")
                    << "\" vs \"" << (i < ref.size() ? ref[i] : "") << "\")";
                break;
            }
        }
        out << ", reference " << ref.size() << " items\n";
    } else if constexpr (std::is_same_v<V, std::string>) {
        out << '"' << form << "\", reference \"" << ref << "\"\n";
    } else {
        out << std::boolalpha << form << ", reference " << ref << '\n';
    }
}

// Whether the choice lets the generator and a replay click the control.
bool allowsClick(const EventChoice& choice, std::string_view control)
{
    // possible(), randomEvent() and unreached() share this rule. If they differed, a replay could
    // drop an event the generator made, or a run could be blamed for a click it was not allowed to
    // make.
    return ReferenceForm::isClickable(control) && (choice.closes || control != "Button2") &&
        (choice.credit || control != "Label27");
}

// A stream into which a whole double prints exactly (17 digits round-trip).
std::string exact(double v)
{
    // Comparing this text keeps small errors visible: 23.000000000000004 would print as 23 at the
    // stream's default six digits, the same as 23 itself.
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}

}  // namespace

std::string differences(HeadlessForm& form, const PowerTally& tally, const ReferenceForm& ref)
{
    std::ostringstream out;
    try {
        for (const auto& [name, r] : ref.lists) {
            const PlainList& f = form.list(name);
            expectSame(out, name + " items", f.items, r.items);
            expectSame(out, name + " selected index", f.selected, r.selected);
            expectSame(out, name + " enabled", f.enabled, r.enabled);
        }
        for (const auto& [name, text] : ref.boxes)
            expectSame(out, name + " text", form.textBox(name).text, text);
        for (const auto& [name, ticked] : ref.checks)
            expectSame(out, name + " ticked", form.checkBox(name).checked, ticked);
        for (const auto& [name, r] : ref.labels) {
            const PlainLabel& f = form.label(name);
            expectSame(out, name + " caption", f.caption, r.caption);
            expectSame(out, name + " enabled", f.enabled, r.enabled);
        }
        for (const WattField& w : kWatts)
            expectSame(out, std::string("Watt_") + w.role, exact(tally.*w.field),
                       exact(ref.tally.watts.at(w.role)));
        for (const CountField& c : kCounts)
            expectSame(out, std::string("Count_") + c.role, tally.*c.field,
                       ref.tally.counts.at(c.role));
        expectSame(out, "Watt_total", exact(tally.Watt_total), exact(ref.tally.total));
        expectSame(out, "window closed", form.closed, ref.closed);
        expectSame(out, "pages opened", form.openedUrls, ref.openedUrls);
    } catch (const std::exception& e) {
        // The caught error becomes a line of the result, so a failed lookup counts as a difference
        // and the lines found before it are kept.
        out << "comparing failed: " << e.what() << '\n';
    }
    return out.str();
}

RunOptions windowRun(WindowFactory openWindow)
{
    RunOptions options;
    options.openWindow = std::move(openWindow);
    options.choice.closes = false;
    options.choice.credit = false;
    return options;
}

Session::Session(std::string decimalSeparator, RunOptions options)
    : separator_(std::move(decimalSeparator))
    , options_(std::move(options))
{
    start();
    // start() counts itself, and opening the first run is not a restart, so the count goes back to
    // 0.
    restarts_ = 0;
}

Session::~Session() = default;

void Session::start()
{
    form_.reset();  // the form refers to the tally: drop it first
    window_.reset();  // one window at a time
    if (options_.openWindow)
        window_ = options_.openWindow(separator_);
    tally_ = std::make_unique<PowerTally>();
    form_ = std::make_unique<HeadlessForm>(*tally_, NumberFormat{separator_});
    ref_ = std::make_unique<ReferenceForm>(separator_);
    ++restarts_;
}

bool Session::possible(const Event& event) const
{
    const EventChoice& choice = options_.choice;
    if (event.index < 0)
        return allowsClick(choice, event.control);
    // canPick() goes first: the lookup after it dereferences the found list unchecked and relies
    // on canPick() to refuse a name that is no list. Without repeatPicks, the index already
    // selected is refused too.
    return ref_->canPick(event.control, event.index) &&
        (choice.repeatPicks || ref_->lists.find(event.control)->second.selected != event.index);
}

std::string Session::apply(const Event& event)
{
    std::string diff;
    try {
        if (event.index < 0) {
            // The reference takes the event first; if it throws, the form and the window never see
            // the event and the outer catch makes the error the whole result.
            ref_->click(event.control);
            form_->click(event.control);
        } else {
            ref_->pick(event.control, event.index);
            form_->pick(event.control, event.index);
        }
        diff = differences(*form_, *tally_, *ref_);
        if (window_) {
            // The inner try keeps what the form and the reference already disagree on, and the
            // window is still compared after it refused an event. An error caught by the outer
            // block replaces diff instead of adding to it.
            try {
                if (event.index < 0)
                    window_->click(event.control);
                else
                    window_->pick(event.control, event.index);
            } catch (const std::exception& e) {
                diff += "the window could not take the event: " + std::string(e.what()) + '\n';
            }
            diff += windowDifference();
        }
    } catch (const std::exception& e) {
        diff = "the event failed: " + std::string(e.what()) + '\n';
    }
    // Once both agree the window closed, the next event belongs to a new run.
    if (diff.empty() && ref_->closed)
        start();
    return diff;
}

std::string Session::windowDifference()
{
    if (!window_)
        return {};
    HeadlessShown expected(*form_);
    const std::string first = firstDifference(expected, *window_);
    return first.empty() ? first : first + '\n';
}

std::string Session::describe(const Event& event) const
{
    if (event.index < 0)
        return "form.click(\"" + event.control + "\");";
    // The item text is read from the reference as it stands now, so this must run before apply(),
    // which may refill the list or start a new run. at() throws for an index beyond the items.
    return "form.pick(\"" + event.control + "\", " + std::to_string(event.index) + ");  // " +
        ref_->lists.find(event.control)->second.items.at(static_cast<std::size_t>(event.index));
}

Replay replay(const std::vector<Event>& events, const std::string& decimalSeparator,
              const RunOptions& options)
{
    Session session(decimalSeparator, options);
    Replay result;
    result.differences = session.windowDifference();
    if (!result.differences.empty())
        return result;
    for (const Event& event : events) {
        if (!session.possible(event))
            continue;
        result.steps.push_back(session.describe(event));
        result.differences = session.apply(event);
        if (!result.differences.empty())
            break;
        if (event.control == "Button2")
            result.steps.push_back("// the window closed; a new run starts");
    }
    return result;
}

std::vector<Event> shrink(std::vector<Event> events,
                          const std::function<bool(const std::vector<Event>&)>& fails)
{
    // Expects a list for which fails() holds; this is not checked. A list of one event is returned
    // as it is, and the empty list is never tried.
    std::size_t parts = 2;
    while (events.size() >= 2) {
        // Rounded up, so that the chunks cover the whole list: 5 events in 2 parts give chunks of
        // 3 and 2. The std::min below cuts the last chunk off at the end.
        const std::size_t chunk = (events.size() + parts - 1) / parts;
        bool removed = false;
        for (std::size_t start = 0; start < events.size(); start += chunk) {
            std::vector<Event> rest(events.begin(),
                                    events.begin() + static_cast<std::ptrdiff_t>(start));
            rest.insert(rest.end(),
                        events.begin() +
                            static_cast<std::ptrdiff_t>(std::min(start + chunk, events.size())),
                        events.end());
            if (fails(rest)) {
                events = std::move(rest);
                // One part fewer keeps the chunk size about the same: 60 events in 4 parts lose a
                // chunk of 15, and the remaining 45 in 3 parts are again cut by 15. The scan
                // starts over because the positions have moved.
                parts = std::max<std::size_t>(parts - 1, 2);
                removed = true;
                break;
            }
        }
        if (!removed) {
            // No chunk could go, so the chunks are halved: 8 events are tried in 2, 4 and then 8
            // parts. Once parts reaches the event count each chunk is one event, and a full pass
            // has shown that none can go alone.
            if (parts >= events.size())
                break;  // single events already tried: nothing more can go
            parts = std::min(parts * 2, events.size());
        }
    }
    return events;
}

namespace {

// Any event a user could raise now, found from what the reference shows. A pick
// may repeat the item already selected; closing the window is rare, so that
// runs grow long enough to reach deep states.
Event randomEvent(const ReferenceForm& ref, std::mt19937_64& rng, const EventChoice& choice)
{
    if (rng() % 400 == 0 && choice.closes)
        return {"Button2"};
    std::vector<const std::string*> targets;
    for (const auto& [name, list] : ref.lists) {
        // Without repeated picks, a list whose only item is shown offers no event. Leaving it out
        // also keeps size - 1 below from being 0 in the modulo.
        const bool onlyItemShown = list.items.size() == 1 && list.selected == 0;
        if (list.enabled && !list.items.empty() && (choice.repeatPicks || !onlyItemShown))
            targets.push_back(&name);
    }
    for (const std::string& name : clickableControls()) {
        if (name != "Button2" && allowsClick(choice, name))
            targets.push_back(&name);
    }
    const std::string& control = *targets[rng() % targets.size()];
    const auto list = ref.lists.find(control);
    if (list == ref.lists.end())
        return {control};
    const RefList& box = list->second;
    const auto size = static_cast<int>(box.items.size());
    if (!choice.repeatPicks && box.selected >= 0) {
        // Any item but the one shown.
        const int other = static_cast<int>(rng() % static_cast<std::uint64_t>(size - 1));
        // other counts the items without the selected one, so from that place on it moves up by
        // one. With 4 items and item 1 selected, other is 0, 1 or 2 and the pick is 0, 2 or 3.
        return {control, other < box.selected ? other : other + 1};
    }
    if (box.selected >= 0 && rng() % 5 == 0)
        return {control, box.selected};
    return {control, static_cast<int>(rng() % static_cast<std::uint64_t>(size))};
}

}  // namespace

RandomRun runRandom(std::uint64_t seed, int count, const RunOptions& options)
{
    RandomRun run;
    run.seed = seed;
    run.window = static_cast<bool>(options.openWindow);
    run.separator = seed % 2 ? "," : ".";
    // The C++ standard fixes the numbers this engine gives for a seed, and randomEvent() takes
    // plain remainders rather than library distributions, whose results may vary between
    // libraries.
    std::mt19937_64 rng(seed);
    Session session(run.separator, options);
    if (std::string atStart = session.windowDifference(); !atStart.empty()) {
        run.divergence = Replay{std::move(atStart), {}};
        return run;
    }
    std::vector<Event> events;
    for (int i = 0; i < count; ++i) {
        const Event event = randomEvent(session.reference(), rng, options.choice);
        events.push_back(event);
        run.touched.insert(event.control);
        if (event.index >= 0) {
            // Read before apply(), which may change the list or start a new run.
            run.picked.emplace(event.control,
                               session.reference()
                                   .lists.at(event.control)
                                   .items.at(static_cast<std::size_t>(event.index)));
        }
        ++run.events;
        if (!session.apply(event).empty()) {
            const std::string& sep = run.separator;
            // A candidate counts as failing on any difference, not just the one first seen, so the
            // shrunk list may end in another line. Each try replays from program start in a new
            // session.
            const auto shortest =
                shrink(events, [&sep, &options](const std::vector<Event>& candidate) {
                    return !replay(candidate, sep, options).differences.empty();
                });
            run.divergence = replay(shortest, sep, options);
            break;
        }
    }
    run.restarts = session.restarts();
    return run;
}

std::string RandomRun::report() const
{
    std::ostringstream out;
    out << "seed " << seed << " (decimal separator \"" << separator << "\"): ";
    if (!divergence)
        return out.str() + "no divergence in " + std::to_string(events) + " events\n";
    out << (window ? "the window, the headless form and the reference"
                   : "the form and the reference")
        << " part ";
    if (divergence->steps.empty())
        out << "at program start, before any event:\n";
    else
        out << "after these " << divergence->steps.size() << " events, from program start:\n";
    for (const std::string& step : divergence->steps)
        out << "    " << step << '\n';
    out << "what differs:\n" << divergence->differences;
    return out.str();
}

std::string unreached(const std::set<std::string>& touched,
                      const std::set<std::pair<std::string, std::string>>& picked,
                      const EventChoice& choice, bool everyBrand)
{
    std::ostringstream missed;
    const ReferenceForm start;
    for (const auto& [name, list] : start.lists) {
        if (!touched.contains(name))
            missed << name << " had no event\n";
        if (!everyBrand || !isBrandList(name))
            continue;
        for (const std::string& brand : list.items) {
            if (!picked.contains({name, brand}))
                missed << name << ": \"" << brand << "\" was never picked\n";
        }
    }
    for (const std::string& name : clickableControls()) {
        if (allowsClick(choice, name) && !touched.contains(name))
            missed << name << " was never clicked\n";
    }
    return missed.str();
}

std::string runDifferential(const RunOptions& options, int seeds, int perSeed, bool everyBrand)
{
    std::uint64_t firstSeed = 1;
    if (const char* asked = std::getenv("TOVALIN_DIFFERENTIAL"); asked && *asked) {
        std::istringstream in(asked);
        // "7 50000" makes one run of 50000 events from seed 7. Text that does not start with two
        // numbers ends here with a message, which callers see as a failure because only an empty
        // result means success.
        if (!(in >> firstSeed >> perSeed))
            return "TOVALIN_DIFFERENTIAL is \"SEED COUNT\", not \"" + std::string(asked) + "\"\n";
        seeds = 1;
        everyBrand = false;
    }
    std::set<std::string> touched;
    std::set<std::pair<std::string, std::string>> picked;
    int events = 0;
    for (std::uint64_t seed = firstSeed; seed < firstSeed + static_cast<std::uint64_t>(seeds);
         ++seed) {
        const RandomRun run = runRandom(seed, perSeed, options);
        if (run.divergence)
            return run.report();
        touched.insert(run.touched.begin(), run.touched.end());
        picked.insert(run.picked.begin(), run.picked.end());
        events += run.events;
    }
    if (std::getenv("TOVALIN_DIFFERENTIAL"))
        return {};

    const std::string missed = unreached(touched, picked, options.choice, everyBrand);
    if (!missed.empty())
        return "in " + std::to_string(events) + " events from seed " + std::to_string(firstSeed) +
            " on:\n" + missed;
    return {};
}

}  // namespace tovalin::model
