// The real Win32 main window under Wine: what was built from the form
// description, and user actions through the controls' own messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include "controls/item_order.h"
#include "form/contrast.h"
#include "form/inventory.h"
#include "frontends/win32/build_steps.h"
#include "frontends/win32/error_box.h"
#include "frontends/win32/main_window.h"
#include "frontends/win32/text.h"
#include "pickers/catalogue/catalogue.h"
#include "tally/wattage_text.h"

using namespace tovalin;

namespace {

// The window enters COM itself when it first needs it; this thread enters it
// first, so that a test can register a COM service of its own.
class ComApartment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    }
    void TearDown() override { CoUninitialize(); }
};
[[maybe_unused]] const auto* const comApartment =
    ::testing::AddGlobalTestEnvironment(new ComApartment);

struct ShownBox {
    HWND owner;
    std::wstring message;
};
std::vector<ShownBox> shownBoxes;

void recordBox(HWND owner, const std::wstring& message) { shownBoxes.push_back({owner, message}); }

std::wstring className(HWND hwnd)
{
    wchar_t name[64]{};
    GetClassNameW(hwnd, name, 64);
    return name;
}

std::wstring windowText(HWND hwnd)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

RECT placeInParent(HWND hwnd)
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LOGFONTW fontOf(HWND hwnd)
{
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf;
}

std::wstring itemText(HWND box, int index)
{
    std::wstring text(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXTLEN, index, 0)) + 1,
                      L'\0');
    SendMessageW(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.pop_back();
    return text;
}

int selection(HWND box) { return static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0)); }

// The width of a text in the font a control draws with.
int textWidth(HWND hwnd, const std::wstring& text)
{
    const HDC dc = GetDC(hwnd);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return extent.cx;
}

// Counts the notifications that reach the main window, before it acts on them.
std::vector<std::pair<HWND, int>> notifications;
WNDPROC windowProcedure = nullptr;
LRESULT CALLBACK countNotifications(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_COMMAND && l)
        notifications.emplace_back(reinterpret_cast<HWND>(l), HIWORD(w));
    return CallWindowProcW(windowProcedure, hwnd, message, w, l);
}

class Win32WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shownBoxes.clear();
        notifications.clear();
        previousBox = setErrorBoxFunction(recordBox);
        window = std::make_unique<Win32MainWindow>(tally, systemNumberFormat(),
                                                   [this](HWND owner, const std::wstring& url) {
                                                       if (throwOnOpen)
                                                           throw std::runtime_error("浏览器打不开");
                                                       opened.push_back({owner, url});
                                                   });
        window->show();
        pump();
    }
    void TearDown() override
    {
        window.reset();
        pump();
        setErrorBoxFunction(previousBox);
    }

    // Delivers what is queued, with the dialog keys, as the program's loop does.
    void pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                continue;
            if (window && window->hwnd() && IsDialogMessageW(window->hwnd(), &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    HWND control(const char* name)
    {
        const HWND hwnd = window->control(name);
        if (!hwnd)
            throw std::logic_error(std::string("no control ") + name);
        return hwnd;
    }

    // A key as the user presses it on the focused control: through
    // IsDialogMessageW first, as in the program's message loop.
    void press(HWND target, WPARAM key)
    {
        SetFocus(target);
        MSG msg{GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
        if (!IsDialogMessageW(window->hwnd(), &msg))
            DispatchMessageW(&msg);
        MSG up{GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001), 0, {}};
        if (!IsDialogMessageW(window->hwnd(), &up))
            DispatchMessageW(&up);
        pump();
    }

    void click(const char* name)
    {
        SendMessageW(control(name), BM_CLICK, 0, 0);
        pump();
    }

    // The window dragged to a monitor of twice the form's dpi, taking the
    // place and size Windows suggests.
    void moveToDoubleDpi()
    {
        RECT suggested{100, 100, 100 + 1232, 100 + 722};
        SendMessageW(window->hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                     reinterpret_cast<LPARAM>(&suggested));
        pump();
    }

    // Opens a list as a click on its arrow does; returns the open list.
    HWND openList(HWND box)
    {
        SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
        pump();
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        return GetComboBoxInfo(box, &info) ? info.hwndList : nullptr;
    }

    std::string focusName()
    {
        const HWND focus = GetFocus();
        for (const ControlSpec& c : formInventory())
            if (window->control(c.name) == focus)
                return std::string(c.name);
        return "(none)";
    }

    void countNotificationsOfTheWindow()
    {
        windowProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            window->hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(countNotifications)));
    }

    int notificationsFrom(HWND sender, int code)
    {
        return static_cast<int>(
            std::count(notifications.begin(), notifications.end(), std::make_pair(sender, code)));
    }

    PowerTally tally;
    std::unique_ptr<Win32MainWindow> window;
    std::vector<ShownBox> opened;
    bool throwOnOpen = false;
    ErrorBoxFunction previousBox = nullptr;
};

