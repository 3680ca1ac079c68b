#include "form/inventory.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "accessories/accessory_row.h"
#include "controls/controls.h"
#include "pickers/catalogue/catalogue.h"
#include "pickers/picker_row.h"

namespace tovalin {
namespace {

constexpr std::array<std::string_view, 10> kCounts{"1", "2", "3", "4", "5",
                                                   "6", "7", "8", "9", "10"};

constexpr std::span<const std::string_view> counts(std::size_t n)
{
    return std::span(kCounts).first(n);
}

// A row of the form: the role its boxes are named after ("cpu" in
// Combo_cpu1), and the name its caption gives it.
struct Row {
    std::string_view key;
    std::string_view name;
};

// The texts that the form makes of others (a name, "Combo_" "cpu" "1"; what
// a screen reader says, "CPU" " " "型号") are laid out by the compiler in one
// constant array, as the rest of the form: the form is built three times as
// it compiles, to count those texts, to write them and to view them.
class TextCount {
public:
    constexpr std::string_view join(std::initializer_list<std::string_view> parts)
    {
        for (const std::string_view part : parts)
            size += part.size();
        return {};
    }

    std::size_t size = 0;
};

template <std::size_t N> class TextWriter {
public:
    constexpr std::string_view join(std::initializer_list<std::string_view> parts)
    {
        for (const std::string_view part : parts)
            for (const char c : part)
                chars[used++] = c;
        return {};
    }

    std::array<char, N> chars{};
    std::size_t used = 0;
};

class TextView {
public:
    constexpr explicit TextView(const char* chars)
        : chars_(chars)
    {
    }

