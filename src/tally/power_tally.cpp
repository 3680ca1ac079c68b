#include "tally/power_tally.h"

#include "tally/extended.h"

namespace tovalin {

PowerTally& processTally() noexcept
{
    static PowerTally tally;
    return tally;
}

double computeTotal(const PowerTally& t) noexcept
{
    // Each product and each running sum is rounded to a 64-bit significand,
    // and the order of the terms is part of the result.
    const auto term = [](int count, double watts) { return Extended::product(count, watts); };
    Extended sum = term(t.Count_graphics, t.Watt_graphics);
    sum += Extended::fromDouble(t.Watt_board);
    sum += term(t.Count_cpu, t.Watt_cpu);
    sum += term(t.Count_disk, t.Watt_disk);
    sum += term(t.Count_ram, t.Watt_ram);
    sum += term(t.Count_cdrom, t.Watt_cdrom);
    sum += term(t.Count_vcard, t.Watt_vcard);
    sum += term(t.Count_ncard, t.Watt_ncard);
    sum += term(t.Count_scard, t.Watt_scard);
    sum += term(t.Count_modem, t.Watt_modem);
    sum += term(t.Count_scsi, t.Watt_scsi);
    sum += term(t.Count_usb, t.Watt_usb);
    sum += term(t.Count_1394, t.Watt_1394);
    sum += term(t.Count_fdrive, t.Watt_fdrive);
    sum += Extended::fromDouble(t.Watt_km);
    sum += term(t.Count_cfan, t.Watt_cfan);
    sum += term(t.Count_chfan, t.Watt_chfan);
    return sum.toDouble();
}

}  // namespace tovalin
