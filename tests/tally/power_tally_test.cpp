#include "tally/power_tally.h"

#include <gtest/gtest.h>

namespace tovalin {
namespace {

TEST(PowerTally, StartsWithOnlyKeyboardAndMouse)
{
    const PowerTally fresh;
    EXPECT_EQ(computeTotal(fresh), 2.5);
    // The process-wide tally holds the same initial values before any handler runs.
    EXPECT_EQ(computeTotal(processTally()), 2.5);
    EXPECT_EQ(processTally().Watt_total, 0);
}

TEST(PowerTally, SumsCountTimesUnitWattageOverEveryRow)
{
    PowerTally t;
    t.Watt_board = 35;
    t.Watt_cpu = 130;
    t.Count_cpu = 2;
    t.Watt_graphics = 145;
    t.Watt_disk = 8.17;
    t.Count_disk = 3;
    t.Watt_ram = 2.5;
    t.Count_ram = 2;
    t.Watt_cdrom = 23;
    EXPECT_EQ(computeTotal(t), 495.01);

    // Every accessory counts with its own count; the motherboard has none.
    PowerTally accessories;
    accessories.Watt_km = 0;
    double PowerTally::*watts[] = {
        &PowerTally::Watt_cdrom, &PowerTally::Watt_vcard, &PowerTally::Watt_ncard,
        &PowerTally::Watt_scard, &PowerTally::Watt_modem, &PowerTally::Watt_scsi,
        &PowerTally::Watt_usb,   &PowerTally::Watt_1394,  &PowerTally::Watt_fdrive,
        &PowerTally::Watt_cfan,  &PowerTally::Watt_chfan};
    int PowerTally::*counts[] = {
        &PowerTally::Count_cdrom, &PowerTally::Count_vcard, &PowerTally::Count_ncard,
        &PowerTally::Count_scard, &PowerTally::Count_modem, &PowerTally::Count_scsi,
        &PowerTally::Count_usb,   &PowerTally::Count_1394,  &PowerTally::Count_fdrive,
        &PowerTally::Count_cfan,  &PowerTally::Count_chfan};
    for (std::size_t i = 0; i < std::size(watts); ++i) {
        accessories.*watts[i] = 1;
        accessories.*counts[i] = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(computeTotal(accessories), 66);  // 1 + 2 + ... + 11
}

TEST(PowerTally, AddsInExtendedPrecisionAndRoundsOnce)
{
    // In plain doubles 1e16 + 1 + 1 loses both ones; carried in 80 bits and
    // rounded once, the sum is the double nearest to 1e16 + 2.
    PowerTally t;
    t.Watt_km = 0;
    t.Watt_graphics = 1e16;
    t.Watt_board = 1;
    t.Watt_cpu = 1;
    EXPECT_EQ(computeTotal(t), 1e16 + 2);
}

}  // namespace
}  // namespace tovalin
