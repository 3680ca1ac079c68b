#include "frontends/web/main_window.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <emscripten/emscripten.h>

#include "form/contrast.h"
#include "frontends/web/decimal_separator.h"
#include "frontends/web/error_box.h"
#include "frontends/web/form_markup.h"

using val = tovalin::JsValue;

namespace tovalin {
namespace {

// "rgb(59, 59, 59)", "rgb(59 59 59)" or "rgba(...)", as getComputedStyle
// gives a colour: its first three numbers.
Rgb parseCssColour(std::string_view text)
{
    std::uint8_t channels[3]{};
    std::size_t at = text.find('(');
    for (std::uint8_t& channel : channels) {
        at = text.find_first_of("0123456789", at);
        if (at == std::string_view::npos)
            break;
        int value = 0;
        const char* end = std::from_chars(text.data() + at, text.data() + text.size(), value).ptr;
        channel = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
        at = static_cast<std::size_t>(end - text.data());
    }
    return {channels[0], channels[1], channels[2]};
}

}  // namespace

// (JavaScript, which clang-format would take apart as C++.)
// clang-format off
// The elements of these ids, in one call, null for an id the page lacks:
// found one by one, each cost two crossings and a text's.
EM_JS(int, js_elements_by_id, (const char* ids), {
    return jsKeep(UTF8ToString(ids).split(" ").map(function (id) {
        return document.getElementById(id);
    }));
});

// Puts the parts list's text into the page's fragment, in place of the
// history entry it has, or takes the fragment away for an empty one. Written
// only where it differs: a page that opens with its own address keeps it.
EM_JS(void, showInAddress, (const char* text), {
    try {
        var parts = UTF8ToString(text);
        var at = location.href.indexOf("#");
        var now = at < 0 ? null : location.href.slice(at + 1);
        if (parts ? now === parts : now === null) return;
        history.replaceState(history.state, "",
                             parts ? "#" + parts : location.pathname + location.search);
    } catch (e) {
    }
});
// clang-format on

namespace {

val elementsById(const std::vector<const ControlSpec*>& controls)
{
    std::string ids;
    for (const ControlSpec* control : controls)
        ids.append(control->name).push_back(' ');
    ids.pop_back();
    return val::adopt(js_elements_by_id(ids.c_str()));
}

}  // namespace

NumberFormat browserNumberFormat()
{
    // Not from Intl, whose first number format would load the locale's data
    // on the page's main thread; and without a language, toLocaleString()
    // would follow the browser's own build rather than the user's languages.
    const val navigator = val::global("navigator");
    val tags = navigator["languages"];
    const val length = tags.isUndefined() || tags.isNull() ? val::undefined() : tags["length"];
    int count = length.isNumber() ? length.as<int>() : 0;
    if (count == 0) {
        tags = val::array();
        tags.call<void>("push", navigator["language"]);
        count = 1;
    }
    for (int i = 0; i < count; ++i) {
        const val tag = tags[i];
        if (!tag.isString())
            continue;
        if (const auto separator = decimalSeparatorOf(tag.as<std::string>()))
            return NumberFormat{std::string(*separator)};
    }
    return NumberFormat{};
}

WebMainWindow::WebMainWindow(PowerTally& tally, val listener)
    : document_(val::undefined())
    , form_(val::undefined())
    , darkScheme_(val::undefined())
    , listener_(std::move(listener))
    , tally_(tally)
{
}

void WebMainWindow::findForm()
{
    document_ = val::global("document");
    form_ = document_.call<val>("getElementById", val("Form1"));
    darkScheme_ =
        val::global("window").call<val>("matchMedia", val("(prefers-color-scheme: dark)"));
    if (form_.isNull())
        throw std::runtime_error("the page has no element Form1");
    // A page from another build holds another form: the handlers would run
    // on controls they do not know.
    const std::string_view tag = builtFormTag();
    const val pageTag = form_.call<val>("getAttribute", val("data-form"));
    if (!pageTag.isString() || pageTag.as<std::string>() != tag) {
        throw std::runtime_error(
            "This page and the calculator's module are from different builds (the page's form " +
            (pageTag.isString() ? pageTag.as<std::string>() : std::string("has no tag")) +
            ", the module's " + std::string(tag) + ").");
    }
}

bool WebMainWindow::prepared() const { return logic_ != nullptr; }

void WebMainWindow::prepareSome(const val& recorded)
{
    // Much of each piece is the browser compiling the module's code as it is
    // first called, which a phone's processor takes ten times as long for:
    // the pieces are small, so that the loader can stop after any of them.
    switch (preparing_) {
    case Preparing::Form:
        findForm();
        preparing_ = Preparing::Order;
        break;
    case Preparing::Order:
        order_ = documentOrder();
        elements_ = elementsById(order_);
        preparing_ = Preparing::Controls;
        break;
    case Preparing::Controls:
        takeOverControls(recorded, children_.size() + 1);
        if (children_.size() == order_.size())
            preparing_ = Preparing::Format;
        break;
    case Preparing::Format:
        format_ = browserNumberFormat();
        preparing_ = Preparing::Logic;
        break;
    case Preparing::Logic:
        logic_ = std::make_unique<TForm1>(*this, *this, tally_, format_);
        bindHandlers();
        // The page's markup holds the light scheme's colours already.
        if (darkScheme_["matches"].as<bool>())
            applyTextColours();
        break;
    }
}

void WebMainWindow::finishStart(const val& recorded)
{
    listen("addEventListener");
    listening_ = true;
    replay(recorded);
    if (ended_)
        return;
    // A bare address on a form nobody touched stays as it is, without
    // reading the form back.
    const bool linked = handlerRuns_ == 0 && restorePartsList();
    if (linked || handlerRuns_ > 0)
        writePartsListToAddress();
    markReady();
}

WebMainWindow::~WebMainWindow()
{
    if (listening_ && !ended_)
        listen("removeEventListener");
}

void WebMainWindow::markReady()
{
    // Tests wait for this; nothing else reads it.
    document_["documentElement"].call<void>("setAttribute", val("data-tovalin"), val("ready"));
}

void WebMainWindow::listen(const char* method)
{
    form_.call<void>(method, val("change"), listener_);
    form_.call<void>(method, val("click"), listener_);
    form_.call<void>(method, val("focusin"), listener_);
    val::global("window").call<void>(method, val("hashchange"), listener_);
    darkScheme_.call<void>(method, val("change"), listener_);
}

void WebMainWindow::takeOverControls(const val& recorded, std::size_t end)
{
    // The lists that the user has picked in already keep the pick; on every
    // other list the browser may have selected the first item.
    // A few at most: searched in turn, which needs no tree of their own.
    std::vector<std::string> picked;
    const int count = recorded["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        const val event = recorded[i];
        if (event["type"].as<std::string>() == "change")
            picked.push_back(event["target"]["id"].as<std::string>());
    }

    const auto element = [this](const std::string& id) {
        val el = document_.call<val>("getElementById", val(id));
        if (el.isNull())
            throw std::runtime_error("the page has no element " + id);
        return el;
    };
    while (children_.size() < end) {
        const ControlSpec& control = *order_[children_.size()];
        const std::string name(control.name);
        val el = elements_[static_cast<int>(children_.size())];
        if (el.isNull())
            throw std::runtime_error("the page has no element " + name);
        switch (control.kind) {
        case ControlKind::Label:
            add(control, std::make_unique<WebLabel>(el));
            break;
        case ControlKind::DropDownList: {
            // The form description holds a list's items in filed order, as
            // the markup shows them: the build files nothing again here.
            auto adapter = std::make_unique<WebList>(
                el, control.name, control.sorted,
                std::vector<std::string>(control.items.begin(), control.items.end()));
            if (std::find(picked.begin(), picked.end(), name) == picked.end())
                adapter->selectIndex(control.selectedIndex);
            add(control, std::move(adapter));
            break;
        }
        case ControlKind::ReadOnlyBox: {
            val announcer = control.colour != TextColour::WindowText ? element(name + "_live")
                                                                     : val::undefined();
            add(control, std::make_unique<WebTextBox>(el, announcer));
            break;
        }
        case ControlKind::Memo:
            add(control, std::make_unique<WebTextBox>(el));
            break;
        case ControlKind::CheckBox:
            add(control, std::make_unique<WebCheckBox>(el));
            break;
        case ControlKind::PushButton:
            add(control);
            break;
        }
        byName_[control.name] = children_.size();
        children_.push_back({&control, el});
    }
}

void WebMainWindow::replay(const val& recorded)
{
    // In the order done, each against the page as the user left it: a list's
    // handler reads the item it shows now, a box's handler whether it is
    // ticked now, which is what they would read had the module been ready.
    const int count = recorded["length"].as<int>();
    for (int i = 0; i < count && !ended_; ++i)
        dispatch(recorded[i]);
}

void WebMainWindow::bindHandlers()
{
    ControlIndex::bindHandlers();
    for (Child& child : children_)
        child.handler = handlerOf(child.form->name);
}

void WebMainWindow::handle(const val& event)
{
    if (ended_)
        return;
    const val source = event["currentTarget"];
    if (source.strictlyEquals(form_) && event["type"].as<std::string>() == "focusin")
        revealFocus(event["target"]);
    else if (source.strictlyEquals(form_))
        dispatch(event);
    else if (source.strictlyEquals(darkScheme_))
        applyTextColours();
    else if (event["type"].as<std::string>() == "hashchange")
        followAddress();
}

void WebMainWindow::revealFocus(const val& control)
{
    // The touch layout keeps the total and the buttons in a bar over the
    // bottom of the screen. Tab scrolls a control into view as the browser
    // judges it, and WebKit judges without the bar: a control under it counts
    // as shown. Asked again, with the control's scroll margin (as high as the
    // bar), it comes clear; one that is clear already does not move.
    val options = val::object();
    options.set("block", "nearest");
    control.call<void>("scrollIntoView", options);
}

void WebMainWindow::dispatch(const val& event)
{
    const val id = event["target"]["id"];
    if (!id.isString())
        return;
    const auto it = byName_.find(id.as<std::string>());
    if (it == byName_.end())
        return;
    const Child& child = children_[it->second];
    if (!child.handler)
        return;
    // The user's event of each kind and nothing else: a <select> fires
    // `click` too when it is opened, a check box `change` after its `click`.
    const std::string type = event["type"].as<std::string>();
    const bool userEvent =
        child.form->kind == ControlKind::DropDownList ? type == "change" : type == "click";
    if (!userEvent)
        return;
    if (child.form->kind == ControlKind::Label && !event["preventDefault"].isUndefined()) {
        // The handler opens the page; the link itself must not open a second tab.
        event.call<void>("preventDefault");
    }
    runHandler(child);
    if (closeRequested_)
        end();
    else
        writePartsListToAddress();
}

void WebMainWindow::runHandler(const Child& child)
{
    // Counted on the page so that a test can see that one pick ran one
    // handler; nothing reads it back.
    ++handlerRuns_;
    document_["documentElement"].call<void>("setAttribute", val("data-handler-runs"),
                                            val(handlerRuns_));
    const auto* const handler = child.handler;
    const std::string_view name = child.form->name;
    runGuarded([this, handler, name] {
        logic_->run(*handler);
        watch_.handled(name, *this);
    });
}

bool WebMainWindow::restorePartsList()
{
    val hash = val::global("location")["hash"];
    if (!hash.isString() || hash["length"].as<int>() == 0)
        return false;
    // No more of a long link than is read is copied into the module's memory:
    // a code unit is at least a byte, and one more shows where the limit cuts.
    hash = hash.call<val>("slice", 0, static_cast<int>(kPartsListTextLimit) + 2);
    // The events are valid on a fresh form, which this still is; each is
    // looked at again all the same, as the page's own controls have it.
    for (const FormEvent& event : partsListEvents(hash.as<std::string>()))
        play(event);
    return true;
}

void WebMainWindow::followAddress()
{
    // Read in place rather than by loading the page again: an address the
    // browser will not load (Chromium blanks the tab past its 2 MiB cap)
    // would take the form with it. What the reader cannot use is dropped as
    // at start, and the address then shows what the form holds.
    startAfresh();
    restorePartsList();
    writePartsListToAddress();
}

void WebMainWindow::startAfresh()
{
    // Every control as the page's markup has it, and the tally with nothing
    // counted: the form's logic keeps no state of its own.
    for (const Child& child : children_) {
        const ControlSpec& control = *child.form;
        switch (control.kind) {
        case ControlKind::DropDownList: {
            WebList& box = list(control.name);
            box.clear();
            for (std::string_view item : control.items)
                box.addItem(item);
            box.selectIndex(control.selectedIndex);
            box.setEnabled(control.enabled);
            break;
        }
        case ControlKind::ReadOnlyBox:
        case ControlKind::Memo:
            textBox(control.name).setText("");
            break;
        case ControlKind::CheckBox:
            val(child.element).set("checked", control.ticked);
            break;
        case ControlKind::Label:
            label(control.name).setEnabled(control.enabled);
            break;
        case ControlKind::PushButton:
            break;
        }
    }
    tally_ = PowerTally{};
    watch_ = PartsListWatch{};
}

void WebMainWindow::play(const FormEvent& event)
{
    const auto it = byName_.find(event.control);
    if (it == byName_.end() || children_[it->second].handler == nullptr)
        return;
    const Child& child = children_[it->second];
    const bool pick = child.form->kind == ControlKind::DropDownList;
    if (pick == event.item.empty() || child.element["disabled"].as<bool>())
        return;
    switch (child.form->kind) {
    case ControlKind::DropDownList: {
        WebList& box = list(event.control);
        const int index = box.find(event.item);
        if (index < 0)
            return;
        box.selectIndex(index);
        break;
    }
    case ControlKind::CheckBox:
        // As a click does, the tick changes before the handler runs.
        val(child.element).set("checked", !child.element["checked"].as<bool>());
        break;
    case ControlKind::PushButton:
        break;
    default:
        return;
    }
    runHandler(child);
}

// Out of line: its catch is one of the few the build keeps (CMakeLists.txt).
[[gnu::noinline]] void WebMainWindow::writePartsListToAddress()
{
    // The address is a courtesy: a page whose parts list cannot be read, or whose
    // browser refuses the write (a page opened from a file may), keeps its
    // address and works on.
    std::string text;
    try {
        text = partsListText(watch_.partsList(*this));
    } catch (const std::exception&) {
        return;
    }
    showInAddress(text.c_str());
}

void WebMainWindow::closeMainWindow()
{
    // Not from inside the handler that asks: the form goes once it has run.
    closeRequested_ = true;
}

void WebMainWindow::end()
{
    listen("removeEventListener");
    ended_ = true;
    val screen = form_["parentElement"];
    form_.call<void>("remove");
    if (!screen.isNull())
        screen.call<void>("remove");  // and the room the form took
    val window = val::global("window");
    val html = document_["documentElement"];
    html.call<void>("setAttribute", val("data-tovalin"), val("ended"));
    // Only a window that a script opened, or an installed app's own window,
    // may be closed by the page; anywhere else the browser refuses quietly.
    window.call<void>("close");
    if (window["closed"].as<bool>())
        return;
    val ended = document_.call<val>("getElementById", val("Ended"));
    if (ended.isNull())
        return;
    ended.set("hidden", false);
    val restart = document_.call<val>("getElementById", val("Restart"));
    if (!restart.isNull())
        restart.call<void>("focus");
}

void WebMainWindow::openUrl(std::string_view url)
{
    // A new tab that cannot reach back into this page. Whether the browser
    // opened it is not our business: the result is deliberately ignored.
    val::global("window").call<val>("open", std::string(url), val("_blank"), val("noopener"));
}

void WebMainWindow::applyTextColours()
{
    // The total's red and the memo's blue as designed on a light scheme; on a
    // dark one, the same hue at a lightness that reads on the box's colour.
    const bool dark = darkScheme_["matches"].as<bool>();
    const val window = val::global("window");
    for (const Child& child : children_) {
        const TextColour colour = child.form->colour;
        if (colour == TextColour::WindowText)
            continue;
        const Rgb designed = designedColour(colour);
        Rgb shown = designed;
        if (dark) {
            child.element["style"].set("color", val(""));
            const val computed = window.call<val>("getComputedStyle", child.element);
            shown = readableColour(designed,
                                   parseCssColour(computed["backgroundColor"].as<std::string>()));
        }
        child.element["style"].set("color", cssColour(shown));
    }
}

}  // namespace tovalin
