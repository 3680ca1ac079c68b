#include "form/inventory.h"

#include <algorithm>
#include <array>
#include <vector>

#include "pickers/catalogue/catalogue.h"

namespace tovalin {
namespace {

constexpr std::array<std::string_view, 10> kCounts{"1", "2", "3", "4", "5",
                                                   "6", "7", "8", "9", "10"};

std::span<const std::string_view> counts(std::size_t n) { return std::span(kCounts).first(n); }

// A row of the form: the role its boxes are named after ("cpu" in
// Combo_cpu1), and the name its caption gives it.
struct Row {
    std::string_view key;
    std::string_view name;
};

// A row's box as a screen reader says it: the row, then the box's role in it.
std::string said(std::string_view row, std::string_view role)
{
    std::string text(row);
    text += ' ';
    text += role;
    return text;
}

// The blanks that end some captions place the text; they are not spoken.
std::string spokenCaption(std::string_view caption)
{
    return std::string(caption.substr(0, caption.find_last_not_of(' ') + 1));
}

ControlSpec label(std::string_view name, int left, int top, int width, std::string_view caption,
                  std::string_view row, std::string_view part)
{
    return {.name = name,
            .kind = ControlKind::Label,
            .left = left,
            .top = top,
            .width = width,
            .height = 13,
            .caption = caption,
            .accessibleName = spokenCaption(caption),
            .row = row,
            .part = part};
}

// A label that names a control of its row, for a screen reader to relate the
// two: a picker row's title, or the name beside an accessory's check box.
ControlSpec labelOf(std::string_view name, int left, int top, int width, std::string_view caption,
                    std::string_view labelled, const Row& row, std::string_view part)
{
    ControlSpec control = label(name, left, top, width, caption, row.key, part);
    control.labelFor = labelled;
    return control;
}

// A label that shows a fixed value of its row: a screen reader says the row
// and the role with it, as for the boxes that hold such values elsewhere.
// `part`: the box it stands for, "count" or "watt".
ControlSpec valueLabel(std::string_view name, int left, int top, int width,
                       std::string_view caption, const Row& row, std::string_view role,
                       std::string_view part)
{
    ControlSpec control = label(name, left, top, width, caption, row.key, part);
    control.accessibleName = said(said(row.name, role), spokenCaption(caption));
    return control;
}

// A column header stands in its header row where its column's boxes stand
// in theirs (`part`); a section's title is a part of its own.
ControlSpec header(std::string_view name, int left, int top, int width, std::string_view caption,
                   std::string_view row, std::string_view part, std::string_view labelFor = {})
{
    ControlSpec control = label(name, left, top, width, caption, row, part);
    control.bold = true;
    control.labelFor = labelFor;
    return control;
}

// A brand or model box: sorted, nothing selected.
ControlSpec pickerList(std::string_view name, int left, int top, int width, int tab,
                       std::span<const std::string_view> items, int rows, const Row& row,
                       std::string_view role)
{
    return {.name = name,
            .kind = ControlKind::DropDownList,
            .left = left,
            .top = top,
            .width = width,
            .height = 21,
            .tabOrder = tab,
            .accessibleName = said(row.name, role),
            .row = row.key,
            .part = "list",
            .items = items,
            .sorted = true,
            .visibleRows = rows,
            .enabled = !items.empty()};
}

// A count box: "1" to "n", showing "1", disabled until its row is set.
ControlSpec countList(std::string_view name, int left, int top, int tab, std::size_t n, int rows,
                      const Row& row)
{
    return {.name = name,
            .kind = ControlKind::DropDownList,
            .left = left,
            .top = top,
            .width = 33,
            .height = 21,
            .tabOrder = tab,
            .accessibleName = said(row.name, "数量"),
            .row = row.key,
            .part = "count",
            .items = counts(n),
            .visibleRows = rows,
            .selectedIndex = 0,
            .enabled = false};
}

ControlSpec wattageBox(std::string_view name, int left, int top, int tab, const Row& row)
{
    return {.name = name,
            .kind = ControlKind::ReadOnlyBox,
            .left = left,
            .top = top,
            .width = 33,
            .height = 21,
            .tabOrder = tab,
            .accessibleName = said(row.name, "功率"),
            .row = row.key,
            .part = "watt"};
}

// An accessory's check box shows no caption; the label beside it names the
// row, and so does a screen reader.
ControlSpec checkBox(std::string_view name, int left, int top, int tab, const Row& row,
                     bool ticked = false)
{
    return {.name = name,
            .kind = ControlKind::CheckBox,
            .left = left,
            .top = top,
            .width = 17,
            .height = 17,
            .tabOrder = tab,
            .accessibleName = std::string(row.name),
            .row = row.key,
            .part = "check",
            .ticked = ticked};
}

ControlSpec button(std::string_view name, int left, int top, int tab, std::string_view caption)
{
    return {.name = name,
            .kind = ControlKind::PushButton,
            .left = left,
            .top = top,
            .width = 113,
            .height = 25,
            .tabOrder = tab,
            .caption = caption,
            .accessibleName = std::string(caption),
            .row = "total",
            .part = "button"};
}

std::vector<ControlSpec> buildInventory()
{
    // The rows by the names their labels show.
    constexpr Row board{"board", "主板"};
    constexpr Row cpu{"cpu", "CPU"};
    constexpr Row graphics{"graphics", "显卡"};
    constexpr Row disk{"disk", "硬盘"};
    constexpr Row ram{"ram", "内存"};
    constexpr Row cdrom{"cdrom", "光驱"};
    constexpr Row vcard{"vcard", "视频卡"};
    constexpr Row ncard{"ncard", "网卡"};
    constexpr Row scard{"scard", "声卡"};
    constexpr Row modem{"modem", "内置Modem"};
    constexpr Row scsi{"scsi", "SCSI卡"};
    constexpr Row usb{"usb", "USB设备"};
    constexpr Row ieee1394{"1394", "1394设备"};
    constexpr Row fdrive{"fdrive", "软驱"};
    constexpr Row km{"km", "键盘鼠标"};
    constexpr Row cfan{"cfan", "处理器风扇"};
    constexpr Row chfan{"chfan", "机箱风扇"};
    constexpr std::string_view model = "型号";

    ControlSpec credit = label("Label27", 512, 304, 73, "Designed by Zandry", "credit", "link");
    credit.underline = true;
    credit.accessibleDescription = "打开作者的主页";

    const ControlSpec memo{.name = "Memo",
                           .kind = ControlKind::Memo,
                           .left = 448,
                           .top = 48,
                           .width = 129,
                           .height = 89,
                           .tabOrder = 7,
                           .accessibleName = "CPU参数",
                           .row = "params",
                           .part = "memo",
                           .colour = TextColour::Blue};
    const ControlSpec total{.name = "Edit_total",
                            .kind = ControlKind::ReadOnlyBox,
                            .left = 400,
                            .top = 168,
                            .width = 177,
                            .height = 32,
                            .tabOrder = 54,
                            .accessibleName = "总功率",
                            .row = "total",
                            .part = "total",
                            .bold = true,
                            .pointSize = 14,
                            .colour = TextColour::Red};

    // Blanks at the end of some captions are part of the form as designed.
    return {
        header("Label1", 16, 8, 33, "主件", "head", "title"),
        header("Label2", 184, 8, 33, "组件 ", "head", "name"),
        header("Label10", 368, 8, 33, "数量 ", "head", "count"),
        header("Label4", 408, 8, 33, "功率 ", "head", "watt"),
        header("Label26", 488, 32, 57, "CPU参数", "params", "title", "Memo"),
        labelOf("Label9", 16, 32, 0, "主板 ", "Combo_board1", board, "title"),
        valueLabel("Label11", 376, 32, 0, "1 ", board, "数量", "count"),
        labelOf("Label12", 16, 56, 0, cpu.name, "Combo_cpu1", cpu, "title"),
        labelOf("Label3", 16, 80, 33, graphics.name, "Combo_graphics1", graphics, "title"),
        labelOf("Label5", 16, 104, 33, disk.name, "Combo_disk1", disk, "title"),
        labelOf("Label6", 16, 128, 33, ram.name, "Combo_ram1", ram, "title"),
        header("Label25", 16, 152, 33, "附件", "accessories", "title"),
        labelOf("Label7", 32, 176, 33, cdrom.name, "Check_cdrom", cdrom, "name"),
        labelOf("Label8", 32, 200, 41, vcard.name, "Check_vcard", vcard, "name"),
        labelOf("Label13", 32, 224, 33, ncard.name, "Check_ncard", ncard, "name"),
        labelOf("Label14", 32, 248, 33, scard.name, "Check_scard", scard, "name"),
        labelOf("Label15", 32, 272, 65, modem.name, "Check_modem", modem, "name"),
        labelOf("Label16", 32, 296, 41, scsi.name, "Check_scsi", scsi, "name"),
        labelOf("Label17", 216, 176, 57, usb.name, "Check_usb", usb, "name"),
        labelOf("Label18", 216, 200, 57, ieee1394.name, "Check_1394", ieee1394, "name"),
        labelOf("Label19", 216, 224, 38, fdrive.name, "Check_fdrive", fdrive, "name"),
        labelOf("Label20", 216, 248, 57, km.name, "Check_km", km, "name"),
        valueLabel("Label21", 304, 248, 9, "1", km, "数量", "count"),
        valueLabel("Label22", 344, 248, 25, "2.5", km, "功率", "watt"),
        labelOf("Label23", 216, 272, 73, cfan.name, "Check_cfan", cfan, "name"),
        labelOf("Label24", 216, 296, 57, chfan.name, "Check_chfan", chfan, "name"),
        credit,

        pickerList("Combo_board1", 48, 24, 73, 0, motherboardCatalogue().brands(), 8, board,
                   "品牌"),
        pickerList("Combo_board2", 128, 24, 233, 1, {}, 8, board, model),
        wattageBox("Edit_board", 408, 24, 2, board),
        pickerList("Combo_cpu1", 48, 48, 121, 3, processorCatalogue().brands(), 10, cpu, "系列"),
        pickerList("Combo_cpu2", 176, 48, 185, 4, {}, 10, cpu, model),
        countList("Combo_cpu3", 368, 48, 5, 2, 8, cpu),
        wattageBox("Edit_cpu", 408, 48, 6, cpu),
        memo,
        pickerList("Combo_graphics1", 48, 72, 65, 8, graphicsCatalogue().brands(), 8, graphics,
                   "品牌"),
        pickerList("Combo_graphics2", 120, 72, 241, 9, {}, 10, graphics, model),
        countList("Combo_graphics3", 368, 72, 10, 2, 8, graphics),
        wattageBox("Edit_graphics", 408, 72, 11, graphics),
        pickerList("Combo_disk1", 48, 96, 81, 12, diskCatalogue().brands(), 8, disk, "品牌"),
        pickerList("Combo_disk2", 136, 96, 225, 13, {}, 8, disk, model),
        countList("Combo_disk3", 368, 96, 14, 10, 10, disk),
        wattageBox("Edit_disk", 408, 96, 15, disk),
        pickerList("Combo_ram1", 48, 120, 65, 16, memoryCatalogue().brands(), 8, ram, "类型"),
        pickerList("Combo_ram2", 120, 120, 241, 17, {}, 8, ram, model),
        countList("Combo_ram3", 368, 120, 18, 4, 8, ram),
        wattageBox("Edit_ram", 408, 120, 19, ram),

        checkBox("Check_cdrom", 16, 176, 20, cdrom),
        countList("Combo_cdrom", 104, 168, 21, 10, 10, cdrom),
        wattageBox("Edit_cdrom", 144, 168, 22, cdrom),
        checkBox("Check_vcard", 16, 200, 23, vcard),
        countList("Combo_vcard", 104, 192, 24, 10, 10, vcard),
        wattageBox("Edit_vcard", 144, 192, 25, vcard),
        checkBox("Check_ncard", 16, 224, 26, ncard),
        countList("Combo_ncard", 104, 216, 27, 10, 10, ncard),
        wattageBox("Edit_ncard", 144, 216, 28, ncard),
        checkBox("Check_scard", 16, 248, 29, scard),
        countList("Combo_scard", 104, 240, 30, 10, 10, scard),
        wattageBox("Edit_scard", 144, 240, 31, scard),
        checkBox("Check_modem", 16, 272, 32, modem),
        countList("Combo_modem", 104, 264, 33, 10, 10, modem),
        wattageBox("Edit_modem", 144, 264, 34, modem),
        checkBox("Check_scsi", 16, 296, 35, scsi),
        countList("Combo_scsi", 104, 288, 36, 10, 10, scsi),
        wattageBox("Edit_scsi", 144, 288, 37, scsi),
        checkBox("Check_usb", 200, 176, 38, usb),
        countList("Combo_usb", 296, 168, 39, 10, 10, usb),
        wattageBox("Edit_usb", 336, 168, 40, usb),
        checkBox("Check_1394", 200, 200, 41, ieee1394),
        countList("Combo_1394", 296, 192, 42, 10, 10, ieee1394),
        wattageBox("Edit_1394", 336, 192, 43, ieee1394),
        checkBox("Check_fdrive", 200, 224, 44, fdrive),
        countList("Combo_fdrive", 296, 216, 45, 10, 10, fdrive),
        wattageBox("Edit_fdrive", 336, 216, 46, fdrive),
        checkBox("Check_km", 200, 248, 47, km, true),
        checkBox("Check_cfan", 200, 272, 48, cfan),
        countList("Combo_cfan", 296, 264, 49, 10, 10, cfan),
        wattageBox("Edit_cfan", 336, 264, 50, cfan),
        checkBox("Check_chfan", 200, 296, 51, chfan),
        countList("Combo_chfan", 296, 288, 52, 10, 10, chfan),
        wattageBox("Edit_chfan", 336, 288, 53, chfan),

        total,
        button("Button1", 432, 216, 55, "计算总功率"),
        button("Button2", 432, 256, 56, "关闭"),
    };
}

}  // namespace

const WindowSpec& mainWindowSpec() noexcept
{
    static constexpr WindowSpec window{"Tovalinv2.5", 239, 170, 616, 361, 616, 334};
    return window;
}

std::span<const ControlSpec> formInventory()
{
    static const std::vector<ControlSpec> inventory = buildInventory();
    return inventory;
}

const ControlSpec* findControl(std::string_view name)
{
    const auto controls = formInventory();
    const auto it = std::find_if(controls.begin(), controls.end(),
                                 [name](const ControlSpec& c) { return c.name == name; });
    return it == controls.end() ? nullptr : &*it;
}

}  // namespace tovalin
