// The real Win32 window under Wine against the headless form: random user
// events from fixed seeds reach both, the window's as the messages a user's
// input makes (the pick's CB_SETCURSEL and the CBN_SELCHANGE the list sends
// its parent; BM_CLICK on a check box or button), and after every event each
// control must read back, through its own messages, as the headless form
// shows it. The comparison and the shrinking are the model library's
// (tests/model/); this file says how events reach the window and how its
// controls read back.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <windows.h>

#include "frontends/win32/error_box.h"
#include "frontends/win32/main_window.h"
#include "frontends/win32/text.h"
#include "model/event_run.h"

using namespace tovalin;

namespace {

// The message of an error box a handler opened, instead of the box itself.
std::wstring errorBoxMessage;

void recordErrorBox(HWND, const std::wstring& message) { errorBoxMessage = message; }

std::string windowText(HWND hwnd)
{
    const auto length = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return narrow(text);
}

std::string itemText(HWND box, int index)
{
    const auto length = SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR)
        throw std::logic_error("no item " + std::to_string(index));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return narrow(text);
}

class Win32WindowUnderTest final : public model::WindowUnderTest {
public:
    explicit Win32WindowUnderTest(const std::string& decimalSeparator)
        : window_(tally_, NumberFormat{decimalSeparator}, [](HWND, const std::wstring&) {})
    {
        window_.show();
        pump();
    }
    void pick(const std::string& list, int index) override
    {
        const HWND box = control(list);
        if (!IsWindowEnabled(box))
            throw std::logic_error(list + " is disabled");
        if (SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR)
            throw std::logic_error(list + " has no item " + std::to_string(index));
        // What the list sends its parent when the user's pick changed it.
        SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box));
        afterEvent();
    }

    void click(const std::string& name) override
    {
        const HWND button = control(name);
        if (!IsWindowEnabled(button))
            throw std::logic_error(name + " is disabled");
        SendMessageW(button, BM_CLICK, 0, 0);
        afterEvent();
    }

    model::ListShown list(const std::string& name) override
    {
        const HWND box = control(name);
        model::ListShown shown;
        const auto count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            shown.items.push_back(itemText(box, i));
        shown.picked = static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
        shown.enabled = IsWindowEnabled(box) != FALSE;
        return shown;
    }

    model::BoxShown box(const std::string& name) override
    {
        const HWND edit = control(name);
        // The memo ends its lines with CR LF where the text has none.
        std::string text = windowText(edit);
        for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
            text.replace(at, 2, " ");
        return {text, IsWindowEnabled(edit) != FALSE};
    }

    model::CheckShown check(const std::string& name) override
    {
        const HWND box = control(name);
        return {SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED, IsWindowEnabled(box) != FALSE};
    }

    bool captionEnabled(const std::string& label) override
    {
        return IsWindowEnabled(control(label)) != FALSE;
    }

private:
    HWND control(const std::string& name) const
    {
        const HWND hwnd = window_.control(name);
        if (!hwnd)
            throw std::logic_error("the window has no " + name);
        return hwnd;
    }

    static void pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    void afterEvent()
    {
        pump();
        if (!errorBoxMessage.empty())
            throw std::runtime_error("the error box said: " +
                                     narrow(std::exchange(errorBoxMessage, {})));
    }

    PowerTally tally_;
    Win32MainWindow window_;
};

class Win32Differential : public ::testing::Test {
protected:
    void SetUp() override { previousBox_ = setErrorBoxFunction(recordErrorBox); }
    void TearDown() override { setErrorBoxFunction(previousBox_); }

private:
    ErrorBoxFunction previousBox_ = nullptr;
};

TEST_F(Win32Differential, WindowShowsWhatTheHeadlessFormShows)
{
    const auto options = model::windowRun([](const std::string& separator) {
        return std::make_unique<Win32WindowUnderTest>(separator);
    });
    const std::string problem = model::runDifferential(options, 2, 200, false);
    EXPECT_TRUE(problem.empty()) << problem;
}

}  // namespace