TEST_F(Win32WindowTest, EveryControlIsBuiltAsDescribed)
{
    EXPECT_EQ(windowText(window->hwnd()), L"Tovalinv2.5");
    EXPECT_EQ(className(window->hwnd()), L"TForm1");
    RECT outer{};
    GetWindowRect(window->hwnd(), &outer);
    EXPECT_EQ(outer.right - outer.left, 616);
    EXPECT_EQ(outer.bottom - outer.top, 361);
    EXPECT_EQ(GetWindowLongW(window->hwnd(), GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);

    int found = 0;
    for (const ControlSpec& described : formInventory()) {
        SCOPED_TRACE(std::string(described.name));
        const HWND hwnd = window->control(described.name);
        ASSERT_TRUE(hwnd);
        ++found;
        const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
        const RECT place = placeInParent(hwnd);
        // The credit grows to the left from its right end (see below).
        if (described.name == "Label27") {
            EXPECT_EQ(place.right, described.left + described.width);
        } else {
            EXPECT_EQ(place.left, described.left);
        }
        EXPECT_EQ(place.top, described.top);
        EXPECT_EQ(place.bottom - place.top, described.height);
        EXPECT_EQ(IsWindowEnabled(hwnd) != FALSE, described.enabled);
        EXPECT_EQ((style & WS_TABSTOP) != 0, described.tabOrder >= 0);
        if (described.kind == ControlKind::Label) {
            // Grows to fit its caption, never cut off.
            EXPECT_GE(place.right - place.left,
                      std::max(described.width, textWidth(hwnd, widen(described.caption))));
        } else {
            EXPECT_EQ(place.right - place.left, described.width);
        }
        switch (described.kind) {
        case ControlKind::Label:
            EXPECT_EQ(className(hwnd), L"Static");
            EXPECT_EQ(windowText(hwnd), widen(described.caption));
            EXPECT_EQ((style & SS_NOTIFY) != 0, described.name == "Label27");
            break;
        case ControlKind::DropDownList: {
            EXPECT_EQ(className(hwnd), L"ComboBox");
            EXPECT_EQ(style & 3, CBS_DROPDOWNLIST);
            EXPECT_EQ(style & CBS_SORT, 0);
            const int count = static_cast<int>(SendMessageW(hwnd, CB_GETCOUNT, 0, 0));
            ASSERT_EQ(count, static_cast<int>(described.items.size()));
            for (int i = 1; i < count && described.sorted; ++i)
                EXPECT_FALSE(itemLess(narrow(itemText(hwnd, i)), narrow(itemText(hwnd, i - 1))));
            for (int i = 0; i < count && !described.sorted; ++i)
                EXPECT_EQ(itemText(hwnd, i), widen(described.items[static_cast<std::size_t>(i)]));
            EXPECT_EQ(selection(hwnd), described.selectedIndex);
            EXPECT_EQ(SendMessageW(hwnd, CB_GETMINVISIBLE, 0, 0), described.visibleRows);
            break;
        }
        case ControlKind::ReadOnlyBox:
            EXPECT_EQ(className(hwnd), L"Edit");
            EXPECT_TRUE(style & ES_READONLY);
            EXPECT_FALSE(style & ES_MULTILINE);
            EXPECT_EQ(windowText(hwnd), L"");
            break;
        case ControlKind::Memo:
            EXPECT_EQ(className(hwnd), L"Edit");
            EXPECT_TRUE(style & ES_READONLY);
            EXPECT_TRUE(style & ES_MULTILINE);
            // Wraps at blanks and shows no scroll bars.
            EXPECT_FALSE(style & (ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL));
            break;
        case ControlKind::CheckBox:
            EXPECT_EQ(className(hwnd), L"Button");
            EXPECT_EQ(style & BS_TYPEMASK, BS_AUTOCHECKBOX);
            EXPECT_EQ(windowText(hwnd), L"");
            EXPECT_EQ(SendMessageW(hwnd, BM_GETCHECK, 0, 0),
                      described.ticked ? BST_CHECKED : BST_UNCHECKED);
            break;
        case ControlKind::PushButton:
            EXPECT_EQ(className(hwnd), L"Button");
            EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
            EXPECT_EQ(windowText(hwnd), widen(described.caption));
            break;
        }
    }
    EXPECT_EQ(found, 84);

    // Nothing sticks out of the window, the credit label at the right included.
    RECT client{};
    GetClientRect(window->hwnd(), &client);
    for (const ControlSpec& described : formInventory()) {
        const RECT place = placeInParent(window->control(described.name));
        EXPECT_LE(place.right, client.right) << described.name;
        EXPECT_LE(place.bottom, client.bottom) << described.name;
    }

    // A few fixed points written out, so a wrong form description cannot pass.
    const RECT total = placeInParent(control("Edit_total"));
    EXPECT_EQ(total.left, 400);
    EXPECT_EQ(total.right - total.left, 177);
    EXPECT_EQ(windowText(control("Button1")), L"计算总功率");
    const HWND disks = control("Combo_disk1");
    ASSERT_EQ(SendMessageW(disks, CB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(itemText(disks, 0), L"迈拓(金钻)");
    EXPECT_EQ(itemText(disks, 4), L"希捷");
    EXPECT_EQ(itemText(control("Combo_cpu3"), selection(control("Combo_cpu3"))), L"1");
}

TEST_F(Win32WindowTest, CreationOrderIsTabOrder)
{
    std::vector<std::string> described;
    std::vector<const ControlSpec*> focusable;
    for (const ControlSpec& c : formInventory())
        if (c.tabOrder >= 0)
            focusable.push_back(&c);
    std::sort(focusable.begin(), focusable.end(),
              [](auto* a, auto* b) { return a->tabOrder < b->tabOrder; });
    for (const ControlSpec* c : focusable)
        described.emplace_back(c->name);
    ASSERT_EQ(described.size(), 57u);

    std::vector<std::string> zOrder;
    for (HWND child = GetWindow(window->hwnd(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (!(GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP))
            continue;
        for (const ControlSpec& c : formInventory())
            if (window->control(c.name) == child)
                zOrder.emplace_back(c.name);
    }
    EXPECT_EQ(zOrder, described);
}

TEST_F(Win32WindowTest, LooksAsDescribed)
{
    const LOGFONTW base = fontOf(control("Label9"));
    EXPECT_EQ(base.lfHeight, -11);  // 8 point at 96 dpi
    EXPECT_EQ(std::wstring(base.lfFaceName), L"Microsoft YaHei UI");
    EXPECT_EQ(base.lfWeight, FW_NORMAL);
    EXPECT_EQ(fontOf(control("Label1")).lfWeight, FW_BOLD);
    EXPECT_TRUE(fontOf(control("Label27")).lfUnderline);
    EXPECT_FALSE(fontOf(control("Label26")).lfUnderline);
    const LOGFONTW total = fontOf(control("Edit_total"));
    EXPECT_EQ(total.lfWeight, FW_BOLD);
    EXPECT_EQ(total.lfHeight, -19);  // 14 point

    // The colours a read-only box is drawn with: it asks with WM_CTLCOLORSTATIC.
    struct Case {
        const char* name;
        COLORREF text;
    };
    for (const Case& c : {Case{"Edit_total", RGB(255, 0, 0)}, Case{"Memo", RGB(0, 0, 255)},
                          Case{"Edit_cpu", GetSysColor(COLOR_WINDOWTEXT)}}) {
        SCOPED_TRACE(c.name);
        const HDC dc = CreateCompatibleDC(nullptr);
        const LRESULT brush =
            SendMessageW(window->hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(control(c.name)));
        EXPECT_NE(brush, 0);
        EXPECT_EQ(GetTextColor(dc), c.text);
        DeleteDC(dc);
    }
}

TEST_F(Win32WindowTest, TabWalksTheFormAndSkipsDisabledBoxes)
{
    SetFocus(control("Combo_board1"));
    std::vector<std::string> visited;
    for (int i = 0; i < 8; ++i) {
        visited.push_back(focusName());
        press(GetFocus(), VK_TAB);
    }
    // Model and count boxes are disabled at start and skipped; Tab leaves the memo.
    EXPECT_EQ(
        visited,
        (std::vector<std::string>{"Combo_board1", "Edit_board", "Combo_cpu1", "Edit_cpu", "Memo",
                                  "Combo_graphics1", "Edit_graphics", "Combo_disk1"}));
    press(control("Check_fdrive"), VK_TAB);
    EXPECT_EQ(focusName(), "Edit_fdrive");
    press(GetFocus(), VK_TAB);
    EXPECT_EQ(focusName(), "Check_km");
    press(control("Edit_total"), VK_TAB);
    EXPECT_EQ(focusName(), "Button1");
    press(GetFocus(), VK_TAB);
    EXPECT_EQ(focusName(), "Button2");
}

TEST_F(Win32WindowTest, EnlargingLeavesControlsInPlace)
{
    SetWindowPos(window->hwnd(), nullptr, 0, 0, 1000, 700, SWP_NOMOVE | SWP_NOZORDER);
    pump();
    const RECT button = placeInParent(control("Button2"));
    EXPECT_EQ(button.left, 432);
    EXPECT_EQ(button.top, 256);
    EXPECT_EQ(button.right - button.left, 113);
    const RECT list = placeInParent(control("Combo_cpu2"));
    EXPECT_EQ(list.left, 176);
    EXPECT_EQ(list.right - list.left, 185);
}

TEST_F(Win32WindowTest, AnotherDpiScalesPlacesAndFonts)
{
    moveToDoubleDpi();
    const RECT button = placeInParent(control("Button2"));
    EXPECT_EQ(button.left, 864);
    EXPECT_EQ(button.top, 512);
    EXPECT_EQ(button.right - button.left, 226);
    EXPECT_EQ(button.bottom - button.top, 50);
    // A list keeps at least its scaled height; Windows may add a pixel or two
    // so the font fits, never as much as a row's spacing.
    const RECT list = placeInParent(control("Combo_cpu1"));
    EXPECT_GE(list.bottom - list.top, 42);
    EXPECT_LT(list.bottom - list.top, 48);
    EXPECT_EQ(fontOf(control("Label9")).lfHeight, -21);
    EXPECT_EQ(fontOf(control("Edit_total")).lfHeight, -37);
    RECT outer{};
    GetWindowRect(window->hwnd(), &outer);
    EXPECT_EQ(outer.right - outer.left, 1232);
}

TEST_F(Win32WindowTest, KeyboardPickRunsTheCascadeOncePerPick)
{
    const HWND family = control("Combo_cpu1");
    const HWND model = control("Combo_cpu2");
    const HWND count = control("Combo_cpu3");
    press(family, VK_DOWN);  // the first family, picked as a user does
    EXPECT_EQ(window->handlerRuns(), 1);
    ASSERT_EQ(selection(family), 0);
    EXPECT_EQ(itemText(family, 0), L"AMD Athlon");
    EXPECT_TRUE(IsWindowEnabled(model));
    ASSERT_EQ(SendMessageW(model, CB_GETCOUNT, 0, 0), 11);
    EXPECT_EQ(selection(model), -1);
    EXPECT_EQ(itemText(model, 0), L"Athlon 2800+");

    press(model, VK_DOWN);
    EXPECT_EQ(window->handlerRuns(), 2);
    EXPECT_EQ(windowText(control("Edit_cpu")), L"89");
    EXPECT_NE(windowText(control("Memo")), L"");
    EXPECT_TRUE(IsWindowEnabled(count));
    press(count, VK_DOWN);
    EXPECT_EQ(window->handlerRuns(), 3);
    EXPECT_EQ(windowText(control("Edit_cpu")), L"178");
    EXPECT_EQ(tally.Count_cpu, 2);
}

TEST_F(Win32WindowTest, MousePickInTheOpenListRunsTheHandlerOnce)
{
    countNotificationsOfTheWindow();
    const HWND brand = control("Combo_ram1");
    const HWND list = openList(brand);
    ASSERT_TRUE(list);
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageW(list, WM_MOUSEMOVE, 0, at);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
    pump();
    EXPECT_EQ(selection(brand), 1);
    EXPECT_EQ(itemText(brand, 1), L"DDR2");
    EXPECT_GE(notificationsFrom(brand, CBN_SELCHANGE), 1);
    EXPECT_EQ(window->handlerRuns(), notificationsFrom(brand, CBN_SELCHANGE));
    EXPECT_TRUE(IsWindowEnabled(control("Combo_ram2")));
}

TEST_F(Win32WindowTest, SelectingFromCodeRaisesNoEvent)
{
    const HWND brand = control("Combo_graphics1");
    const HWND model = control("Combo_graphics2");
    const HWND count = control("Combo_graphics3");
    press(brand, VK_DOWN);
    press(model, VK_DOWN);
    press(count, VK_DOWN);
    ASSERT_EQ(selection(count), 1);
    EXPECT_EQ(tally.Count_graphics, 2);

    countNotificationsOfTheWindow();
    const int runs = window->handlerRuns();
    press(model, VK_DOWN);  // another card: the count goes back to "1" from code
    EXPECT_EQ(selection(count), 0);
    EXPECT_EQ(notificationsFrom(count, CBN_SELCHANGE), 0);
    EXPECT_EQ(window->handlerRuns(), runs + 1);
    EXPECT_EQ(tally.Count_graphics, 1);

    window->list("Combo_graphics1").selectIndex(1);
    pump();
    EXPECT_EQ(notificationsFrom(brand, CBN_SELCHANGE), 0);
    EXPECT_EQ(window->handlerRuns(), runs + 1);
}

TEST_F(Win32WindowTest, CheckBoxClickTicksTheAccessory)
{
    click("Check_vcard");
    EXPECT_EQ(SendMessageW(control("Check_vcard"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(control("Combo_vcard")));
    EXPECT_NE(windowText(control("Edit_vcard")), L"");
    EXPECT_EQ(window->handlerRuns(), 1);

    click("Check_km");  // keyboard and mouse off: its fixed labels grey out
    EXPECT_FALSE(IsWindowEnabled(control("Label21")));
    EXPECT_FALSE(IsWindowEnabled(control("Label22")));
    press(control("Check_km"), VK_SPACE);  // and on again from the keyboard
    EXPECT_EQ(SendMessageW(control("Check_km"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(control("Label22")));
}

// In the window's font "Designed by Zandry" is wider than the form's 73
// pixels: it reads whole, ends where the form's credit ends and keeps the
// form's 15-pixel margin to the window's right edge, at any dpi, and the
// window keeps its size.
TEST_F(Win32WindowTest, CreditReadsWholeInsideTheWindow)
{
    for (const UINT dpi : {96u, 192u}) {
        SCOPED_TRACE(dpi);
        if (dpi != 96)
            moveToDoubleDpi();
        const HWND credit = control("Label27");
        const RECT place = placeInParent(credit);
        const int needed = textWidth(credit, L"Designed by Zandry");
        EXPECT_GT(needed, MulDiv(73, dpi, 96)) << "in a font where it fits this proves nothing";
        EXPECT_GE(place.right - place.left, needed);
        EXPECT_EQ(place.right, MulDiv(512 + 73, dpi, 96));
        RECT client{};
        GetClientRect(window->hwnd(), &client);
        EXPECT_GE(client.right - place.right, MulDiv(15, dpi, 96));
        // Still clear of the buttons above it.
        EXPECT_GE(place.top, placeInParent(control("Button2")).bottom);
        RECT outer{};
        GetWindowRect(window->hwnd(), &outer);
        EXPECT_EQ(outer.right - outer.left, MulDiv(616, dpi, 96));
    }
}

// Every open list shows its items whole, however long: none runs under the
// scroll bar. Each brand list at start and at twice the dpi, and each model
// list after every pick of a brand, which fills it anew.
TEST_F(Win32WindowTest, OpenListsShowTheirLongestItemsWhole)
{
    const auto expectItemsWhole = [this](const char* name) {
        SCOPED_TRACE(name);
        const HWND box = control(name);
        const HWND list = openList(box);
        ASSERT_TRUE(list);
        RECT shown{};
        GetClientRect(list, &shown);
        RECT open{}, closed{};
        GetWindowRect(list, &open);
        GetWindowRect(box, &closed);
        EXPECT_GE(open.right - open.left, closed.right - closed.left);
        int widest = 0;
        const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            const std::wstring item = itemText(box, i);
            const int width = textWidth(list, item);
            widest = std::max(widest, width);
            // Windows draws an item a pixel or two in from the list's edge.
            EXPECT_LE(width + 2, shown.right) << narrow(item);
        }
        // No wider than the box where the items easily fit in it.
        if (2 * widest < closed.right - closed.left) {
            EXPECT_EQ(open.right - open.left, closed.right - closed.left);
        }
        SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
        pump();
    };

    const char* const rows[][2] = {{"Combo_board1", "Combo_board2"},
                                   {"Combo_cpu1", "Combo_cpu2"},
                                   {"Combo_graphics1", "Combo_graphics2"},
                                   {"Combo_disk1", "Combo_disk2"},
                                   {"Combo_ram1", "Combo_ram2"}};
    for (const auto& row : rows) {
        expectItemsWhole(row[0]);
        const HWND brand = control(row[0]);
        const int brands = static_cast<int>(SendMessageW(brand, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < brands; ++i) {
            press(brand, VK_DOWN);
            ASSERT_EQ(selection(brand), i);
            SCOPED_TRACE(narrow(itemText(brand, i)));
            expectItemsWhole(row[1]);
        }
    }
    EXPECT_EQ(itemText(control("Combo_cpu1"), 9), L"Intel Core 2 Extreme");

    moveToDoubleDpi();
    for (const auto& row : rows)
        expectItemsWhole(row[0]);
    expectItemsWhole("Combo_ram2");
}

TEST_F(Win32WindowTest, CreditLabelHandsTheAuthorsPageToTheShell)
{
    const HWND credit = control("Label27");
    SendMessageW(credit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(credit, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    pump();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].owner, window->hwnd());
    EXPECT_EQ(opened[0].message, L"https://github.com/zandry/tovalin");
    EXPECT_TRUE(shownBoxes.empty());
}

TEST_F(Win32WindowTest, HandlerExceptionShowsTheErrorBoxAndCarriesOn)
{
    throwOnOpen = true;
    SendMessageW(control("Label27"), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    pump();
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].owner, window->hwnd());
    EXPECT_EQ(shownBoxes[0].message, L"浏览器打不开");
    ASSERT_TRUE(IsWindow(window->hwnd()));
    click("Button1");
    EXPECT_NE(windowText(control("Edit_total")), L"");
}

TEST_F(Win32WindowTest, CloseButtonAndTitleBarCloseEndTheWindow)
{
    const HWND hwnd = window->hwnd();
    click("Button2");
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(window->hwnd(), nullptr);
}

TEST_F(Win32WindowTest, OpensAtTheFormsPlaceWhenItFits)
{
    RECT outer{};
    GetWindowRect(window->hwnd(), &outer);
    EXPECT_EQ(outer.left, 239);
    EXPECT_EQ(outer.top, 170);
}

// The widest texts a wattage box can be given, from every model at every
// count, read in full in the 33-pixel box without scrolling; the box keeps
// its size and place, and a short text gets the form's font back.
TEST_F(Win32WindowTest, WattageBoxesShowTheirWidestTextsInFull)
{
    const HWND box = control("Edit_cpu");
    const HFONT designed = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
    const auto width = [box](HFONT font, const std::wstring& text) {
        const HDC dc = GetDC(box);
        const HGDIOBJ old = SelectObject(dc, font);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(box, dc);
        return static_cast<int>(extent.cx);
    };
    std::vector<std::pair<int, std::wstring>> texts;
    for (const Catalogue* catalogue : {&motherboardCatalogue(), &processorCatalogue(),
                                       &graphicsCatalogue(), &diskCatalogue(), &memoryCatalogue()})
        for (const CatalogueEntry& entry : catalogue->entries())
            for (int count = 1; count <= 10; ++count) {
                const std::wstring text =
                    widen(wattageText(count * entry.watts, systemNumberFormat()));
                texts.emplace_back(width(designed, text), text);
            }
    std::sort(texts.rbegin(), texts.rend());
    texts.resize(5);
    texts.emplace_back(0, L"120.54");
    texts.emplace_back(0, L"195.75");

    RECT area{};
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    const RECT place = placeInParent(box);
    for (const auto& [designedWidth, text] : texts) {
        SCOPED_TRACE(narrow(text));
        window->textBox("Edit_cpu").setText(narrow(text));
        SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
        const HFONT shown = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
        EXPECT_LE(width(shown, text), area.right - area.left);
        LOGFONTW lf{};
        GetObjectW(shown, sizeof lf, &lf);
        EXPECT_LE(-lf.lfHeight, 11);
        EXPECT_GE(-lf.lfHeight, 8);  // still readable
        const RECT now = placeInParent(box);
        EXPECT_TRUE(EqualRect(&now, &place));
    }
    EXPECT_GE(texts.front().first, area.right - area.left) << "no text needed fitting";
    window->textBox("Edit_cpu").setText("89");
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)), designed);
}

// Screen-reader names. Windows' screen readers take a control's name from
// oleacc, which the window annotates with the form's names. Wine's oleacc
// keeps no annotations (its service answers E_NOTIMPL), so here a recording
// service is registered for the same class id, as COM lets a process do, and
// the window's annotations are checked as oleacc would receive them.
class RecordingAnnotations final : public IAccPropServices, public IClassFactory {
public:
    struct Set {
        HWND hwnd;
        DWORD object;
        DWORD child;
        GUID property;
        std::wstring text;  // a string property
        LONG number = 0;  // a VT_I4 one
    };
    struct Cleared {
        HWND hwnd;
        std::vector<GUID> properties;
        bool windowThere;  // oleacc must still find the window to forget it
    };
    std::vector<Set> set;
    std::vector<Cleared> cleared;

    void registerForThisProcess()
    {
        ASSERT_EQ(CoRegisterClassObject(CLSID_AccPropServices, static_cast<IClassFactory*>(this),
                                        CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
                  S_OK);
    }
    void revoke()
    {
        if (cookie)
            CoRevokeClassObject(cookie);
        cookie = 0;
    }

    // The annotations of one control.
    std::vector<Set> of(HWND hwnd) const
    {
        std::vector<Set> found;
        std::copy_if(set.begin(), set.end(), std::back_inserter(found),
                     [hwnd](const Set& s) { return s.hwnd == hwnd; });
        return found;
    }
    std::wstring text(HWND hwnd, const GUID& property) const
    {
        for (const Set& s : set)
            if (s.hwnd == hwnd && s.property == property)
                return s.text;
        return L"(none)";
    }

    // IUnknown: one object that lives as long as the test.
    HRESULT WINAPI QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IAccPropServices)
            *object = static_cast<IAccPropServices*>(this);
        else if (iid == IID_IClassFactory)
            *object = static_cast<IClassFactory*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    ULONG WINAPI AddRef() override { return 2; }
    ULONG WINAPI Release() override { return 1; }

    // IClassFactory
    HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        return outer ? CLASS_E_NOAGGREGATION : QueryInterface(iid, object);
    }
    HRESULT WINAPI LockServer(BOOL) override { return S_OK; }

    // IAccPropServices: what the window uses is recorded, the rest refused.
    HRESULT WINAPI SetHwndPropStr(HWND hwnd, DWORD object, DWORD child, MSAAPROPID property,
                                  LPCWSTR text) override
    {
        set.push_back({hwnd, object, child, property, text});
        return S_OK;
    }
    HRESULT WINAPI SetHwndProp(HWND hwnd, DWORD object, DWORD child, MSAAPROPID property,
                               VARIANT value) override
    {
        if (value.vt != VT_I4)
            return E_INVALIDARG;
        set.push_back({hwnd, object, child, property, {}, value.lVal});
        return S_OK;
    }
    HRESULT WINAPI ClearHwndProps(HWND hwnd, DWORD object, DWORD child,
                                  const MSAAPROPID* properties, int count) override
    {
        if (object != static_cast<DWORD>(OBJID_CLIENT) || child != CHILDID_SELF)
            return E_INVALIDARG;
        cleared.push_back({hwnd, {properties, properties + count}, IsWindow(hwnd) != FALSE});
        return S_OK;
    }
    HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                 AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                     AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                      AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override
    {
        return E_NOTIMPL;
    }

private:
    DWORD cookie = 0;
};

class Win32ScreenReaderNamesTest : public Win32WindowTest {
protected:
    void SetUp() override
    {
        annotations.registerForThisProcess();
        Win32WindowTest::SetUp();
        // The window names its controls once its first frame is up, or when
        // a screen reader first asks, whichever comes first; a test's pump
        // never sees the program's loop go idle, so it asks, as a screen
        // reader does when the focus moves.
        askAsAScreenReader(GetFocus());
    }
    void TearDown() override
    {
        Win32WindowTest::TearDown();
        annotations.revoke();
    }

    // What the names must be set by: the screen reader reads them once
    // this returns.
    static void askAsAScreenReader(HWND control)
    {
        void* object = nullptr;
        if (SUCCEEDED(AccessibleObjectFromWindow(control, OBJID_CLIENT, IID_IAccessible, &object)))
            static_cast<IAccessible*>(object)->Release();
    }

    // Every annotation was taken back once, whole, while its control existed.
    void expectAllTakenBack()
    {
        std::map<HWND, std::vector<GUID>> given;
        for (const auto& s : annotations.set)
            given[s.hwnd].push_back(s.property);
        ASSERT_EQ(annotations.cleared.size(), given.size());
        for (const auto& c : annotations.cleared) {
            ASSERT_TRUE(given.count(c.hwnd)) << "cleared twice or never annotated";
            EXPECT_TRUE(std::is_permutation(c.properties.begin(), c.properties.end(),
                                            given[c.hwnd].begin(), given[c.hwnd].end()));
            EXPECT_TRUE(c.windowThere);
            given.erase(c.hwnd);
        }
    }

    RecordingAnnotations annotations;
};

TEST_F(Win32ScreenReaderNamesTest, EveryControlIsNamedAsTheFormSays)
{
    for (const ControlSpec& c : formInventory()) {
        SCOPED_TRACE(std::string(c.name));
        const HWND hwnd = control(std::string(c.name).c_str());
        std::size_t expected = 1;
        for (const auto& s : annotations.of(hwnd)) {
            // The control's own client object, which a screen reader reads.
            EXPECT_EQ(s.object, static_cast<DWORD>(OBJID_CLIENT));
            EXPECT_EQ(s.child, static_cast<DWORD>(CHILDID_SELF));
        }
        EXPECT_EQ(annotations.text(hwnd, PROPID_ACC_NAME), widen(c.accessibleName));
        if (!c.accessibleDescription.empty()) {
            ++expected;
            EXPECT_EQ(annotations.text(hwnd, PROPID_ACC_DESCRIPTION),
                      widen(c.accessibleDescription));
        }
        if (c.name == "Label27")
            ++expected;  // its role, below
        EXPECT_EQ(annotations.of(hwnd).size(), expected);
    }
    // Nothing but the form's controls, one set of names each.
    std::size_t total = 0;
    for (const ControlSpec& c : formInventory())
        total += annotations.of(control(std::string(c.name).c_str())).size();
    EXPECT_EQ(annotations.set.size(), total);

    // The ones Windows itself would get wrong: no caption, no text, a value.
    EXPECT_EQ(annotations.text(control("Combo_cpu1"), PROPID_ACC_NAME), L"CPU 系列");
    EXPECT_EQ(annotations.text(control("Check_cdrom"), PROPID_ACC_NAME), L"光驱");
    EXPECT_EQ(annotations.text(control("Edit_total"), PROPID_ACC_NAME), L"总功率");
    EXPECT_EQ(annotations.text(control("Label22"), PROPID_ACC_NAME), L"键盘鼠标 功率 2.5");
    EXPECT_EQ(annotations.text(control("Label9"), PROPID_ACC_NAME), L"主板");  // no trailing blank

    // The credit label reads as a link that opens the author's page.
    const auto credit = annotations.of(control("Label27"));
    const auto role = std::find_if(credit.begin(), credit.end(),
                                   [](const auto& s) { return s.property == PROPID_ACC_ROLE; });
    ASSERT_NE(role, credit.end());
    EXPECT_EQ(role->number, ROLE_SYSTEM_LINK);
    EXPECT_EQ(annotations.text(control("Label27"), PROPID_ACC_DESCRIPTION), L"打开作者的主页");
}

TEST_F(Win32ScreenReaderNamesTest, NamesGoWithTheWindowHoweverItCloses)
{
    // The user closes it: the window goes before its owner object does.
    click("Button2");
    EXPECT_EQ(window->hwnd(), nullptr);
    expectAllTakenBack();

    // The owner object goes with the window still open.
    annotations.set.clear();
    annotations.cleared.clear();
    window = std::make_unique<Win32MainWindow>(tally, systemNumberFormat());
    window->show();
    askAsAScreenReader(window->control("Combo_cpu1"));
    ASSERT_FALSE(annotations.set.empty());
    EXPECT_TRUE(annotations.cleared.empty());
    window.reset();
    expectAllTakenBack();
}

// A thread that never entered COM: the window opens and works all the same,
// and enters COM itself for the names, and leaves it when it goes.
TEST(Win32ScreenReaderNames, WindowWorksWithoutCom)
{
    bool opened = false, ticked = false, left = false;
    std::thread([&] {
        {
            PowerTally tally;
            Win32MainWindow window(tally, NumberFormat{});
            opened = window.hwnd() != nullptr;
            window.nameControls();
            SendMessageW(window.control("Check_cdrom"), BM_CLICK, 0, 0);
            ticked = window.handlerRuns() == 1;
        }
        // S_FALSE would mean the window left the thread in COM.
        left = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) == S_OK;
        CoUninitialize();
    }).join();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(left);
}

// What a screen reader reads, through oleacc itself. Wine's oleacc keeps no
// annotations and its check box has no default action, so under Wine these
// are skipped; on Windows they read the names back.
class Win32MsaaTest : public Win32WindowTest {
protected:
    static IAccessible* accessible(HWND hwnd)
    {
        void* object = nullptr;
        if (FAILED(AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, IID_IAccessible, &object)))
            throw std::runtime_error("no accessible object");
        return static_cast<IAccessible*>(object);
    }
    static VARIANT self()
    {
        VARIANT v{};
        v.vt = VT_I4;
        v.lVal = CHILDID_SELF;
        return v;
    }
    // A BSTR property of the control's client object, "(none)" where it has none.
    template <typename Get> static std::wstring read(HWND hwnd, Get get)
    {
        IAccessible* object = accessible(hwnd);
        BSTR text = nullptr;
        const HRESULT hr = (object->*get)(self(), &text);
        object->Release();
        std::wstring result = hr == S_OK && text ? std::wstring(text) : L"(none)";
        SysFreeString(text);
        return result;
    }
    std::wstring name(const char* c) { return read(control(c), &IAccessible::get_accName); }

    // Does this oleacc keep annotations at all?
    bool annotationsKept()
    {
        void* services = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, &services)))
            return false;
        auto* probe = static_cast<IAccPropServices*>(services);
        const HRESULT hr = probe->SetHwndPropStr(window->hwnd(), OBJID_CLIENT, CHILDID_SELF,
                                                 PROPID_ACC_HELP, L"probe");
        if (SUCCEEDED(hr))
            probe->ClearHwndProps(window->hwnd(), OBJID_CLIENT, CHILDID_SELF, &PROPID_ACC_HELP, 1);
        probe->Release();
        return hr != E_NOTIMPL;
    }
};

