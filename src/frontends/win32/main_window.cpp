#include "frontends/win32/main_window.h"

#include <algorithm>
#include <stdexcept>

#include <commctrl.h>
#include <shellapi.h>

#include "form/contrast.h"
#include "form/inventory.h"
#include "form/window_placement.h"
#include "frontends/win32/build_steps.h"
#include "frontends/win32/carried.h"
#include "frontends/win32/dpi.h"
#include "frontends/win32/error_box.h"
#include "frontends/win32/measure.h"
#include "frontends/win32/text.h"
#include "frontends/win32/win32_controls.h"

namespace tovalin {
namespace {

constexpr wchar_t kClassName[] = L"TForm1";
// Control ids start well above IDOK and IDCANCEL, which IsDialogMessageW
// sends for Enter and Escape: those must never look like a control's event.
constexpr int kFirstId = 100;

}  // namespace

COLORREF boxTextColour(TextColour colour, bool highContrast, COLORREF background)
{
    if (colour == TextColour::WindowText)
        return GetSysColor(COLOR_WINDOWTEXT);
    const auto colorRef = [](Rgb c) { return RGB(c.red, c.green, c.blue); };
    const Rgb designed = designedColour(colour);
    if (!highContrast)
        return colorRef(designed);
    // A high-contrast theme may give the boxes a dark or coloured background:
    // the total stays red and the memo blue, at a lightness that reads.
    const Rgb back{GetRValue(background), GetGValue(background), GetBValue(background)};
    return colorRef(readableColour(designed, back));
}

namespace {

bool highContrastOn()
{
    HIGHCONTRASTW settings{};
    settings.cbSize = sizeof settings;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof settings, &settings, 0) != FALSE &&
        (settings.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// Where a control goes at `dpi` in `font`, made there and kept there: the
// form's place scaled, a label as wide as its caption, and a drop-down list
// as tall as its open list, `itemHeight` a row (its window height is its
// open height; the closed box takes its own from its selection field).
RECT placeOf(const ControlSpec& control, HFONT font, UINT dpi, int itemHeight, TextMeasure& measure)
{
    int left = scaled(control.left, dpi);
    const int top = scaled(control.top, dpi);
    int width = scaled(control.width, dpi);
    int height = scaled(control.height, dpi);
    if (control.kind == ControlKind::Label) {
        // A label is never cut off: one whose caption is wider than its
        // place (or has no width of its own) grows to fit it.
        const int needed = measure.width(font, widen(control.caption));
        if (needed > width && isClickableLabel(control)) {
            // The credit sits in the window's bottom right corner: it grows
            // to the left and keeps the form's right margin, so the window
            // keeps its size and the text its last letter.
            left -= needed - width;
        }
        width = std::max(width, needed);
    }
    if (control.kind == ControlKind::DropDownList)
        height += control.visibleRows * itemHeight + 2;
    return {left, top, left + width, top + height};
}

int windowHeight(HWND hwnd)
{
    RECT place{};
    GetWindowRect(hwnd, &place);
    return place.bottom - place.top;
}

// Brings a drop-down list's closed box to the form's height: the box takes
// its height from its selection field's, which the font sets.
void fitClosedBox(HWND box, int height)
{
    const int field =
        static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    const int missing = height - windowHeight(box);
    if (missing != 0 && field + missing > 0)
        SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field + missing);
}

int listItemHeight(HWND box) { return static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, 0, 0)); }

// The windows of this thread that are shown but not yet named, and the hook
// that names them when a screen reader asks before the first frame is up.
struct AwaitingNames {
    std::vector<Win32MainWindow*> windows;
    HHOOK hook = nullptr;
};
thread_local AwaitingNames awaitingNames;

// Every message sent to a window of this thread passes here first. A screen
// reader asks a control for its accessible object with WM_GETOBJECT and
// reads the name after the answer, so naming here is in time.
LRESULT CALLBACK beforeSentMessage(int code, WPARAM w, LPARAM l)
{
    if (code == HC_ACTION && carried<const CWPSTRUCT*>(l)->message == WM_GETOBJECT) {
        const std::vector<Win32MainWindow*> waiting = awaitingNames.windows;
        for (Win32MainWindow* window : waiting)
            runGuarded([window] { window->nameControls(); }, window->hwnd());
    }
    return CallNextHookEx(nullptr, code, w, l);
}

