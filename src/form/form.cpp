#include "form/form.h"

#include "controls/controls.h"

namespace tovalin {
namespace {

template <std::size_t... I>
std::array<PickerRow, sizeof...(I)> makePickers(std::index_sequence<I...>, ControlSet& controls,
                                                PowerTally& tally, const NumberFormat& format)
{
    return {PickerRow(pickerRowSpecs()[I], controls, tally, format)...};
}

template <std::size_t... I>
std::array<AccessoryRow, sizeof...(I)> makeAccessories(std::index_sequence<I...>,
                                                       ControlSet& controls, PowerTally& tally,
                                                       const NumberFormat& format)
{
    return {AccessoryRow(accessoryRowSpecs()[I], controls, tally, format)...};
}

using F = TForm1;
using E = ControlEvent;

constexpr std::array<FormHandler, 40> kHandlers{{
    {"Combo_board1", E::Select, &F::Combo_board1Select},
    {"Combo_board2", E::Select, &F::Combo_board2Select},
    {"Combo_cpu1", E::Select, &F::Combo_cpu1Select},
    {"Combo_cpu2", E::Select, &F::Combo_cpu2Select},
    {"Combo_cpu3", E::Select, &F::Combo_cpu3Select},
    {"Combo_graphics1", E::Select, &F::Combo_graphics1Select},
    {"Combo_graphics2", E::Select, &F::Combo_graphics2Select},
    {"Combo_graphics3", E::Select, &F::Combo_graphics3Select},
    {"Combo_disk1", E::Select, &F::Combo_disk1Select},
    {"Combo_disk2", E::Select, &F::Combo_disk2Select},
    {"Combo_disk3", E::Select, &F::Combo_disk3Select},
    {"Combo_ram1", E::Select, &F::Combo_ram1Select},
    {"Combo_ram2", E::Select, &F::Combo_ram2Select},
    {"Combo_ram3", E::Select, &F::Combo_ram3Select},
    {"Check_cdrom", E::Click, &F::Check_cdromClick},
    {"Check_vcard", E::Click, &F::Check_vcardClick},
    {"Check_ncard", E::Click, &F::Check_ncardClick},
    {"Check_scard", E::Click, &F::Check_scardClick},
    {"Check_modem", E::Click, &F::Check_modemClick},
    {"Check_scsi", E::Click, &F::Check_scsiClick},
    {"Check_usb", E::Click, &F::Check_usbClick},
    {"Check_1394", E::Click, &F::Check_1394Click},
    {"Check_fdrive", E::Click, &F::Check_fdriveClick},
    {"Check_km", E::Click, &F::Check_kmClick},
    {"Check_cfan", E::Click, &F::Check_cfanClick},
    {"Check_chfan", E::Click, &F::Check_chfanClick},
    {"Combo_cdrom", E::Select, &F::Combo_cdromSelect},
    {"Combo_vcard", E::Select, &F::Combo_vcardSelect},
    {"Combo_ncard", E::Select, &F::Combo_ncardSelect},
    {"Combo_scard", E::Select, &F::Combo_scardSelect},
    {"Combo_modem", E::Select, &F::Combo_modemSelect},
    {"Combo_scsi", E::Select, &F::Combo_scsiSelect},
    {"Combo_usb", E::Select, &F::Combo_usbSelect},
    {"Combo_1394", E::Select, &F::Combo_1394Select},
    {"Combo_fdrive", E::Select, &F::Combo_fdriveSelect},
    {"Combo_cfan", E::Select, &F::Combo_cfanSelect},
    {"Combo_chfan", E::Select, &F::Combo_chfanSelect},
    {"Button1", E::Click, &F::Button1Click},
    {"Button2", E::Click, &F::Button2Click},
    {"Label27", E::Click, &F::Label27Click},
}};

}  // namespace

std::span<const FormHandler> formHandlers() noexcept { return kHandlers; }

bool raisesEvent(ControlKind kind, ControlEvent event) noexcept
{
    if (event == ControlEvent::Select)
        return kind == ControlKind::DropDownList;
    return kind == ControlKind::CheckBox || kind == ControlKind::PushButton ||
        kind == ControlKind::Label;
}

TForm1::TForm1(ControlSet& controls, Desktop& desktop, PowerTally& tally, NumberFormat format)
    : desktop_(desktop)
    , tally_(tally)
    , format_(std::move(format))
    , totalBox_(controls.textBox("Edit_total"))
    , pickers_(makePickers(std::make_index_sequence<5>{}, controls, tally, format_))
    , accessories_(makeAccessories(std::make_index_sequence<11>{}, controls, tally, format_))
    , keyboardMouse_(controls, tally)
{
}

void TForm1::Combo_board1Select() { pickers_[Board].brandSelected(); }
void TForm1::Combo_board2Select() { pickers_[Board].modelSelected(); }
void TForm1::Combo_cpu1Select() { pickers_[Cpu].brandSelected(); }
void TForm1::Combo_cpu2Select() { pickers_[Cpu].modelSelected(); }
void TForm1::Combo_cpu3Select() { pickers_[Cpu].countSelected(); }
void TForm1::Combo_graphics1Select() { pickers_[Graphics].brandSelected(); }
void TForm1::Combo_graphics2Select() { pickers_[Graphics].modelSelected(); }
void TForm1::Combo_graphics3Select() { pickers_[Graphics].countSelected(); }
void TForm1::Combo_disk1Select() { pickers_[Disk].brandSelected(); }
void TForm1::Combo_disk2Select() { pickers_[Disk].modelSelected(); }
void TForm1::Combo_disk3Select() { pickers_[Disk].countSelected(); }
void TForm1::Combo_ram1Select() { pickers_[Ram].brandSelected(); }
void TForm1::Combo_ram2Select() { pickers_[Ram].modelSelected(); }
void TForm1::Combo_ram3Select() { pickers_[Ram].countSelected(); }

void TForm1::Check_cdromClick() { accessories_[Cdrom].checkClicked(); }
void TForm1::Check_vcardClick() { accessories_[Vcard].checkClicked(); }
void TForm1::Check_ncardClick() { accessories_[Ncard].checkClicked(); }
void TForm1::Check_scardClick() { accessories_[Scard].checkClicked(); }
void TForm1::Check_modemClick() { accessories_[Modem].checkClicked(); }
void TForm1::Check_scsiClick() { accessories_[Scsi].checkClicked(); }
void TForm1::Check_usbClick() { accessories_[Usb].checkClicked(); }
void TForm1::Check_1394Click() { accessories_[Ieee1394].checkClicked(); }
void TForm1::Check_fdriveClick() { accessories_[Fdrive].checkClicked(); }
void TForm1::Check_kmClick() { keyboardMouse_.checkClicked(); }
void TForm1::Check_cfanClick() { accessories_[Cfan].checkClicked(); }
void TForm1::Check_chfanClick() { accessories_[Chfan].checkClicked(); }
void TForm1::Combo_cdromSelect() { accessories_[Cdrom].countSelected(); }
void TForm1::Combo_vcardSelect() { accessories_[Vcard].countSelected(); }
void TForm1::Combo_ncardSelect() { accessories_[Ncard].countSelected(); }
void TForm1::Combo_scardSelect() { accessories_[Scard].countSelected(); }
void TForm1::Combo_modemSelect() { accessories_[Modem].countSelected(); }
void TForm1::Combo_scsiSelect() { accessories_[Scsi].countSelected(); }
void TForm1::Combo_usbSelect() { accessories_[Usb].countSelected(); }
void TForm1::Combo_1394Select() { accessories_[Ieee1394].countSelected(); }
void TForm1::Combo_fdriveSelect() { accessories_[Fdrive].countSelected(); }
void TForm1::Combo_cfanSelect() { accessories_[Cfan].countSelected(); }
void TForm1::Combo_chfanSelect() { accessories_[Chfan].countSelected(); }

void TForm1::Button1Click()
{
    tally_.Watt_total = computeTotal(tally_);
    totalBox_.setText(totalLine(tally_.Watt_total, format_));
}

void TForm1::Button2Click() { desktop_.closeMainWindow(); }
void TForm1::Label27Click() { desktop_.openUrl(kAuthorPage); }

}  // namespace tovalin
