#pragma once

// What a user sees of each control, read the same way from the headless form
// and from a real window of any front end, and the first control where two of
// them part. A front end's differential test supplies only a WindowUnderTest:
// how a user's pick or click reaches its real window, and how its controls
// read back.

#include <string>
#include <vector>

#include "form/headless_form.h"

namespace tovalin::model {

struct ListShown {
    std::vector<std::string> items;
    int picked = -1;  // -1: the list shows no item
    bool enabled = true;
};

struct BoxShown {
    std::string text;
    bool enabled = true;
};

struct CheckShown {
    bool ticked = false;
    bool enabled = true;
};

// The controls of one form, asked for by name (the form description's).
class ShownControls {
public:
    virtual ~ShownControls() = default;
    virtual ListShown list(const std::string& name) = 0;
    virtual BoxShown box(const std::string& name) = 0;  // read-only boxes and the memo
    virtual CheckShown check(const std::string& name) = 0;
    virtual bool captionEnabled(const std::string& label) = 0;  // false: drawn greyed
};

// The headless form's controls: what every window must show.
class HeadlessShown final : public ShownControls {
public:
    explicit HeadlessShown(HeadlessForm& form)
        : form_(form)
    {
    }
    ListShown list(const std::string& name) override;
    BoxShown box(const std::string& name) override;
    CheckShown check(const std::string& name) override;
    bool captionEnabled(const std::string& label) override;

private:
    HeadlessForm& form_;
};

// A real window, driven as its user drives it. An event the window cannot
// take (its list is disabled, the item is missing) throws, and the run
// reports it as a divergence.
class WindowUnderTest : public ShownControls {
public:
    virtual void pick(const std::string& list, int index) = 0;
    virtual void click(const std::string& control) = 0;
};

// The first control, in the form description's order, whose state differs,
// as one line naming the control and what differs; empty when every control
// agrees. Push buttons have no state to compare.
std::string firstDifference(ShownControls& expected, ShownControls& window);

}  // namespace tovalin::model