TEST_F(Win32MsaaTest, ScreenReaderReadsTheFormsNames)
{
    if (!annotationsKept())
        GTEST_SKIP() << "this oleacc keeps no annotations (Wine)";
    for (const ControlSpec& c : formInventory())
        EXPECT_EQ(read(control(std::string(c.name).c_str()), &IAccessible::get_accName),
                  widen(c.accessibleName))
            << c.name;
    EXPECT_EQ(name("Combo_cpu1"), L"CPU 系列");
    EXPECT_EQ(name("Check_cdrom"), L"光驱");
    EXPECT_EQ(name("Edit_total"), L"总功率");
    EXPECT_EQ(name("Label22"), L"键盘鼠标 功率 2.5");
    EXPECT_EQ(read(control("Label27"), &IAccessible::get_accDescription), L"打开作者的主页");

    // A pick changes the list's value, never its name.
    press(control("Combo_cpu1"), VK_DOWN);
    ASSERT_GE(selection(control("Combo_cpu1")), 0);
    EXPECT_EQ(name("Combo_cpu1"), L"CPU 系列");
    EXPECT_EQ(read(control("Combo_cpu1"), &IAccessible::get_accValue),
              itemText(control("Combo_cpu1"), selection(control("Combo_cpu1"))));
}

TEST_F(Win32MsaaTest, DefaultActionTicksACheckBoxLikeAClick)
{
    IAccessible* box = accessible(control("Check_cdrom"));
    const HRESULT hr = box->accDoDefaultAction(self());
    box->Release();
    if (hr == E_NOTIMPL)
        GTEST_SKIP() << "this oleacc's check box has no default action (Wine)";
    ASSERT_EQ(hr, S_OK);
    pump();  // Windows posts the click
    EXPECT_EQ(SendMessageW(control("Check_cdrom"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(control("Combo_cdrom")));
    EXPECT_EQ(window->handlerRuns(), 1);
}

// The total and the memo: exactly red and blue normally; under high contrast
// the same hue at a readable lightness on whatever the box background is.
TEST(Win32Colours, HighContrastKeepsTheHueAndReads)
{
    EXPECT_EQ(boxTextColour(TextColour::Red, false, RGB(255, 255, 255)), RGB(255, 0, 0));
    EXPECT_EQ(boxTextColour(TextColour::Blue, false, RGB(0, 0, 0)), RGB(0, 0, 255));
    const auto rgb = [](COLORREF c) { return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; };
    for (const COLORREF background :
         {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 128), RGB(32, 32, 32)}) {
        const COLORREF red = boxTextColour(TextColour::Red, true, background);
        const COLORREF blue = boxTextColour(TextColour::Blue, true, background);
        EXPECT_GE(contrastRatio(rgb(red), rgb(background)), 4.5) << std::hex << background;
        EXPECT_GE(contrastRatio(rgb(blue), rgb(background)), 4.5) << std::hex << background;
        EXPECT_TRUE(GetRValue(red) > GetGValue(red) && GetGValue(red) == GetBValue(red));
        EXPECT_TRUE(GetBValue(blue) > GetRValue(blue) && GetRValue(blue) == GetGValue(blue));
    }
}

// Start-up and the loop: the exit code of a normal close and of a failure.
TEST(Win32StartUp, ClosingEndsTheLoopWithZero)
{
    for (const bool byButton : {true, false}) {
        PowerTally tally;
        const int code = runMainWindow([&] {
            auto window = std::make_unique<Win32MainWindow>(tally, NumberFormat{});
            if (byButton)
                PostMessageW(window->control("Button2"), BM_CLICK, 0, 0);
            else
                PostMessageW(window->hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
            return window;
        });
        EXPECT_EQ(code, 0) << (byButton ? "close button" : "title bar");
    }
}

TEST(Win32StartUp, FailureShowsTheErrorBoxAndExitsWithOne)
{
    shownBoxes.clear();
    const ErrorBoxFunction previous = setErrorBoxFunction(recordBox);
    EXPECT_EQ(runMainWindow([]() -> std::unique_ptr<Win32MainWindow> {
                  throw std::runtime_error("无法启动");
              }),
              1);
    EXPECT_EQ(runMainWindow([]() -> std::unique_ptr<Win32MainWindow> { throw 42; }), 1);
    setErrorBoxFunction(previous);
    ASSERT_EQ(shownBoxes.size(), 2u);
    EXPECT_EQ(shownBoxes[0].owner, nullptr);
    EXPECT_EQ(shownBoxes[0].message, L"无法启动");
    EXPECT_EQ(shownBoxes[1].message, L"");  // a thrown value without a message
}

// The main windows of this thread still alive, by their class.
std::vector<HWND> mainWindowsLeft()
{
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM list) {
            if (className(hwnd) == L"TForm1")
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// A step of building the window, made to fail: the occurrence-th time it
// starts (a control step starts once per control).
struct FailedStep {
    const char* name;
    BuildStep step;
    int occurrence;
};
void PrintTo(const FailedStep& failed, std::ostream* out) { *out << failed.name; }
std::optional<FailedStep> stepToFail;
int stepsStarted = 0;

// What was there when the step failed, and when the error box showed.
struct AtFailure {
    std::vector<HWND> windows;
    std::vector<HFONT> fonts;  // the controls' fonts
} atFailure;
struct WhenBoxShowed {
    std::vector<HWND> windows;
    bool quitWaiting = false;  // would end a real box's loop at once
} whenBoxShowed;

void recordBoxAndWhatIsLeft(HWND owner, const std::wstring& message)
{
    recordBox(owner, message);
    whenBoxShowed.windows = mainWindowsLeft();
    MSG quit{};
    whenBoxShowed.quitWaiting = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

}  // namespace

// Takes the place of the program's own, which does nothing.
void tovalin::beginBuildStep(BuildStep step)
{
    if (!stepToFail || step != stepToFail->step || ++stepsStarted != stepToFail->occurrence)
        return;
    atFailure.windows = mainWindowsLeft();
    for (const HWND window : atFailure.windows)
        EnumChildWindows(
            window,
            [](HWND child, LPARAM fonts) {
                if (const auto font =
                        reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)))
                    reinterpret_cast<std::vector<HFONT>*>(fonts)->push_back(font);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&atFailure.fonts));
    throw std::runtime_error("无法创建窗口");
}

namespace {

// Each step after the window exists fails in turn: the error box still
// shows, by then the window and its controls are gone (a window left behind
// would point at the freed object while the box delivers its messages),
// nothing has posted the quit that would close the box at once, and the
// fonts are given back.
class Win32BuildFailureTest : public ::testing::TestWithParam<FailedStep> { };

TEST_P(Win32BuildFailureTest, LeavesNoWindowAndStillShowsTheErrorBox)
{
    ASSERT_TRUE(mainWindowsLeft().empty());
    shownBoxes.clear();
    atFailure = {};
    whenBoxShowed = {};
    stepToFail = GetParam();
    stepsStarted = 0;
    const ErrorBoxFunction previous = setErrorBoxFunction(recordBoxAndWhatIsLeft);
    PowerTally tally;
    const int code = runMainWindow([&] {
        auto window = std::make_unique<Win32MainWindow>(tally, NumberFormat{});
        // Built after all: the step was never reached. End the loop.
        PostMessageW(window->hwnd(), WM_CLOSE, 0, 0);
        return window;
    });
    setErrorBoxFunction(previous);
    stepToFail.reset();

    EXPECT_EQ(code, 1);
    EXPECT_EQ(atFailure.windows.size(), 1u) << "the step should run with the window up";
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].owner, nullptr);
    EXPECT_EQ(shownBoxes[0].message, L"无法创建窗口");
    EXPECT_TRUE(whenBoxShowed.windows.empty());
    EXPECT_FALSE(whenBoxShowed.quitWaiting);
    for (const HFONT font : atFailure.fonts)
        EXPECT_EQ(GetObjectType(font), 0u) << "a font outlived the window";

    // A window left behind is taken down here, cut loose from the freed
    // object first, so that the tests after this one still run.
    for (const HWND left : mainWindowsLeft()) {
        SetWindowLongPtrW(left, GWLP_USERDATA, 0);
        DestroyWindow(left);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, Win32BuildFailureTest,
                         ::testing::Values(FailedStep{"Fonts", BuildStep::Fonts, 1},
                                           FailedStep{"FirstControl", BuildStep::Control, 1},
                                           FailedStep{"MiddleControl", BuildStep::Control,
                                                      static_cast<int>(formInventory().size() / 2)},
                                           FailedStep{"LastControl", BuildStep::Control,
                                                      static_cast<int>(formInventory().size())},
                                           FailedStep{"Placement", BuildStep::Placement, 1},
                                           FailedStep{"Form", BuildStep::Form, 1},
                                           FailedStep{"Handlers", BuildStep::Handlers, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The total with the decimal separator of the user's regional settings,
// changed for the test and put back after.
class Win32SeparatorTest : public ::testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override
    {
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8);
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, GetParam()));
    }
    void TearDown() override { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved); }
    wchar_t saved[8]{};
};

TEST_P(Win32SeparatorTest, TotalAtStartShowsKeyboardAndMouse)
{
    EXPECT_EQ(systemNumberFormat().decimalSeparator, narrow(GetParam()));
    PowerTally tally;
    Win32MainWindow window(tally, systemNumberFormat());
    SendMessageW(window.control("Button1"), BM_CLICK, 0, 0);
    EXPECT_EQ(windowText(window.control("Edit_total")),
              std::wstring(L"总功率:2") + GetParam() + L"5w!");
    EXPECT_EQ(tally.Watt_total, 2.5);
}

INSTANTIATE_TEST_SUITE_P(Separators, Win32SeparatorTest, ::testing::Values(L".", L","),
                         [](const auto& info) { return info.index == 0 ? "point" : "comma"; });

}  // namespace
