#pragma once

// The controls of one window by name, as the headless form and every front
// end keep them: each control of the form description filed with the
// adapter that the form's logic reaches it through, in the map of its kind,
// and the handler its user event runs. A front end makes and binds each kind
// of control its toolkit's way; what a control is, where it is filed and
// which handler it has is decided here, once.

#include <map>
#include <memory>
#include <string_view>

#include "controls/controls.h"
#include "form/form.h"
#include "form/inventory.h"

namespace tovalin {

// What the registry knows of each control, whatever its kind.
class ControlIndex {
public:
    // The control of that name as the form describes it, or null where
    // nothing is filed under the name.
    const ControlSpec* filedControl(std::string_view name) const;
    // The handler that the control's user event runs, or null where it has
    // none or the handlers are not bound yet.
    const FormHandler* handlerOf(std::string_view name) const;
    // Binds every handler of formHandlers() to its control. Throws
    // std::logic_error for a handler whose control is not filed or cannot
    // raise its event: a front end finds a wrong table at start-up.
    void bindHandlers();

protected:
    ControlIndex() = default;
    ~ControlIndex() = default;
    // Files `control`; throws std::logic_error where its kind is not
    // `kindFits` or its name is taken.
    void file(const ControlSpec& control, bool kindFits);
    // Asking for a name the form does not have, or with the wrong kind, is
    // a programming error.
    [[noreturn]] static void noSuchControl(std::string_view name);

private:
    struct Entry {
        const ControlSpec* control;
        const FormHandler* handler = nullptr;
    };
    std::map<std::string_view, Entry, std::less<>> entries_;
};

// The controls by kind, each kind's adapters of type List, Box, Check and
// Caption (a front end whose logic needs more than the core's interfaces
// names its own adapter type). Finds them for the form's logic as its
// ControlSet.
template <typename List = DropDownList, typename Box = TextBox, typename Check = CheckBox,
          typename Caption = Label>
class ControlRegistry : public ControlSet, public ControlIndex {
public:
    List& list(std::string_view name) override { return lookup(lists_, name); }
    Box& textBox(std::string_view name) override { return lookup(boxes_, name); }
    Check& checkBox(std::string_view name) override { return lookup(checks_, name); }
    Caption& label(std::string_view name) override { return lookup(labels_, name); }

    // Files a control with its adapter, in the map of its kind; throws
    // std::logic_error for an adapter of another kind than the control's.
    List& add(const ControlSpec& control, std::unique_ptr<List> adapter)
    {
        return put(lists_, control, control.kind == ControlKind::DropDownList, std::move(adapter));
    }
    Box& add(const ControlSpec& control, std::unique_ptr<Box> adapter)
    {
        const bool fits =
            control.kind == ControlKind::ReadOnlyBox || control.kind == ControlKind::Memo;
        return put(boxes_, control, fits, std::move(adapter));
    }
    Check& add(const ControlSpec& control, std::unique_ptr<Check> adapter)
    {
        return put(checks_, control, control.kind == ControlKind::CheckBox, std::move(adapter));
    }
    Caption& add(const ControlSpec& control, std::unique_ptr<Caption> adapter)
    {
        return put(labels_, control, control.kind == ControlKind::Label, std::move(adapter));
    }
    // A push button: the form's logic never reaches it, only its handler.
    void add(const ControlSpec& control) { file(control, control.kind == ControlKind::PushButton); }

private:
    template <typename T> using Map = std::map<std::string_view, std::unique_ptr<T>, std::less<>>;

    template <typename T> static T& lookup(const Map<T>& map, std::string_view name)
    {
        const auto it = map.find(name);
        if (it == map.end())
            noSuchControl(name);
        return *it->second;
    }

    template <typename T>
    T& put(Map<T>& map, const ControlSpec& control, bool kindFits, std::unique_ptr<T> adapter)
    {
        file(control, kindFits);
        T& filed = *adapter;
        map.emplace(control.name, std::move(adapter));
        return filed;
    }

    Map<List> lists_;
    Map<Box> boxes_;
    Map<Check> checks_;
    Map<Caption> labels_;
};

}  // namespace tovalin
