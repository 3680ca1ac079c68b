#pragma once

namespace tovalin {

// The whole model of the machine being estimated: one unit wattage per row of
// the window and one count per row that has a count box. Rows write it; only
// the total reads all of it. The window's boxes merely echo what was written.
struct PowerTally {
    double Watt_board = 0;
    double Watt_cpu = 0;
    int Count_cpu = 1;
    double Watt_graphics = 0;
    int Count_graphics = 1;
    double Watt_disk = 0;
    int Count_disk = 1;
    double Watt_ram = 0;
    int Count_ram = 1;

    double Watt_cdrom = 0;
    int Count_cdrom = 1;
    double Watt_vcard = 0;
    int Count_vcard = 1;
    double Watt_ncard = 0;
    int Count_ncard = 1;
    double Watt_scard = 0;
    int Count_scard = 1;
    double Watt_modem = 0;
    int Count_modem = 1;
    double Watt_scsi = 0;
    int Count_scsi = 1;
    double Watt_usb = 0;
    int Count_usb = 1;
    double Watt_1394 = 0;
    int Count_1394 = 1;
    double Watt_fdrive = 0;
    int Count_fdrive = 1;
    double Watt_cfan = 0;
    int Count_cfan = 1;
    double Watt_chfan = 0;
    int Count_chfan = 1;

    // Keyboard and mouse are ticked from the start, hence 2.5 rather than 0.
    double Watt_km = 2.5;

    double Watt_total = 0;
};

// The one tally of the running program. It holds its initial values from
// program start; nothing resets it. Tests build their own PowerTally instead.
PowerTally& processTally() noexcept;

// Sum of count x unit wattage over every row, in a fixed order, carried in
// extended precision and rounded to double once at the end, so that the
// total does not depend on which rows happen to be added first.
double computeTotal(const PowerTally& tally) noexcept;

}  // namespace tovalin