// Where the window goes: the form's place when it fits on the monitor's work
// area, else moved just enough to lie inside it.
void keepOnScreen(HWND hwnd)
{
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &monitor) == FALSE)
        return;
    const RECT& work = monitor.rcWork;
    const ScreenRect wanted{outer.left, outer.top, outer.right - outer.left,
                            outer.bottom - outer.top};
    const ScreenRect placed =
        placeInside(wanted, {work.left, work.top, work.right - work.left, work.bottom - work.top});
    if (!(placed == wanted))
        SetWindowPos(hwnd, nullptr, placed.left, placed.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void registerClass(HINSTANCE instance, WNDPROC procedure)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = carried<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    // The application icon of the executable's resources, where there is one.
    wc.hIcon = LoadIconW(instance, L"IDI_ICON1");
    // A second window (tests make many) finds the class already there.
    if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error("cannot register the main window class");
}

// The memo is read-only and needs neither Tab nor Enter; a multi-line EDIT
// asks for every key, which would trap Tab inside it.
LRESULT CALLBACK letTabThrough(HWND hwnd, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR)
{
    if (message == WM_GETDLGCODE)
        return DefSubclassProc(hwnd, message, w, l) & ~DLGC_WANTALLKEYS;
    return DefSubclassProc(hwnd, message, w, l);
}

// The notification of the user's event on a control of `kind`, and nothing
// else: a list's pick is CBN_SELCHANGE alone (a mouse pick's CBN_SELENDOK
// that follows it must not run the handler a second time). The boxes the
// user only reads have none. A clickable label (SS_NOTIFY) says STN_CLICKED,
// which is a button's BN_CLICKED.
std::optional<int> userEventCode(ControlKind kind)
{
    switch (kind) {
    case ControlKind::DropDownList:
        return CBN_SELCHANGE;
    case ControlKind::CheckBox:
    case ControlKind::PushButton:
    case ControlKind::Label:
        static_assert(BN_CLICKED == STN_CLICKED);
        return BN_CLICKED;
    case ControlKind::ReadOnlyBox:
    case ControlKind::Memo:
        break;
    }
    return std::nullopt;
}

}  // namespace

Win32MainWindow::Win32MainWindow(PowerTally& tally, NumberFormat format, OpenUrl openUrl)
    : openUrl_(std::move(openUrl))
{
    // Loads the common controls of the manifest (version 6, visual styles)
    // before the first control is made.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    registerClass(instance, windowProc);
    const WindowSpec& window = mainWindowSpec();
    // Created at the form's 96-dpi size, then scaled once the window knows
    // which monitor, and so which dpi, it is on. From here on window_ owns
    // it (see windowProc()).
    if (CreateWindowExW(0, kClassName, widen(window.caption).c_str(),
                        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, window.left, window.top,
                        window.outerWidth, window.outerHeight, nullptr, nullptr, instance,
                        this) == nullptr)
        throw std::runtime_error("cannot create the main window");
    dpi_ = windowDpi(hwnd());
    if (dpi_ != kLayoutDpi)
        SetWindowPos(hwnd(), nullptr, scaled(window.left, dpi_), scaled(window.top, dpi_),
                     scaled(window.outerWidth, dpi_), scaled(window.outerHeight, dpi_),
                     SWP_NOZORDER | SWP_NOACTIVATE);

    highContrast_ = highContrastOn();
    beginBuildStep(BuildStep::Fonts);
    fonts_ = std::make_unique<FormFonts>(dpi_);
    createControls();
    beginBuildStep(BuildStep::Placement);
    makeRoomForControls();
    keepOnScreen(hwnd());
    beginBuildStep(BuildStep::Form);
    form_ = std::make_unique<TForm1>(*this, *this, tally, std::move(format));
    beginBuildStep(BuildStep::Handlers);
    bindHandlers();
}

