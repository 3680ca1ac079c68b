#include "model/reference_form.h"

#if defined(_WIN32)
#include <windows.h>
#elif !defined(__EMSCRIPTEN__)
#include <iconv.h>
#endif

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "controls/item_order.h"
#include "form/form.h"
#include "pickers/catalogue/catalogue.h"

namespace tovalin::model {
namespace {

using Texts = std::vector<std::string>;

struct PickerRowData {
    std::string role;
    Texts brands;  // as the brand box shows them
    int countItems;  // 0: no count box
    const Catalogue& (*catalogue)();
    bool emptiesWattageFirst;
    bool writesMemo;
};

const std::vector<PickerRowData>& pickerRows()
{
    static const std::vector<PickerRowData> rows{
        {"board", {"Ati", "Intel", "Nvidia", "Sis", "Via"}, 0, motherboardCatalogue, true, false},
        {"cpu",
         {"AMD Athlon", "AMD Athlon X2", "AMD Phenom II X3", "AMD Phenom II X4", "AMD Phenom X3",
          "AMD Phenom X4", "AMD Sempron", "Intel Celeron", "Intel Core 2 Duo",
          "Intel Core 2 Extreme", "Intel Core 2 Quad", "Intel Core i7", "Intel Core i7 Extreme",
          "Intel Pentium", "Intel Pentium 4", "Intel Pentium D", "Intel Pentium Extreme"},
         2,
         processorCatalogue,
         true,
         true},
        {"graphics", {"ATI", "NVIDIA"}, 2, graphicsCatalogue, false, false},
        {"disk",
         {"迈拓(金钻)", "日立", "三星", "西部数据", "希捷"},
         10,
         diskCatalogue,
         false,
         false},
        {"ram", {"DDR", "DDR2", "DDR3"}, 4, memoryCatalogue, false, false},
    };
    return rows;
}

struct AccessoryData {
    std::string role;
    double unitWatts;
};

const std::vector<AccessoryData>& accessories()
{
    static const std::vector<AccessoryData> rows{
        {"cdrom", 23}, {"vcard", 26.4}, {"ncard", 6.8}, {"scard", 8.5}, {"modem", 6}, {"scsi", 10},
        {"usb", 2.5},  {"1394", 8},     {"fdrive", 4},  {"cfan", 3},    {"chfan", 3},
    };
    return rows;
}

constexpr double kKeyboardMouseWatts = 2.5;

const std::vector<std::pair<std::string, std::string>>& labelCaptions()
{
    static const std::vector<std::pair<std::string, std::string>> captions{
        {"Label1", "主件"},    {"Label2", "组件 "},       {"Label3", "显卡"},
        {"Label4", "功率 "},   {"Label5", "硬盘"},        {"Label6", "内存"},
        {"Label7", "光驱"},    {"Label8", "视频卡"},      {"Label9", "主板 "},
        {"Label10", "数量 "},  {"Label11", "1 "},         {"Label12", "CPU"},
        {"Label13", "网卡"},   {"Label14", "声卡"},       {"Label15", "内置Modem"},
        {"Label16", "SCSI卡"}, {"Label17", "USB设备"},    {"Label18", "1394设备"},
        {"Label19", "软驱"},   {"Label20", "键盘鼠标"},   {"Label21", "1"},
        {"Label22", "2.5"},    {"Label23", "处理器风扇"}, {"Label24", "机箱风扇"},
        {"Label25", "附件"},   {"Label26", "CPU参数"},    {"Label27", "Designed by Zandry"},
    };
    return captions;
}

Texts countTexts(int n)
{
    Texts texts;
    for (int i = 1; i <= n; ++i)
        texts.push_back(std::to_string(i));
    return texts;
}

// Which row a control belongs to, and as what.
enum class Role { Brand, Model, Count, AccessoryCheck, KeyboardMouse, None };

struct Owner {
    Role role = Role::None;
    std::string row;  // the row's role name
    const PickerRowData* picker = nullptr;
    const AccessoryData* accessory = nullptr;
};

Owner ownerOf(std::string_view control)
{
    for (const PickerRowData& row : pickerRows()) {
        if (control == "Combo_" + row.role + "1")
            return {Role::Brand, row.role, &row};
        if (control == "Combo_" + row.role + "2")
            return {Role::Model, row.role, &row};
        if (row.countItems > 0 && control == "Combo_" + row.role + "3")
            return {Role::Count, row.role, &row};
    }
    for (const AccessoryData& row : accessories()) {
        if (control == "Combo_" + row.role)
            return {Role::Count, row.role, nullptr, &row};
        if (control == "Check_" + row.role)
            return {Role::AccessoryCheck, row.role, nullptr, &row};
    }
    if (control == "Check_km")
        return {Role::KeyboardMouse, "km"};
    return {};
}

// One UTF-8 character starting at `i`, judged by its lead byte alone: the
// lists hold only well-formed text.
std::string_view nextChar(std::string_view s, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view c = s.substr(i, n);
    i += n;
    return c;
}

unsigned gb2312Of(std::string_view utf8Char)
{
    static std::map<std::string, unsigned, std::less<>> cache;
    if (const auto it = cache.find(utf8Char); it != cache.end())
        return it->second;
    std::string in(utf8Char);
#ifdef __EMSCRIPTEN__
    // The C library compiled to WebAssembly converts to no Chinese code page:
    // there the reference takes the program's own table, which the Linux and
    // Windows builds check against their converters. The page's runs use the
    // reference to make events only; what the page must show is the form's.
    char32_t c = static_cast<unsigned char>(in[0]) & (0x7F >> in.size());
    for (std::size_t k = 1; k < in.size(); ++k)
        c = (c << 6) | (static_cast<unsigned char>(in[k]) & 0x3F);
    const unsigned code = tovalin::gb2312Code(c);
    if (code == 0)
        throw std::runtime_error("not a GB 2312 character: " + in);
    cache.emplace(std::string(utf8Char), code);
    return code;
#else
    char out[8] = {};
#ifdef _WIN32
    // Windows' code page 936 (GBK) agrees with GB 2312 on every GB 2312 character.
    wchar_t wide[2] = {};
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, in.data(),
                                          static_cast<int>(in.size()), wide, 2);
    BOOL lossy = FALSE;
    const int bytes =
        units == 1 ? WideCharToMultiByte(936, 0, wide, 1, out, sizeof out, nullptr, &lossy) : 0;
    const std::size_t done = bytes <= 0 || lossy ? static_cast<std::size_t>(-1) : 0;
    const char* outPtr = out + (bytes > 0 ? bytes : 0);
#else
    const iconv_t cd = iconv_open("GB2312", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv cannot convert to GB2312");
    char* inPtr = in.data();
    char* outPtr = out;
    std::size_t inLeft = in.size();
    std::size_t outLeft = sizeof out;
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
#endif
    if (done == static_cast<std::size_t>(-1) || outPtr - out != 2)
        throw std::runtime_error("not a GB 2312 character: " + in);
    const unsigned code =
        static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1]);
    cache.emplace(std::string(utf8Char), code);
    return code;
#endif
}

