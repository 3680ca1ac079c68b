// The parts-list reader and writer against any bytes at all, as libFuzzer's
// target (LLVMFuzzerTestOneInput). For every input:
//   - reading it ends without a throw, a crash or a read outside the input;
//   - every event it gives is one the form shows: a pick of an item of an
//     enabled list, a click on a check box or on 计算总功率;
//   - the form those events make, written as text and read again on a fresh
//     form, is the same form, and reading that text once more changes nothing.
// Any break aborts with a line saying which. The same function runs under
// libFuzzer in the clang build and over the seed corpus (corpus_run.cpp) in
// every other Linux tree, the sanitized one included.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form/headless_form.h"
#include "form/parts_list.h"
#include "model/shown.h"

namespace tovalin {
namespace {

void require(bool holds, const char* what, std::string_view text)
{
    if (holds)
        return;
    std::fprintf(stderr, "parts list fuzz: %s\n  from %zu bytes: %.*s\n", what, text.size(),
                 static_cast<int>(std::min<std::size_t>(text.size(), 400)), text.data());
    std::abort();
}

// The reader's events for `text`, read from a copy in heap memory of exactly
// its size: a read one byte past the end lands on memory AddressSanitizer
// guards, where a std::string would offer its terminating NUL.
std::vector<FormEvent> readExactly(std::string_view text)
{
    const auto copy = std::make_unique<char[]>(text.size());
    if (!text.empty())
        std::memcpy(copy.get(), text.data(), text.size());
    return partsListEvents(std::string_view(copy.get(), text.size()));
}

bool contains(const std::vector<std::string>& items, const std::string& item)
{
    for (const std::string& each : items) {
        if (each == item)
            return true;
    }
    return false;
}

// Plays the events on the form, each only once the form shows what it chooses.
void playShown(HeadlessForm& form, const std::vector<FormEvent>& events, std::string_view text)
{
    model::HeadlessShown shown(form);
    for (const FormEvent& event : events) {
        if (!event.item.empty()) {
            const model::ListShown list = shown.list(event.control);
            require(list.enabled, "a pick in a disabled list", text);
            require(contains(list.items, event.item), "a pick of an item the list lacks", text);
        } else if (event.control != "Button1") {
            require(shown.check(event.control).enabled, "a click on a disabled box", text);
        }
        form.play(event);
    }
}

void check(std::string_view text)
{
    const std::vector<FormEvent> events = readExactly(text);
    require(readExactly(text) == events, "two readings of one text differ", text);
    if (events.empty())
        return;  // a fresh form, as most random bytes give: nothing more to hold
    PowerTally tally;
    HeadlessForm form{tally};
    playShown(form, events, text);

    const std::string written = partsListText(form.partsList());
    PowerTally againTally;
    HeadlessForm again{againTally};
    playShown(again, readExactly(written), written);
    require(again.partsList() == form.partsList(),
            "the written text reads back as another parts list", text);
    model::HeadlessShown formShown(form);
    model::HeadlessShown againShown(again);
    require(model::firstDifference(formShown, againShown).empty(),
            "the written text reads back as another form", text);
    require(partsListText(again.partsList()) == written, "reading is not idempotent", text);
}

}  // namespace
}  // namespace tovalin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A null pointer for no bytes is what libFuzzer may pass.
    tovalin::check(size == 0 ? std::string_view()
                             : std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