Win32MainWindow::~Win32MainWindow()
{
    stopAwaitingScreenReader();
    // While the controls still exist; window_ then takes them with it,
    // cut loose from this object first.
    if (names_)
        names_->clear();
}

HWND Win32MainWindow::control(std::string_view name) const
{
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [name](const Child& c) { return c.form->name == name; });
    return it == children_.end() ? nullptr : it->hwnd;
}

void Win32MainWindow::show(int showCommand)
{
    ShowWindow(hwnd(), showCommand);
    // The focus before the paint, so the first frame draws it once.
    if (const HWND first = GetNextDlgTabItem(hwnd(), nullptr, FALSE))
        SetFocus(first);
    UpdateWindow(hwnd());
    // No message from another thread (a screen reader's included) has been
    // taken in yet: the next look at the queue is the first.
    awaitScreenReader();
}

void Win32MainWindow::nameControls()
{
    if (named_ || !hwnd())
        return;
    named_ = true;
    stopAwaitingScreenReader();
    names_.emplace(com_);
    for (const Child& child : children_)
        names_->annotate(child.hwnd, *child.form, isClickableLabel(*child.form));
}

void Win32MainWindow::awaitScreenReader()
{
    if (named_ || !hwnd())
        return;
    AwaitingNames& awaiting = awaitingNames;
    if (!awaiting.hook)
        awaiting.hook =
            SetWindowsHookExW(WH_CALLWNDPROC, beforeSentMessage, nullptr, GetCurrentThreadId());
    if (!awaiting.hook) {
        nameControls();  // nothing can ask before this returns
        return;
    }
    if (std::find(awaiting.windows.begin(), awaiting.windows.end(), this) == awaiting.windows.end())
        awaiting.windows.push_back(this);
}

void Win32MainWindow::stopAwaitingScreenReader()
{
    AwaitingNames& awaiting = awaitingNames;
    std::erase(awaiting.windows, this);
    if (awaiting.windows.empty() && awaiting.hook) {
        // The hook costs every message sent to the thread's windows.
        UnhookWindowsHookEx(awaiting.hook);
        awaiting.hook = nullptr;
    }
}

