// Writes the page's differential runs as JSON on standard output: for each
// seed, the random user events and, after each one, every control as the
// headless form shows it. Built with the same compiler as the page and run
// under Node.js; the browser test then only drives the page with the events
// and compares what it reads back. A browser raises no event for a pick of
// the item a list already shows, so the runs make none.
//
//   differential_json [SEED COUNT]     default: the fixed seeds of `make test`

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "form/inventory.h"
#include "form/parts_list.h"
#include "json_quote.h"
#include "model/event_run.h"

namespace {

using namespace tovalin;

std::string boolean(bool on) { return on ? "true" : "false"; }

// Every control as the form shows it, as one JSON object keyed by name.
std::string shownAsJson(HeadlessForm& form)
{
    model::HeadlessShown shown(form);
    std::string out = "{";
    for (const ControlSpec& control : formInventory()) {
        const std::string name(control.name);
        std::string state;
        switch (control.kind) {
        case ControlKind::DropDownList: {
            const model::ListShown list = shown.list(name);
            state = "{\"items\":[";
            for (std::size_t i = 0; i < list.items.size(); ++i)
                state += (i ? "," : "") + jsonQuoted(list.items[i]);
            state += "],\"picked\":" + std::to_string(list.picked) +
                ",\"enabled\":" + boolean(list.enabled) + '}';
            break;
        }
        case ControlKind::ReadOnlyBox:
        case ControlKind::Memo: {
            const model::BoxShown box = shown.box(name);
            state =
                "{\"text\":" + jsonQuoted(box.text) + ",\"enabled\":" + boolean(box.enabled) + '}';
            break;
        }
        case ControlKind::CheckBox: {
            const model::CheckShown check = shown.check(name);
            state = "{\"ticked\":" + boolean(check.ticked) +
                ",\"enabled\":" + boolean(check.enabled) + '}';
            break;
        }
        case ControlKind::Label:
            state = "{\"enabled\":" + boolean(shown.captionEnabled(name)) + '}';
            break;
        case ControlKind::PushButton:
            continue;
        }
        out += (out.size() > 1 ? "," : "") + jsonQuoted(name) + ':' + state;
    }
    return out + '}';
}

// A run as the page's test reads it: every control before the first event,
// then each event with every control after it, and now and then the parts list's
// text with every control of a fresh form that played it, which the page
// must show when its address holds that text.
struct Recording {
    std::string start;
    std::vector<std::string> steps;
    std::vector<std::string> restores;
};

// Every so many events, the parts list as a link restores it.
constexpr std::size_t kRestoreEvery = 30;

// Stands where a window would: takes each event on a headless form of its
// own, which the same events keep equal to the run's, and records the event
// and what every control shows after it.
class Recorder final : public model::WindowUnderTest {
public:
    Recorder(const std::string& separator, Recording& recording)
        : format_{separator}
        , form_(tally_, format_)
        , shown_(form_)
        , recording_(recording)
    {
        recording_ = {shownAsJson(form_), {}, {}};
    }
    void pick(const std::string& list, int index) override
    {
        const std::string text = form_.list(list).items.at(static_cast<std::size_t>(index));
        form_.pick(list, index);
        record("{\"pick\":" + jsonQuoted(list) + ",\"index\":" + std::to_string(index) +
               ",\"text\":" + jsonQuoted(text) + '}');
    }
    void click(const std::string& control) override
    {
        form_.click(control);
        record("{\"click\":" + jsonQuoted(control) + '}');
    }
    model::ListShown list(const std::string& name) override { return shown_.list(name); }
    model::BoxShown box(const std::string& name) override { return shown_.box(name); }
    model::CheckShown check(const std::string& name) override { return shown_.check(name); }
    bool captionEnabled(const std::string& label) override { return shown_.captionEnabled(label); }

private:
    void record(const std::string& event)
    {
        recording_.steps.push_back("{\"event\":" + event + ",\"shown\":" + shownAsJson(form_) +
                                   '}');
        if (recording_.steps.size() % kRestoreEvery == 0)
            recordRestore();
    }

    void recordRestore()
    {
        const std::string text = partsListText(form_.partsList());
        PowerTally tally;
        HeadlessForm fresh(tally, format_);
        for (const FormEvent& event : partsListEvents(text))
            fresh.play(event);
        recording_.restores.push_back("{\"text\":" + jsonQuoted(text) +
                                      ",\"shown\":" + shownAsJson(fresh) + '}');
    }

    PowerTally tally_;
    NumberFormat format_;
    HeadlessForm form_;
    model::HeadlessShown shown_;
    Recording& recording_;
};

}  // namespace

int main(int argc, char* argv[])
{
    // Even seeds: a decimal point, as the page shows for the browser's English.
    std::vector<std::pair<std::uint64_t, int>> runs{{2, 150}, {4, 150}};
    if (argc == 3)
        runs = {{std::strtoull(argv[1], nullptr, 10), std::atoi(argv[2])}};
    std::string out = "[";
    std::set<std::string> touched;
    std::set<std::pair<std::string, std::string>> picked;
    model::EventChoice choice;
    for (const auto& [seed, count] : runs) {
        Recording recording;
        auto options = model::windowRun([&recording](const std::string& separator) {
            return std::make_unique<Recorder>(separator, recording);
        });
        options.choice.repeatPicks = false;
        choice = options.choice;
        const model::RandomRun run = model::runRandom(seed, count, options);
        touched.insert(run.touched.begin(), run.touched.end());
        picked.insert(run.picked.begin(), run.picked.end());
        if (run.divergence) {
            std::fprintf(stderr, "%s", run.report().c_str());
            return 1;
        }
        out += (out.size() > 1 ? "," : "") + std::string("{\"seed\":") + std::to_string(seed) +
            ",\"separator\":" + jsonQuoted(run.separator) + ",\"start\":" + recording.start +
            ",\"steps\":[";
        for (std::size_t i = 0; i < recording.steps.size(); ++i)
            out += (i ? "," : "") + recording.steps[i];
        out += "],\"restores\":[";
        for (std::size_t i = 0; i < recording.restores.size(); ++i)
            out += (i ? "," : "") + recording.restores[i];
        out += "]}";
    }
    // The fixed runs must reach every list and every click: a control the
    // page never had an event on proves nothing about it.
    if (const std::string missed = model::unreached(touched, picked, choice, false);
        argc != 3 && !missed.empty()) {
        std::fprintf(stderr, "the runs never reached:\n%s", missed.c_str());
        return 1;
    }
    std::printf("%s]\n", out.c_str());
    return 0;
}