    constexpr std::string_view join(std::initializer_list<std::string_view> parts)
    {
        std::size_t size = 0;
        for (const std::string_view part : parts)
            size += part.size();
        const std::string_view text(chars_ + used_, size);
        used_ += size;
        return text;
    }

private:
    const char* chars_;
    std::size_t used_ = 0;
};

// The blanks that end some captions place the text; they are not spoken.
constexpr std::string_view spokenCaption(std::string_view caption)
{
    return caption.substr(0, caption.find_last_not_of(' ') + 1);
}

// A caption, given its name, place, caption, row and part: a label's
// height, and the caption as what a screen reader says.
constexpr ControlSpec label(ControlSpec control)
{
    control.kind = ControlKind::Label;
    control.height = 13;
    control.accessibleName = spokenCaption(control.caption);
    return control;
}

// A column header stands in its header row where its column's boxes stand
// in theirs (its part); a section's title is a part of its own.
constexpr ControlSpec header(const ControlSpec& control)
{
    ControlSpec bold = label(control);
    bold.bold = true;
    return bold;
}

// A label that shows a fixed value of its row: a screen reader says the row
// and the role with it, as for the boxes that hold such values elsewhere.
template <typename Texts>
constexpr ControlSpec valueLabel(Texts& texts, const ControlSpec& control, const Row& row,
                                 std::string_view role)
{
    ControlSpec value = label(control);
    value.accessibleName = texts.join({row.name, " ", role, " ", spokenCaption(control.caption)});
    return value;
}

// Where a box of a row stands.
struct Spot {
    int left;
    int top;
};

// A count box: "1" to `counts`, showing "1", disabled until its row is set.
struct CountBox {
    Spot spot;
    std::size_t counts;
    int visibleRows;  // rows the open list shows
};

// A row's box as a screen reader says it: the row, then the box's role in it.
template <typename Texts>
constexpr std::string_view said(Texts& texts, std::string_view row, std::string_view role)
{
    return texts.join({row, " ", role});
}

template <typename Texts>
constexpr ControlSpec countList(Texts& texts, const CountBox& box, const Row& row)
{
    return {.name = {},
            .kind = ControlKind::DropDownList,
            .left = box.spot.left,
            .top = box.spot.top,
            .width = 33,
            .height = 21,
            .accessibleName = said(texts, row.name, "数量"),
            .row = row.key,
            .part = "count",
            .items = counts(box.counts),
            .visibleRows = box.visibleRows,
            .selectedIndex = 0,
            .enabled = false};
}

template <typename Texts> constexpr ControlSpec wattageBox(Texts& texts, Spot spot, const Row& row)
{
    return {.name = {},
            .kind = ControlKind::ReadOnlyBox,
            .left = spot.left,
            .top = spot.top,
            .width = 33,
            .height = 21,
            .accessibleName = said(texts, row.name, "功率"),
            .row = row.key,
            .part = "watt"};
}

// A button, given its name, place and caption.
constexpr ControlSpec button(const ControlSpec& control)
{
    ControlSpec button = control;
    button.kind = ControlKind::PushButton;
    button.width = 113;
    button.height = 25;
    button.accessibleName = control.caption;
    button.row = "total";
    button.part = "button";
    return button;
}

// Where the picker rows stand: a line each from kPickerTop down, the rows of
// pickerRowSpecs() in its order.
struct PickerPlace {
    Row row;  // its key the row's role in pickerRowSpecs()
    std::string_view caption{};  // the title's caption where it is not the row's name
    std::string_view title;  // the title label's name
    int titleWidth = 0;
    std::string_view brandRole;  // what a screen reader calls the first list
    int brandWidth;
    int brandRows;
    int modelRows;
    std::size_t counts = 0;  // the count box's items, 0 where the row has none
    int countRows = 8;
    // A row without a count box shows a count of one in this label instead.
    std::string_view fixedCount{};
};

constexpr int kLine = 24;  // from one row to the next
constexpr int kPickerTop = 24;
constexpr int kModelRight = 361;  // where the model lists end, before the counts
constexpr int kCountLeft = 368;
constexpr int kWattLeft = 408;

constexpr std::array<PickerPlace, kPickerRows.size()> kPickerPlaces{{
    {.row = {"board", "主板"},
     .caption = "主板 ",
     .title = "Label9",
     .brandRole = "品牌",
     .brandWidth = 73,
     .brandRows = 8,
     .modelRows = 8,
     .fixedCount = "Label11"},
    {.row = {"cpu", "CPU"},
     .title = "Label12",
     .brandRole = "系列",
     .brandWidth = 121,
     .brandRows = 10,
     .modelRows = 10,
     .counts = 2},
    {.row = {"graphics", "显卡"},
     .title = "Label3",
     .titleWidth = 33,
     .brandRole = "品牌",
     .brandWidth = 65,
     .brandRows = 8,
     .modelRows = 10,
     .counts = 2},
    {.row = {"disk", "硬盘"},
     .title = "Label5",
     .titleWidth = 33,
     .brandRole = "品牌",
     .brandWidth = 81,
     .brandRows = 8,
     .modelRows = 8,
     .counts = 10,
     .countRows = 10},
    {.row = {"ram", "内存"},
     .title = "Label6",
     .titleWidth = 33,
     .brandRole = "类型",
     .brandWidth = 65,
     .brandRows = 8,
     .modelRows = 8,
     .counts = 4},
}};

// Where the accessory rows stand: two columns of six lines, down the first
// column and then the second; the rows of accessoryRowSpecs() in its order,
// with the keyboard and mouse among them, which has no count box.
struct AccessoryPlace {
    Row row;  // its key the row's role in accessoryRowSpecs(), or kKeyboardMouse
    std::string_view label;  // the name beside the check box
    int labelWidth;
};

constexpr std::string_view kKeyboardMouse = "km";
constexpr int kAccessoryTop = 176;
constexpr std::size_t kColumnLines = 6;

constexpr std::array<AccessoryPlace, kAccessoryRows.size() + 1> kAccessoryPlaces{{
    {.row = {"cdrom", "光驱"}, .label = "Label7", .labelWidth = 33},
    {.row = {"vcard", "视频卡"}, .label = "Label8", .labelWidth = 41},
    {.row = {"ncard", "网卡"}, .label = "Label13", .labelWidth = 33},
    {.row = {"scard", "声卡"}, .label = "Label14", .labelWidth = 33},
    {.row = {"modem", "内置Modem"}, .label = "Label15", .labelWidth = 65},
    {.row = {"scsi", "SCSI卡"}, .label = "Label16", .labelWidth = 41},
    {.row = {"usb", "USB设备"}, .label = "Label17", .labelWidth = 57},
    {.row = {"1394", "1394设备"}, .label = "Label18", .labelWidth = 57},
    {.row = {"fdrive", "软驱"}, .label = "Label19", .labelWidth = 38},
    {.row = {kKeyboardMouse, "键盘鼠标"}, .label = "Label20", .labelWidth = 57},
    {.row = {"cfan", "处理器风扇"}, .label = "Label23", .labelWidth = 73},
    {.row = {"chfan", "机箱风扇"}, .label = "Label24", .labelWidth = 57},
}};

// The places stand for the rows of the row tables, one for one and in order:
// a row added to a table and not placed, or placed out of order, fails here.
constexpr bool placesFollowTheRows()
{
    for (std::size_t i = 0; i < kPickerRows.size(); ++i) {
        if (kPickerPlaces[i].row.key != kPickerRows[i].role ||
            (kPickerPlaces[i].counts == 0) != (kPickerRows[i].count == nullptr))
            return false;
    }
    std::size_t row = 0;
    for (const AccessoryPlace& place : kAccessoryPlaces) {
        if (place.row.key == kKeyboardMouse)
            continue;
        if (row == kAccessoryRows.size() || place.row.key != kAccessoryRows[row].role)
            return false;
        ++row;
    }
    return row == kAccessoryRows.size() && kAccessoryPlaces.size() <= 2 * kColumnLines;
}
static_assert(placesFollowTheRows());

// The form description as it is built: the controls, and the texts made
// from a row's role, which the controls view.
constexpr std::size_t kControlCount = 84;

template <typename Texts> class InventoryBuilder {
public:
    constexpr explicit InventoryBuilder(Texts& texts)
        : texts(texts)
    {
    }

    constexpr void add(const ControlSpec& control) { controls[size++] = control; }

    // A control named after its row's role (controlName()).
    constexpr void add(ControlSpec control, std::initializer_list<std::string_view> name)
    {
        control.name = texts.join(name);
        add(control);
    }

    // A picker row's or an accessory row's title: a caption that names the
    // row's first control, for a screen reader to relate the two.
    constexpr void addTitle(ControlSpec control, std::initializer_list<std::string_view> labelled)
    {
        control.labelFor = texts.join(labelled);
        add(label(control));
    }

    Texts& texts;
    std::array<ControlSpec, kControlCount> controls{};
    std::size_t size = 0;
    // Where each picker row's brand list stands among the controls.
    std::array<std::size_t, kPickerRows.size()> brandLists{};
};

constexpr int pickerTop(std::size_t row) { return kPickerTop + kLine * static_cast<int>(row); }

template <typename Form> constexpr void addPickerLabels(Form& form)
{
    for (std::size_t i = 0; i < kPickerPlaces.size(); ++i) {
        const PickerPlace& place = kPickerPlaces[i];
        const int top = pickerTop(i) + 8;
        form.addTitle({.name = place.title,
                       .kind = ControlKind::Label,
                       .left = 16,
                       .top = top,
                       .width = place.titleWidth,
                       .caption = place.caption.empty() ? place.row.name : place.caption,
                       .row = place.row.key,
                       .part = "title"},
                      {"Combo_", place.row.key, "1"});
        if (!place.fixedCount.empty())
            form.add(valueLabel(form.texts,
                                {.name = place.fixedCount,
                                 .kind = ControlKind::Label,
                                 .left = kCountLeft + 8,
                                 .top = top,
                                 .caption = "1 ",
                                 .row = place.row.key,
                                 .part = "count"},
                                place.row, "数量"));
    }
}

template <typename Form> constexpr void addPickerRows(Form& form, const ControlSpec& memo)
{
    for (std::size_t i = 0; i < kPickerPlaces.size(); ++i) {
        const PickerPlace& place = kPickerPlaces[i];
        const PickerRowSpec& traits = kPickerRows[i];
        const int top = pickerTop(i);
        const ControlSpec list{.name = {},
                               .kind = ControlKind::DropDownList,
                               .top = top,
                               .height = 21,
                               .row = place.row.key,
                               .part = "list",
                               .sorted = true};
        ControlSpec brands = list;
        brands.left = 48;
        brands.width = place.brandWidth;
        brands.accessibleName = said(form.texts, place.row.name, place.brandRole);
        // The brands join the form as it is first asked for (fillBrands()).
        brands.visibleRows = place.brandRows;
        form.brandLists[i] = form.size;
        form.add(brands, {"Combo_", place.row.key, "1"});
        // A model list fills when a brand is picked.
        ControlSpec models = list;
        models.left = brands.left + brands.width + 7;
        models.width = kModelRight - models.left;
        models.accessibleName = said(form.texts, place.row.name, "型号");
        models.visibleRows = place.modelRows;
        models.enabled = false;
        form.add(models, {"Combo_", place.row.key, "2"});
        if (place.counts > 0)
            form.add(countList(form.texts,
                               {.spot = {.left = kCountLeft, .top = top},
                                .counts = place.counts,
                                .visibleRows = place.countRows},
                               place.row),
                     {"Combo_", place.row.key, "3"});
        form.add(wattageBox(form.texts, {.left = kWattLeft, .top = top}, place.row),
                 {"Edit_", place.row.key});
        if (!traits.memo.empty()) {
            ControlSpec shown = memo;
            shown.name = traits.memo;
            form.add(shown);
        }
    }
}

// Where an accessory row stands: its column and line from its place in
// kAccessoryPlaces.
struct AccessoryLine {
    int column;
    int top;  // the check box's and the name's; the boxes stand 8 pixels higher
    constexpr int checkLeft() const { return 16 + 184 * column; }
    constexpr int countLeft() const { return 104 + 192 * column; }
};

constexpr AccessoryLine accessoryLine(std::size_t i)
{
    return {.column = static_cast<int>(i / kColumnLines),
            .top = kAccessoryTop + kLine * static_cast<int>(i % kColumnLines)};
}

template <typename Form> constexpr void addAccessoryLabels(Form& form)
{
    for (std::size_t i = 0; i < kAccessoryPlaces.size(); ++i) {
        const AccessoryPlace& place = kAccessoryPlaces[i];
        const AccessoryLine line = accessoryLine(i);
        form.addTitle({.name = place.label,
                       .kind = ControlKind::Label,
                       .left = line.checkLeft() + 16,
                       .top = line.top,
                       .width = place.labelWidth,
                       .caption = place.row.name,
                       .row = place.row.key,
                       .part = "name"},
                      {"Check_", place.row.key});
        if (place.row.key != kKeyboardMouse)
            continue;
        // Keyboard and mouse count one piece at a fixed wattage, shown where
        // the other rows have their boxes.
        form.add(valueLabel(form.texts,
                            {.name = "Label21",
                             .kind = ControlKind::Label,
                             .left = line.countLeft() + 8,
                             .top = line.top,
                             .width = 9,
                             .caption = "1",
                             .row = place.row.key,
                             .part = "count"},
                            place.row, "数量"));
        form.add(valueLabel(form.texts,
                            {.name = "Label22",
                             .kind = ControlKind::Label,
                             .left = line.countLeft() + 48,
                             .top = line.top,
                             .width = 25,
                             .caption = "2.5",
                             .row = place.row.key,
                             .part = "watt"},
                            place.row, "功率"));
    }
}

template <typename Form> constexpr void addAccessoryRows(Form& form)
{
    for (std::size_t i = 0; i < kAccessoryPlaces.size(); ++i) {
        const Row& row = kAccessoryPlaces[i].row;
        const AccessoryLine line = accessoryLine(i);
        // An accessory's check box shows no caption; the label beside it
        // names the row, and so does a screen reader.
        form.add({.name = {},
                  .kind = ControlKind::CheckBox,
                  .left = line.checkLeft(),
                  .top = line.top,
                  .width = 17,
                  .height = 17,
                  .accessibleName = row.name,
                  .row = row.key,
                  .part = "check",
                  .ticked = row.key == kKeyboardMouse},
                 {"Check_", row.key});
        if (row.key == kKeyboardMouse)
            continue;
        form.add(countList(form.texts,
                           {.spot = {.left = line.countLeft(), .top = line.top - 8},
                            .counts = 10,
                            .visibleRows = 10},
                           row),
                 {"Combo_", row.key});
        form.add(wattageBox(form.texts, {.left = line.countLeft() + 40, .top = line.top - 8}, row),
                 {"Edit_", row.key});
    }
}

template <typename Texts> constexpr InventoryBuilder<Texts> builtInventory(Texts& texts)
{
    InventoryBuilder form(texts);
    // Blanks at the end of some captions are part of the form as designed.
    form.add(header({.name = "Label1",
                     .kind = ControlKind::Label,
                     .left = 16,
                     .top = 8,
                     .width = 33,
                     .caption = "主件",
                     .row = "head",
                     .part = "title"}));
    form.add(header({.name = "Label2",
                     .kind = ControlKind::Label,
                     .left = 184,
                     .top = 8,
                     .width = 33,
                     .caption = "组件 ",
                     .row = "head",
                     .part = "name"}));
    form.add(header({.name = "Label10",
                     .kind = ControlKind::Label,
                     .left = kCountLeft,
                     .top = 8,
                     .width = 33,
                     .caption = "数量 ",
                     .row = "head",
                     .part = "count"}));
    form.add(header({.name = "Label4",
                     .kind = ControlKind::Label,
                     .left = kWattLeft,
                     .top = 8,
                     .width = 33,
                     .caption = "功率 ",
                     .row = "head",
                     .part = "watt"}));
    form.add(header({.name = "Label26",
                     .kind = ControlKind::Label,
                     .left = 488,
                     .top = 32,
                     .width = 57,
                     .caption = "CPU参数",
                     .labelFor = "Memo",
                     .row = "params",
                     .part = "title"}));
    addPickerLabels(form);
    form.add(header({.name = "Label25",
                     .kind = ControlKind::Label,
                     .left = 16,
                     .top = 152,
                     .width = 33,
                     .caption = "附件",
                     .row = "accessories",
                     .part = "title"}));
    addAccessoryLabels(form);
    ControlSpec credit = label({.name = "Label27",
                                .kind = ControlKind::Label,
                                .left = 512,
                                .top = 304,
                                .width = 73,
                                .caption = "Designed by Zandry",
                                .row = "credit",
                                .part = "link",
                                .underline = true});
    credit.accessibleDescription = "打开作者的主页";
    form.add(credit);

    addPickerRows(form,
                  {.name = {},
                   .kind = ControlKind::Memo,
                   .left = 448,
                   .top = 48,
                   .width = 129,
                   .height = 89,
                   .accessibleName = "CPU参数",
                   .row = "params",
                   .part = "memo",
                   .colour = TextColour::Blue});
    addAccessoryRows(form);
    form.add({.name = "Edit_total",
              .kind = ControlKind::ReadOnlyBox,
              .left = 400,
              .top = 168,
              .width = 177,
              .height = 32,
              .accessibleName = "总功率",
              .row = "total",
              .part = "total",
              .bold = true,
              .pointSize = 14,
              .colour = TextColour::Red});
    form.add(button({.name = "Button1",
                     .kind = ControlKind::PushButton,
                     .left = 432,
                     .top = 216,
                     .caption = "计算总功率"}));
    form.add(button({.name = "Button2",
                     .kind = ControlKind::PushButton,
                     .left = 432,
                     .top = 256,
                     .caption = "关闭"}));

    // Every control but a caption takes the focus, in the order written.
    int tab = 0;
    for (ControlSpec& control : form.controls)
        if (control.kind != ControlKind::Label)
            control.tabOrder = tab++;
    return form;
}

constexpr std::size_t composedSize()
{
    TextCount count;
    const auto form = builtInventory(count);
    return form.size == kControlCount ? count.size : 0;
}
static_assert(composedSize() > 0, "the form has as many controls as kControlCount says");

constexpr auto kComposed = [] {
    TextWriter<composedSize()> writer;
    builtInventory(writer);
    return writer.chars;
}();

constexpr auto kBrandLists = [] {
    TextView view(kComposed.data());
    return builtInventory(view).brandLists;
}();

// Its brand lists filled at the first call of formInventory(): the catalogues
// are compiled on their own.
constinit std::array<ControlSpec, kControlCount> gInventory = [] {
    TextView view(kComposed.data());
    return builtInventory(view).controls;
}();

void fillBrands()
{
    for (std::size_t row = 0; row < kPickerRows.size(); ++row) {
        ControlSpec& brands = gInventory[kBrandLists[row]];
        brands.items = kPickerRows[row].catalogue().brands();
        brands.enabled = !brands.items.empty();
    }
}

}  // namespace

const WindowSpec& mainWindowSpec() noexcept
{
    static constexpr WindowSpec window{"Tovalinv2.5", 239, 170, 616, 361, 616, 334};
    return window;
}

std::span<const ControlSpec> formInventory()
{
    static const bool filled = (fillBrands(), true);
    static_cast<void>(filled);
    return gInventory;
}

const ControlSpec* findControl(std::string_view name)
{
    const auto controls = formInventory();
    const auto it = std::find_if(controls.begin(), controls.end(),
                                 [name](const ControlSpec& c) { return c.name == name; });
    return it == controls.end() ? nullptr : &*it;
}

}  // namespace tovalin
