#pragma once

// The native Windows face of TForm1 (see form/form.h for the path of a user
// action). Win32MainWindow creates one Win32 control per control of the form
// description, in tab order so that creation (z-) order is the Tab order,
// wraps each in the matching control adapter and files it in the window's
// control registry. The window procedure takes every WM_COMMAND to one place,
// which takes the handler the registry bound to the sending control from
// formHandlers() and runs it if the notification is the control's user event:
// CBN_SELCHANGE for a list (CB_SETCURSEL from code sends none), BN_CLICKED
// for check boxes and buttons, STN_CLICKED for the credit label. Every
// handler runs inside runGuarded(), so an exception shows the error box and
// the program carries on.
//
// Each control is made at its final place and size in its own font, and
// nothing the first frame does not show is done before it: the screen-reader
// names wait for it (or for the first screen reader to ask), COM and the
// shell are loaded when first wanted.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "controls/controls.h"
#include "form/control_registry.h"
#include "form/form.h"
#include "form/inventory.h"
#include "frontends/win32/accessibility.h"
#include "frontends/win32/com.h"
#include "frontends/win32/fonts.h"
#include "frontends/win32/handles.h"
#include "frontends/win32/win32_controls.h"

namespace tovalin {

class Win32MainWindow final : public ControlRegistry<Win32List>, public Desktop {
public:
    // Hands a web address (UTF-16) to the shell on behalf of the owner
    // window. Tests put a recorder here so that no browser starts.
    using OpenUrl = std::function<void(HWND owner, const std::wstring& url)>;

    // Creates the window and its controls, hidden. Throws std::runtime_error
    // when Windows refuses a window; whatever step fails, the window and
    // everything made for it are gone by the time the exception leaves.
    Win32MainWindow(PowerTally& tally, NumberFormat format, OpenUrl openUrl = shellOpen);
    ~Win32MainWindow() override;
    Win32MainWindow(const Win32MainWindow&) = delete;
    Win32MainWindow& operator=(const Win32MainWindow&) = delete;

    HWND hwnd() const { return window_.get(); }
    // The control of that form name, or null.
    HWND control(std::string_view name) const;
    // Shows the window with the focus on its first control and paints its
    // first frame.
    void show(int showCommand = SW_SHOWNORMAL);
    // Gives every control its screen-reader name, once: what the first
    // frame could do without. runMainWindow() calls it when the first frame
    // is on screen; a screen reader that asks a shown window for a control
    // before then has it done first.
    void nameControls();

    void closeMainWindow() override;
    void openUrl(std::string_view url) override;

    // How many user events have run a handler: one pick, one handler run.
    int handlerRuns() const { return handlerRuns_; }

    // ShellExecuteW "open" with the owner window, shell32 loaded on the
    // first call; the result is ignored: a credit link that does not open is
    // not worth an error box.
    static void shellOpen(HWND owner, const std::wstring& url);

private:
    struct Child {
        const ControlSpec* form;  // its entry in the form description
        HWND hwnd;
    };

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    void createControls();
    // The registry's binding, and each control's handler by its index.
    void bindHandlers();
    void layOut(UINT dpi);
    void onCommand(int id, int code, HWND sender);
    LRESULT onCtlColorStatic(HDC dc, HWND child);
    void makeRoomForControls();
    static void setFont(const Child& child, HFONT font, UINT dpi, bool redraw);
    void fitText(const Child& child);
    // Until the controls are named, a screen reader's first question names
    // them (see nameControls()).
    void awaitScreenReader();
    void stopAwaitingScreenReader();

    UINT dpi_ = 96;
    OpenUrl openUrl_;
    std::vector<Child> children_;  // in tab order; index + kFirstId is the control id
    std::vector<const FormHandler*> handlers_;  // by control index, null where none
    std::unique_ptr<FormFonts> fonts_;
    HWND focus_ = nullptr;  // restored when the window is activated again
    int handlerRuns_ = 0;
    bool highContrast_ = false;
    std::map<HWND, OwnedFont> narrowed_;  // boxes whose text is drawn condensed to fit
    ComApartment com_;  // before the names, which must go first
    std::optional<ScreenReaderNames> names_;
    bool named_ = false;

    std::unique_ptr<TForm1> form_;
    // Last, so that it goes first: the controls go with it, before the fonts
    // they are drawn in. Taken as the window is born (WM_NCCREATE), so that
    // a throw anywhere in the constructor destroys it, and let go when the
    // user's close destroys it (WM_NCDESTROY).
    OwnedWindow window_;
};

// The text colour of a read-only box on `background`: the form's red or blue
// exactly, or, under a high-contrast theme, the same hue made readable.
COLORREF boxTextColour(TextColour colour, bool highContrast, COLORREF background);

// The number format of the user's regional settings (never the C runtime's).
NumberFormat systemNumberFormat();

// Dispatches messages until WM_QUIT, with the dialog keys (Tab, Shift+Tab,
// space, Enter) handled for `window`, and calls `whenIdle` (if any) the first
// time it finds nothing waiting: by then the first frame is on screen, even
// under Wine, which pushes it to the X server on that look. Returns WM_QUIT's
// exit code.
int runMessageLoop(HWND window, const std::function<void()>& whenIdle = {});

// Start-up and the event loop: makes the main window, shows it, names its
// controls once its first frame is up and runs the loop until it closes. An
// exception escaping any of it shows the error box and makes the exit code
// 1, so a failed run never reports success.
int runMainWindow(const std::function<std::unique_ptr<Win32MainWindow>()>& makeWindow,
                  int showCommand = SW_SHOWNORMAL);

}  // namespace tovalin
