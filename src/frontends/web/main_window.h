#pragma once

// The web face of TForm1 (see form/form.h for the path of a user action).
// The page arrives with the form already in it (form_markup.h): one form
// element per control of the form description, in tab order, so that the
// document order is the Tab order. WebMainWindow takes those elements over
// by id, wraps each in the matching control adapter and files it in the
// window's control registry. Two listeners on the form, `change` and
// `click`, take every event to one place, dispatch(), which takes the
// handler the registry bound to the target from formHandlers() and runs
// the handler if the event is the control's user event: `change` for a
// <select> (setting selectedIndex from code fires none), `click` for check
// boxes, buttons and the credit link. What the user did before the module
// was ready, the loader recorded; it goes through dispatch() too, in order.
// Every handler runs inside runGuarded(), so an exception shows the error
// dialog and the page carries on.
//
// The page's address carries the parts list (form/parts_list.h): after every
// user event the form's parts list is written into its fragment with
// history.replaceState, and a page opened with one replays its events, as
// the user's own, once the recorded ones have run. A user who did anything
// before the module was ready has started a parts list of their own on the
// form as the page showed it: the link's is then not played over it, and
// the address takes the user's. A fragment changed on an open page
// (`hashchange`, a link pasted over it) is read in place: the form starts
// afresh and plays the new parts list, without loading the page again.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/controls.h"
#include "form/control_registry.h"
#include "form/form.h"
#include "form/inventory.h"
#include "form/parts_list.h"
#include "frontends/web/js_value.h"
#include "frontends/web/web_controls.h"

namespace tovalin {

class WebMainWindow final : public ControlRegistry<WebList>, public Desktop {
public:
    // The start is in pieces, each short enough for a phone to take a tap
    // between two of them: prepareSome() until prepared(), then
    // finishStart().
    WebMainWindow(PowerTally& tally, JsValue listener);
    bool prepared() const;
    // The next piece: the form found in the page's element `Form1`, the
    // controls taken over one by one, the decimal separator, the form's
    // logic and its handlers. Throws when the page holds another build's
    // form or lacks a control. `recorded` is what the user has done so far
    // ({type, target}): a list picked in keeps the pick.
    void prepareSome(const JsValue& recorded);
    // Hands every event it listens to (the form's `change`, `click` and
    // `focusin`, a change of colour scheme, a new fragment) to
    // `listener`, a JavaScript function that comes back to handle(), and
    // then runs `recorded`, the user's events from before, as if they
    // happened now.
    void finishStart(const JsValue& recorded);
    // Stops listening, if it started; the form's elements stay on the page.
    ~WebMainWindow() override;
    WebMainWindow(const WebMainWindow&) = delete;
    WebMainWindow& operator=(const WebMainWindow&) = delete;

    // One event from the listener.
    void handle(const JsValue& event);
    // After the close button: the form has been taken down and nothing of
    // it may run again.
    bool ended() const { return ended_; }

    // The total and memo colours follow the colour scheme.
    void applyTextColours();

    void closeMainWindow() override;
    void openUrl(std::string_view url) override;

private:
    struct Child {
        const ControlSpec* form;  // its entry in the form description
        JsValue element;
        const FormHandler* handler = nullptr;
    };

    // Up to the end'th control in document order.
    void takeOverControls(const JsValue& recorded, std::size_t end);
    void findForm();
    void replay(const JsValue& recorded);
    // Once the form is taken over and what the user did meanwhile is played.
    void markReady();
    void bindHandlers();
    void listen(const char* method);
    void dispatch(const JsValue& event);
    void runHandler(const Child& child);
    // Plays the parts list in the page's address; false where it has none.
    bool restorePartsList();
    // After a change of the page's fragment: the new parts list on a fresh form.
    void followAddress();
    // Every control and the tally as at start.
    void startAfresh();
    void play(const FormEvent& event);
    void writePartsListToAddress();
    static void revealFocus(const JsValue& control);
    void end();

    JsValue document_;
    JsValue form_;  // the element Form1
    JsValue darkScheme_;  // matchMedia("(prefers-color-scheme: dark)")
    JsValue listener_;
    std::vector<const ControlSpec*> order_;  // the form's controls in document order
    JsValue elements_;  // their elements, in the same order
    std::vector<Child> children_;  // those taken over, in document order
    std::map<std::string_view, std::size_t, std::less<>> byName_;  // the form description's names
    int handlerRuns_ = 0;
    bool closeRequested_ = false;
    PartsListWatch watch_;
    bool listening_ = false;
    bool ended_ = false;

    enum class Preparing { Form, Order, Controls, Format, Logic };
    Preparing preparing_ = Preparing::Form;
    PowerTally& tally_;
    NumberFormat format_;
    std::unique_ptr<TForm1> logic_;
};

// The decimal separator of the browser's first language that the locale data
// knows (navigator.languages), as the desktop takes the system's regional
// settings.
NumberFormat browserNumberFormat();

}  // namespace tovalin
