#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/plain_controls.h"
#include "form/control_registry.h"
#include "form/form.h"
#include "form/parts_list.h"

namespace tovalin {

// The whole main window on plain objects: every control of the form
// description in its initial state, the real TForm1 wired to them, and the
// user's actions as calls. Used by every core test and by the random tests.
class HeadlessForm final
    : public ControlRegistry<PlainList, PlainTextBox, PlainCheckBox, PlainLabel>,
      public Desktop {
public:
    explicit HeadlessForm(PowerTally& tally, NumberFormat format = {});
    ~HeadlessForm() override;

    // The user picks item `index` of a list, as with the mouse or keyboard.
    // Throws std::logic_error for a disabled list or an index out of range:
    // no user can do that, so a test that tries has a bug.
    void pick(std::string_view listName, int index);
    // The same, by the item's text.
    void pick(std::string_view listName, std::string_view itemText);
    // The user clicks a check box (which toggles it first), a button or the credit label.
    void click(std::string_view controlName);
    // A pick or a click, as a parts list's text gives them (partsListEvents()).
    void play(const FormEvent& event);
    // The parts list the form holds.
    PartsList partsList() { return watch_.partsList(*this); }

    void closeMainWindow() override { closed = true; }
    void openUrl(std::string_view url) override { openedUrls.emplace_back(url); }

    bool closed = false;
    std::vector<std::string> openedUrls;

private:
    void dispatch(std::string_view control, ControlEvent event);

    std::unique_ptr<TForm1> form_;
    PartsListWatch watch_;
};

}  // namespace tovalin