void Win32MainWindow::createControls()
{
    // Creation order is Tab order for IsDialogMessageW: labels (no focus)
    // first, then every focusable control by its place in the tab order.
    std::vector<const ControlSpec*> order;
    for (const ControlSpec& control : formInventory())
        order.push_back(&control);
    std::stable_sort(order.begin(), order.end(), [](const ControlSpec* a, const ControlSpec* b) {
        return a->tabOrder < b->tabOrder;
    });

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const HWND parent = hwnd();
    TextMeasure measure;
    // A drop-down list takes its dropped height (what it drops to without
    // CB_SETMINVISIBLE, and what CB_GETDROPPEDCONTROLRECT reports) from its
    // window's height when sized, less its closed box's height then. Made at
    // its open height, a list is sized in the default font, whose closed box
    // differs from the one in its own font by a few pixels: the first list in
    // each font finds out by how much, and the others are made that much
    // taller, so that each ends as if sized after its font was set.
    std::map<HFONT, int> madeTaller;
    for (const ControlSpec* entry : order) {
        beginBuildStep(BuildStep::Control);
        const ControlSpec& control = *entry;
        const NativeControl native = nativeControl(control);
        const int id = kFirstId + static_cast<int>(children_.size());
        const HFONT font = fonts_->get(control);
        const bool list = control.kind == ControlKind::DropDownList;
        // A list gives each item a line of its font.
        const int itemHeight = list ? static_cast<int>(measure.metrics(font).tmHeight) : 0;
        const RECT place = placeOf(control, font, dpi_, itemHeight, measure);
        const auto taller = list ? madeTaller.find(font) : madeTaller.end();
        const int extra = taller == madeTaller.end() ? 0 : taller->second;
        const HWND hwnd = CreateWindowExW(
            native.exStyle, native.windowClass, widen(control.caption).c_str(), native.style,
            place.left, place.top, place.right - place.left, place.bottom - place.top + extra,
            parent, carried<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (!hwnd)
            throw std::runtime_error("cannot create control " + std::string(control.name));
        children_.push_back({&control, hwnd});
        const int closedInDefaultFont = list ? windowHeight(hwnd) : 0;
        // Nothing is shown yet, so nothing needs drawing again.
        setFont(children_.back(), font, dpi_, false);

        switch (control.kind) {
        case ControlKind::Label:
            add(control, std::make_unique<Win32Label>(hwnd));
            break;
        case ControlKind::DropDownList: {
            auto adapter = std::make_unique<Win32List>(hwnd, control);
            // The open list's height in rows, with visual styles.
            SendMessageW(hwnd, CB_SETMINVISIBLE, static_cast<WPARAM>(control.visibleRows), 0);
            bool sizeAgain = listItemHeight(hwnd) != itemHeight;  // rows not a line of the font
            if (taller == madeTaller.end()) {
                const int difference = closedInDefaultFont - windowHeight(hwnd);
                madeTaller.emplace(font, difference);
                sizeAgain = sizeAgain || difference != 0;
            }
            if (sizeAgain) {
                const RECT open = placeOf(control, font, dpi_, listItemHeight(hwnd), measure);
                SetWindowPos(hwnd, nullptr, 0, 0, open.right - open.left, open.bottom - open.top,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            fitClosedBox(hwnd, scaled(control.height, dpi_));
            add(control, std::move(adapter));
            break;
        }
        case ControlKind::ReadOnlyBox:
            add(control, std::make_unique<Win32LineBox>(hwnd));
            break;
        case ControlKind::Memo:
            SetWindowSubclass(hwnd, letTabThrough, 1, 0);
            add(control, std::make_unique<Win32Memo>(hwnd));
            break;
        case ControlKind::CheckBox:
            if (control.ticked)
                SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
            add(control, std::make_unique<Win32CheckBox>(hwnd));
            break;
        case ControlKind::PushButton:
            add(control);
            break;
        }
    }
}

void Win32MainWindow::bindHandlers()
{
    ControlIndex::bindHandlers();
    handlers_.clear();
    for (const Child& child : children_)
        handlers_.push_back(handlerOf(child.form->name));
}

void Win32MainWindow::layOut(UINT dpi)
{
    // New fonts first: the old ones stay alive until no control uses them.
    auto fonts = std::make_unique<FormFonts>(dpi);
    TextMeasure measure;
    for (const Child& child : children_) {
        const ControlSpec& control = *child.form;
        const HFONT font = fonts->get(control);
        setFont(child, font, dpi, true);
        const bool list = control.kind == ControlKind::DropDownList;
        const RECT place =
            placeOf(control, font, dpi, list ? listItemHeight(child.hwnd) : 0, measure);
        SetWindowPos(child.hwnd, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        if (list)
            fitClosedBox(child.hwnd, scaled(control.height, dpi));
    }
    fonts_ = std::move(fonts);
    dpi_ = dpi;
    for (const Child& child : children_)
        if (child.form->kind == ControlKind::ReadOnlyBox)
            fitText(child);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void Win32MainWindow::makeRoomForControls()
{
    // The form's outer size holds every control inside the 8-pixel frame of
    // Windows 10 and 11, the credit 15 pixels from the right edge; where a
    // wider frame or a font makes a control stick out, the window grows by
    // just what it needs.
    RECT client{};
    GetClientRect(hwnd(), &client);
    LONG right = client.right;
    LONG bottom = client.bottom;
    for (const Child& child : children_) {
        RECT place{};
        GetWindowRect(child.hwnd, &place);
        MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&place), 2);
        right = std::max(right, place.right);
        if (child.form->kind != ControlKind::DropDownList)  // an open list may hang below
            bottom = std::max(bottom, place.bottom);
    }
    if (right == client.right && bottom == client.bottom)
        return;
    RECT outer{};
    GetWindowRect(hwnd(), &outer);
    SetWindowPos(hwnd(), nullptr, 0, 0, outer.right - outer.left + right - client.right,
                 outer.bottom - outer.top + bottom - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32MainWindow::setFont(const Child& child, HFONT font, UINT dpi, bool redraw)
{
    SendMessageW(child.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), winBool(redraw));
    // An EDIT takes its margins from a new font; the wattage boxes are 33
    // pixels wide and need the room for their text.
    if (child.form->kind == ControlKind::ReadOnlyBox) {
        const int margin = scaled(1, dpi);
        SendMessageW(child.hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELONG(margin, margin));
    }
}

void Win32MainWindow::fitText(const Child& child)
{
    // A text wider than its box, such as "120.54" in a 33-pixel wattage box,
    // is drawn condensed (then, if need be, smaller) in that box alone, so
    // it reads in full without scrolling; the box keeps its size and place.
    std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(child.hwnd)) + 1, L'\0');
    shown.resize(static_cast<std::size_t>(
        GetWindowTextW(child.hwnd, shown.data(), static_cast<int>(shown.size()))));
    if (!fonts_)
        return;
    const HFONT designed = fonts_->get(*child.form);
    RECT area{};
    SendMessageW(child.hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    const int room = area.right - area.left;

    TextMeasure measure;
    OwnedFont narrowed;  // stays empty while the designed font fits
    if (measure.width(designed, shown) > room) {
        LOGFONTW lf{};
        GetObjectW(designed, sizeof lf, &lf);
        const TEXTMETRICW metrics = measure.metrics(designed);
        const LONG height = lf.lfHeight;
        for (int step = 0; step < 12; ++step) {
            // Narrower glyphs first (to 70 %), then a smaller height too.
            const int stretch = std::max(70, 95 - 5 * step);
            lf.lfWidth = MulDiv(metrics.tmAveCharWidth, stretch, 100);
            lf.lfHeight = step < 6 ? height : MulDiv(height, 100 - 5 * (step - 5), 100);
            OwnedFont candidate(CreateFontIndirectW(&lf));
            if (!candidate)
                break;
            // Measured first, so that the one it replaces is no longer in
            // the measuring DC when it goes.
            const bool fits = measure.width(candidate.get(), shown) <= room;
            narrowed = std::move(candidate);
            if (fits)
                break;
        }
    }
    // The box's previous narrowed font goes once the box no longer uses it.
    if (narrowed) {
        setFont(child, narrowed.get(), dpi_, true);
        narrowed_[child.hwnd] = std::move(narrowed);
    } else if (const auto it = narrowed_.find(child.hwnd); it != narrowed_.end()) {
        setFont(child, designed, dpi_, true);
        narrowed_.erase(it);
    }
    SendMessageW(child.hwnd, EM_SETSEL, 0, 0);  // show the start of the text
}

void Win32MainWindow::closeMainWindow()
{
    // The same way as the title bar's close button.
    SendMessageW(hwnd(), WM_CLOSE, 0, 0);
}

void Win32MainWindow::openUrl(std::string_view url)
{
    // The shell may hand the address to an extension that uses COM.
    com_.enter();
    if (openUrl_)
        openUrl_(hwnd(), widen(url));
}

void Win32MainWindow::shellOpen(HWND owner, const std::wstring& url)
{
    static const auto shellExecute =
        libraryFunction<decltype(&ShellExecuteW)>(systemLibrary(L"shell32.dll"), "ShellExecuteW");
    if (shellExecute)
        shellExecute(owner, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32MainWindow::onCommand(int id, int code, HWND sender)
{
    const int index = id - kFirstId;
    // Controls notify while they are being made, before the table is bound.
    if (sender == nullptr || index < 0 || index >= static_cast<int>(handlers_.size()))
        return;
    const Child& child = children_[static_cast<std::size_t>(index)];
    if (child.hwnd != sender)
        return;
    if (child.form->kind == ControlKind::ReadOnlyBox && code == EN_CHANGE) {
        fitText(child);
        return;
    }
    if (child.form->kind == ControlKind::DropDownList && code == CBN_DROPDOWN) {
        list(child.form->name).fitOpenWidth(dpi_);
        return;
    }
    const auto* const handler = handlers_[static_cast<std::size_t>(index)];
    if (!handler)
        return;
    if (code != userEventCode(child.form->kind))
        return;
    ++handlerRuns_;
    runGuarded([this, handler] { form_->run(*handler); }, hwnd());
}

LRESULT Win32MainWindow::onCtlColorStatic(HDC dc, HWND child)
{
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [child](const Child& c) { return c.hwnd == child; });
    if (it == children_.end())
        return DefWindowProcW(hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(child));
    const ControlSpec& control = *it->form;
    // A read-only EDIT asks here, not with WM_CTLCOLOREDIT. The boxes keep
    // the window colour of an editable box (Windows would grey them), so the
    // values read as values; the total and the memo get their own colour.
    if (control.kind == ControlKind::ReadOnlyBox || control.kind == ControlKind::Memo) {
        SetTextColor(dc, boxTextColour(control.colour, highContrast_, GetSysColor(COLOR_WINDOW)));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    return DefWindowProcW(hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                          reinterpret_cast<LPARAM>(child));
}

LRESULT CALLBACK Win32MainWindow::windowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32MainWindow*>(carried<CREATESTRUCTW*>(l)->lpCreateParams);
        // Owned from its first message: whatever fails after this, in
        // CreateWindowExW or in the constructor, the window goes.
        self->window_.reset(hwnd);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = carried<Win32MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(hwnd, message, w, l);
    // No exception may unwind through Windows' own frames.
    LRESULT result = 0;
    if (!runGuarded([&] { result = self->handle(message, w, l); }, hwnd))
        return 0;
    return result;
}

LRESULT Win32MainWindow::handle(UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_COMMAND:
        onCommand(LOWORD(w), HIWORD(w), carried<HWND>(l));
        return 0;
    case WM_CTLCOLORSTATIC:
        return onCtlColorStatic(carried<HDC>(w), carried<HWND>(l));
    case WM_DPICHANGED: {
        // Moved to a monitor of another dpi: scale everything again and take
        // the place Windows suggests, so the window stays under the mouse.
        layOut(HIWORD(w));
        const auto* suggested = carried<const RECT*>(l);
        SetWindowPos(hwnd(), nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        makeRoomForControls();
        return 0;
    }
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
        // High contrast switched on or off, or other system colours: every
        // box asks for its colours again when it repaints.
        highContrast_ = highContrastOn();
        RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        break;
    case WM_ACTIVATE:
        // Give the focus back to the control that had it when the user left.
        if (LOWORD(w) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(hwnd(), focus) != FALSE)
                focus_ = focus;
        } else if (focus_ && IsWindow(focus_) != FALSE) {
            SetFocus(focus_);
            return 0;
        }
        break;
    case WM_DESTROY:
        // The controls still exist here; they go after their parent.
        stopAwaitingScreenReader();
        if (names_)
            names_->clear();
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: {
        // Destroyed by the user's close (the owner's own destroy comes
        // detached): the window is going by itself, with nothing to give
        // back.
        const HWND hwnd = window_.release();
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        return DefWindowProcW(hwnd, message, w, l);
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd(), message, w, l);
}

NumberFormat systemNumberFormat()
{
    // The user's regional settings, never the C runtime's locale.
    wchar_t separator[8]{};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1)
        return NumberFormat{};
    return NumberFormat{narrow(separator)};
}

int runMessageLoop(HWND window, const std::function<void()>& whenIdle)
{
    MSG msg{};
    bool idle = !whenIdle;
    for (;;) {
        if (!idle && PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) == FALSE) {
            idle = true;
            whenIdle();
        }
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0)
            return static_cast<int>(msg.wParam);
        if (got == -1)
            throw std::runtime_error("the message loop failed");
        // Tab, Shift+Tab, arrows between buttons, space and Enter, as in a
        // dialog box.
        if (IsWindow(window) != FALSE && IsDialogMessageW(window, &msg) != FALSE)
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

int runMainWindow(const std::function<std::unique_ptr<Win32MainWindow>()>& makeWindow,
                  int showCommand)
{
    int exitCode = 0;
    const bool ok = runGuarded([&] {
        const std::unique_ptr<Win32MainWindow> window = makeWindow();
        window->show(showCommand);
        exitCode = runMessageLoop(window->hwnd(), [&window] { window->nameControls(); });
    });
    return ok ? exitCode : 1;
}

}  // namespace tovalin
