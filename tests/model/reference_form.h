#pragma once

// A second opinion on what the user sees. It is written from the window's
// behaviour (the state of every control after each kind of event), not from
// the production rows: it shares only the catalogue data with them. The random
// event tests run the same events here and on the headless form and expect
// the two to agree on every box, list, tick and tally field.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin::model {

struct RefList {
    std::vector<std::string> items;
    int selected = -1;
    bool enabled = true;

    std::string text() const { return selected < 0 ? std::string() : items[selected]; }
};

struct RefLabel {
    std::string caption;
    bool enabled = true;
};

// The power tally as the reference keeps it, keyed by row role ("cpu", "km").
struct RefTally {
    std::map<std::string, double, std::less<>> watts;
    std::map<std::string, int, std::less<>> counts;  // rows with a count only
    double total = 0;
};

class ReferenceForm {
public:
    explicit ReferenceForm(std::string decimalSeparator = ".");

    // Whether a user could raise this event now: a list must be enabled and
    // have that item; a click must land on a check box, a button or the credit.
    bool canPick(std::string_view list, int index) const;
    static bool isClickable(std::string_view control);

    void pick(std::string_view list, int index);
    void click(std::string_view control);

    std::map<std::string, RefList, std::less<>> lists;
    std::map<std::string, std::string, std::less<>> boxes;  // read-only boxes and the memo
    std::map<std::string, bool, std::less<>> checks;
    std::map<std::string, RefLabel, std::less<>> labels;
    RefTally tally;
    bool closed = false;
    std::vector<std::string> openedUrls;

private:
    std::string wattText(double watts) const;

    std::string separator_;
};

// The order of a sorted list, written out plainly for the reference: char by
// char, Latin letters folded, blank/punctuation < digit < letter < Chinese,
// Chinese by GB 2312 code (asked of iconv, not of a table).
bool referenceLess(std::string_view a, std::string_view b);

// Whether the list is a picker row's first, the one that offers its brands.
bool isBrandList(std::string_view list);

// The check boxes, buttons and the credit label: every control a click reaches.
const std::vector<std::string>& clickableControls();

}  // namespace tovalin::model
