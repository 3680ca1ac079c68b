#pragma once

// A parts list as text, for a page's address: the choices a user made on the form
// (a picker row's brand, model and count, an accessory's tick and count, the
// keyboard and mouse, whether the total was shown), written with names so
// that a link stays readable and survives a catalogue that grows:
//
//   v=1&cpu=Intel%20Core%202%20Quad/Core%202%20Quad%20Q9650/2&cdrom=1&km=0&total=1
//
// "v=1" comes first and marks the version. Each other key is a row's role:
// a picker row's value is brand[/model[/count]], an accessory's its count;
// a row whose model a later brand pick took from its list still counts that
// model, and writes brand//heldBrand/heldModel[/count];
// "km=0" unticks the keyboard and mouse, which start ticked, and "total=1"
// shows the total. Every name is percent-encoded (all but ASCII
// letters, digits and -._~), so a "/" in a name cannot end a field.
//
// Read back, the text becomes the events a user would make on a fresh form
// to reach that parts list, in the form's order; the form runs them through its
// one handler table like any other event. Text from outside (a pasted link)
// is untrusted: whatever is not a valid choice on a fresh form is dropped,
// the rest is kept, and nothing throws.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin {

class ControlSet;

// One user event: a pick of `item` in the list `control`, or, where `item` is
// empty, a click on `control` (a check box is toggled by it).
struct FormEvent {
    std::string control;
    std::string item;

    bool operator==(const FormEvent&) const = default;
};

struct PickerChoice {
    std::string brand;  // "": the row was never picked in
    std::string model;  // "": none shown
    // With no model shown: the brand and model whose wattage the row still
    // counts, picked before the brand shown; "" for none.
    std::string heldBrand;
    std::string heldModel;
    int count = 1;  // of the model shown or held; 1 on the motherboard row

    bool operator==(const PickerChoice&) const = default;
};

struct AccessoryChoice {
    bool ticked = false;
    int count = 1;

    bool operator==(const AccessoryChoice&) const = default;
};

// What the form shows as chosen. The rows are in pickerRowSpecs() and
// accessoryRowSpecs() order.
struct PartsList {
    std::array<PickerChoice, 5> pickers;
    std::array<AccessoryChoice, 11> accessories;
    bool keyboardMouse = true;  // ticked, as at start
    bool totalShown = false;

    bool operator==(const PartsList&) const = default;
};

// What a form's parts list needs beyond what its controls read back: the model
// each picker row counts after a brand pick emptied its model list, and
// whether 计算总功率 has run (a text box is written, never read, by the
// form). Told of every handler that runs, after it ran.
class PartsListWatch {
public:
    void handled(std::string_view control, ControlSet& controls);
    // The parts list the form holds.
    PartsList partsList(ControlSet& controls) const;

private:
    std::array<std::pair<std::string, std::string>, 5> priced_;  // brand and model
    bool totalShown_ = false;
};

// The parts list as text; "" for that of a form nobody has touched, whose
// page keeps its bare address.
std::string partsListText(const PartsList& parts);

// How much of a text is read: a parts list's text is a few hundred bytes, and a
// page need not copy megabytes of a link into its module's memory to find
// that. What lies beyond, and the part the limit cuts through, is dropped.
inline constexpr std::size_t kPartsListTextLimit = std::size_t{16} * 1024;

// The events that make the parts list of `text` on a fresh form, in the form's
// order (a row's brand, model, count; a tick before its count; the total
// last). A leading '#' is allowed. Text of another version, or with no
// version mark, gives none; a key repeated counts the first time only; an
// unknown key, a name not on offer (an unknown brand, a model of another
// brand), a count out of range, a broken percent-escape drop that part and
// what depends on it (a model with a bad brand), and nothing else.
std::vector<FormEvent> partsListEvents(std::string_view text);

}  // namespace tovalin