std::pair<int, unsigned> charKey(std::string_view c)
{
    if (c.size() > 1)
        return {3, gb2312Of(c)};
    const auto ch = static_cast<unsigned char>(c[0]);
    if (ch >= '0' && ch <= '9')
        return {1, ch};
    if (ch >= 'a' && ch <= 'z')
        return {2, ch - 'a' + 'A'};
    if (ch >= 'A' && ch <= 'Z')
        return {2, ch};
    return {0, ch};
}

Texts sortedCopy(const std::vector<std::string_view>& texts)
{
    Texts sorted(texts.begin(), texts.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return referenceLess(a, b);
    });
    return sorted;
}

}  // namespace

bool referenceLess(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const auto ka = charKey(nextChar(a, i));
        const auto kb = charKey(nextChar(b, j));
        if (ka != kb)
            return ka < kb;
    }
    return i == a.size() && j < b.size();
}

bool isBrandList(std::string_view list)
{
    return std::any_of(pickerRows().begin(), pickerRows().end(), [list](const PickerRowData& row) {
        return list == "Combo_" + row.role + "1";
    });
}

const std::vector<std::string>& clickableControls()
{
    static const std::vector<std::string> controls = [] {
        std::vector<std::string> names;
        for (const AccessoryData& row : accessories())
            names.push_back("Check_" + row.role);
        names.insert(names.end(), {"Check_km", "Button1", "Button2", "Label27"});
        return names;
    }();
    return controls;
}

ReferenceForm::ReferenceForm(std::string decimalSeparator)
    : separator_(std::move(decimalSeparator))
{
    for (const PickerRowData& row : pickerRows()) {
        lists["Combo_" + row.role + "1"] = {row.brands, -1, true};
        lists["Combo_" + row.role + "2"] = {{}, -1, false};
        if (row.countItems > 0) {
            lists["Combo_" + row.role + "3"] = {countTexts(row.countItems), 0, false};
            tally.counts[row.role] = 1;
        }
        boxes["Edit_" + row.role];
        tally.watts[row.role] = 0;
    }
    for (const AccessoryData& row : accessories()) {
        lists["Combo_" + row.role] = {countTexts(10), 0, false};
        boxes["Edit_" + row.role];
        checks["Check_" + row.role] = false;
        tally.watts[row.role] = 0;
        tally.counts[row.role] = 1;
    }
    checks["Check_km"] = true;
    tally.watts["km"] = kKeyboardMouseWatts;
    boxes["Memo"];
    boxes["Edit_total"];
    for (const auto& [name, caption] : labelCaptions())
        labels[name] = {caption, true};
}

std::string ReferenceForm::wattText(double watts) const
{
    // %.15g is the nearest 15-digit decimal, trailing zeros dropped, in fixed
    // notation over the whole range this program's values can reach. The test
    // processes never call setlocale, so the C locale's point is the point.
    if (watts == 0)
        return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", watts);
    std::string text(buf);
    if (const auto dot = text.find('.'); dot != std::string::npos)
        text.replace(dot, 1, separator_);
    return text;
}

bool ReferenceForm::canPick(std::string_view list, int index) const
{
    const auto it = lists.find(list);
    return it != lists.end() && it->second.enabled && index >= 0 &&
        index < static_cast<int>(it->second.items.size());
}

bool ReferenceForm::isClickable(std::string_view control)
{
    const auto& all = clickableControls();
    return std::find(all.begin(), all.end(), control) != all.end();
}

void ReferenceForm::pick(std::string_view list, int index)
{
    if (!canPick(list, index))
        throw std::logic_error("the reference cannot pick " + std::string(list));
    lists.find(list)->second.selected = index;
    const Owner owner = ownerOf(list);
    switch (owner.role) {
    case Role::Brand: {
        const PickerRowData& row = *owner.picker;
        RefList& models = lists["Combo_" + row.role + "2"];
        models.enabled = true;
        models.items =
            sortedCopy(row.catalogue().modelsOf(lists["Combo_" + row.role + "1"].text()));
        models.selected = -1;
        break;
    }
    case Role::Model: {
        const PickerRowData& row = *owner.picker;
        std::string& box = boxes["Edit_" + row.role];
        if (row.emptiesWattageFirst)
            box.clear();
        if (row.countItems > 0) {
            RefList& count = lists["Combo_" + row.role + "3"];
            count.selected = 0;
            count.enabled = true;
            tally.counts[row.role] = 1;
        }
        const CatalogueEntry* entry = row.catalogue().find(lists["Combo_" + row.role + "2"].text());
        if (entry) {
            tally.watts[row.role] = entry->watts;
            box = wattText(entry->watts);
            if (row.writesMemo)
                boxes["Memo"] = std::string(entry->parameters);
        }
        break;
    }
    case Role::Count:
        // Picker and accessory rows alike: count x the unit wattage in the tally.
        tally.counts[owner.row] = index + 1;
        boxes["Edit_" + owner.row] = wattText(tally.counts[owner.row] * tally.watts[owner.row]);
        break;
    default:
        break;  // no list of the form is without a handler; nothing to do if one were
    }
}

void ReferenceForm::click(std::string_view control)
{
    if (!isClickable(control))
        throw std::logic_error("the reference cannot click " + std::string(control));
    if (const auto check = checks.find(control); check != checks.end())
        check->second = !check->second;

    const Owner owner = ownerOf(control);
    if (owner.role == Role::AccessoryCheck) {
        RefList& count = lists["Combo_" + owner.row];
        if (checks[std::string(control)]) {
            count.enabled = true;
            tally.watts[owner.row] = owner.accessory->unitWatts;
            boxes["Edit_" + owner.row] = wattText(owner.accessory->unitWatts);
        } else {
            count.enabled = false;
            tally.watts[owner.row] = 0;
            boxes["Edit_" + owner.row].clear();
            count.selected = 0;
            tally.counts[owner.row] = 1;
        }
    } else if (owner.role == Role::KeyboardMouse) {
        const bool ticked = checks["Check_km"];
        tally.watts["km"] = ticked ? kKeyboardMouseWatts : 0;
        labels["Label21"].enabled = ticked;
        labels["Label22"].enabled = ticked;
    } else if (control == "Button1") {
        long double sum = 0;
        for (const char* role :
             {"graphics", "board", "cpu", "disk", "ram", "cdrom", "vcard", "ncard", "scard",
              "modem", "scsi", "usb", "1394", "fdrive", "km", "cfan", "chfan"}) {
            const auto count = tally.counts.find(role);
            const long double n = count == tally.counts.end() ? 1 : count->second;
            sum += n * static_cast<long double>(tally.watts[role]);
        }
        tally.total = static_cast<double>(sum);
        boxes["Edit_total"] = "总功率:" + wattText(tally.total) + "w!";
    } else if (control == "Button2") {
        closed = true;
    } else if (control == "Label27") {
        openedUrls.emplace_back(kAuthorPage);
    }
}

}  // namespace tovalin::model
