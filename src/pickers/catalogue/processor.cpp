#include "pickers/catalogue/catalogue.h"

#include <string_view>

namespace tovalin {

namespace {

// Family texts, named once so that a typo in one entry cannot quietly start a
// family of its own.
constexpr std::string_view kAthlon = "AMD Athlon";
constexpr std::string_view kAthlonX2 = "AMD Athlon X2";
constexpr std::string_view kPhenomIIX3 = "AMD Phenom II X3";
constexpr std::string_view kPhenomIIX4 = "AMD Phenom II X4";
constexpr std::string_view kPhenomX3 = "AMD Phenom X3";
constexpr std::string_view kPhenomX4 = "AMD Phenom X4";
constexpr std::string_view kSempron = "AMD Sempron";
constexpr std::string_view kCeleron = "Intel Celeron";
constexpr std::string_view kCore2Duo = "Intel Core 2 Duo";
constexpr std::string_view kCore2Extreme = "Intel Core 2 Extreme";
constexpr std::string_view kCore2Quad = "Intel Core 2 Quad";
constexpr std::string_view kCoreI7 = "Intel Core i7";
constexpr std::string_view kCoreI7Extreme = "Intel Core i7 Extreme";
constexpr std::string_view kPentium = "Intel Pentium";
constexpr std::string_view kPentium4 = "Intel Pentium 4";
constexpr std::string_view kPentiumD = "Intel Pentium D";
constexpr std::string_view kPentiumExtreme = "Intel Pentium Extreme";

constexpr std::string_view kFamilies[]{
    kAthlon,        kAthlonX2, kPhenomIIX3, kPhenomIIX4,   kPhenomX3,       kPhenomX4,
    kSempron,       kCeleron,  kCore2Duo,   kCore2Extreme, kCore2Quad,      kCoreI7,
    kCoreI7Extreme, kPentium,  kPentium4,   kPentiumD,     kPentiumExtreme,
};

// The S parts of the Core 2 Quad are the same silicon at a lower power rating,
// so each shares its parameter text with the plain part.
constexpr std::string_view kQ9550 =
    "CPUSpeed:2.83GHz Cores:4 BusSpeed:1333MHz MfgTech:45nm CacheSize:12MB Package:LGA775";
constexpr std::string_view kQ9400 =
    "CPUSpeed:2.66GHz Cores:4 BusSpeed:1333MHz MfgTech:45nm CacheSize:6MB Package:LGA775";
constexpr std::string_view kQ8200 =
    "CPUSpeed:2.33GHz Cores:4 BusSpeed:1333MHz MfgTech:45nm CacheSize:4MB Package:LGA775";

// Families stand in the order above; within a family, models keep their
// catalogue order (the model box sorts them for display anyway).
constexpr CatalogueEntry kEntries[]{
    // AMD Athlon
    {kAthlon, "Athlon 4000+", 89,
     "Frequency:2400MHz L2CacheSize:1MB Socket:939 ManufacturingTech:90 SystemBus:2000MHz"},
    {kAthlon, "Athlon 3700+", 89,
     "Frequency:2400MHz L2CacheSize:1MB Socket:754 ManufacturingTech:130 SystemBus:1600MHz"},
    {kAthlon, "Athlon 3200+", 89,
     "Frequency:2200MHz L2CacheSize:512KB Socket:754 ManufacturingTech:130 SystemBus:1600MHz"},
    {kAthlon, "Athlon 2800+", 89,
     "Frequency:1800MHz L2CacheSize:512KB Socket:754 ManufacturingTech:130 SystemBus:1600MHz"},
    {kAthlon, "Athlon 3000+", 67,
     "Frequency:1800MHz L2CacheSize:512KB Socket:939 ManufacturingTech:90 SystemBus:2000MHz"},
    {kAthlon, "Athlon 3800+", 62,
     "Frequency:2400MHz L2CacheSize:512KB Socket:AM2 ManufacturingTech:90 SystemBus:2000MHz"},
    {kAthlon, "Athlon 3500+", 62,
     "Frequency:2200MHz L2CacheSize:512KB Socket:AM2 ManufacturingTech:90 SystemBus:2000MHz"},
    {kAthlon, "Athlon LE-1600", 45,
     "Frequency:2200MHz L2CacheSize:1MB Socket:AM2 ManufacturingTech:90 SystemBus:2000MHz"},
    {kAthlon, "Athlon LE-1620", 45,
     "Frequency:2400MHz L2CacheSize:1MB Socket:AM2 ManufacturingTech:90 SystemBus:2000MHz"},
    // Two parts carry this name: a 90nm one at 2600MHz with 1MB and a 65nm one at
    // 2700MHz with 512KB. This is the 65nm part, the core its LE-1660 sibling uses.
    {kAthlon, "Athlon LE-1640", 45,
     "Frequency:2700MHz L2CacheSize:512KB Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    {kAthlon, "Athlon LE-1660", 45,
     "Frequency:2800MHz L2CacheSize:512KB Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},

    // AMD Athlon X2
    {kAthlonX2, "Athlon X2 6400+ Black Edition", 125,
     "Frequency:3200MHz L2CacheSize:1MBX2 Socket:AM2 ManufacturingTech:90 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 6400+", 125,
     "Frequency:3200MHz L2CacheSize:1MBX2 Socket:AM2 ManufacturingTech:90 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 7750+ Black Edition", 95,
     "Frequency:2700MHz L2CacheSize:512KBX2 Socket:AM2+ ManufacturingTech:65 SystemBus:3600MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 4000+", 89,
     "Frequency:2000MHz L2CacheSize:1MBX2 Socket:AM2 ManufacturingTech:90 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 5000+", 89,
     "Frequency:2600MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:90 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 6000+", 89,
     "Frequency:3000MHz L2CacheSize:1MBX2 Socket:AM2 ManufacturingTech:90 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 4600+", 65,
     "Frequency:2400MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 4800+", 65,
     "Frequency:2500MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 4200+", 65,
     "Frequency:2200MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 5200+", 65,
     "Frequency:2700MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 5000+ Black Edition", 65,
     "Frequency:2600MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    // The 65 W 3800+ came only as the 90nm energy-efficient part.
    {kAthlonX2, "Athlon X2 Dual-Core 3800+", 65,
     "Frequency:2000MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:90 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 3600+", 65,
     "Frequency:1900MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 5400+", 65,
     "Frequency:2800MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 5600+", 65,
     "Frequency:2900MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 5400+ Black Edition", 65,
     "Frequency:2800MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core BE-2400", 45,
     "Frequency:2300MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core BE-2350", 45,
     "Frequency:2100MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core BE-2300", 45,
     "Frequency:1900MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 4050e", 45,
     "Frequency:2100MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 4450e", 45,
     "Frequency:2300MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 5050e", 45,
     "Frequency:2600MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},
    {kAthlonX2, "Athlon X2 Dual-Core 4850e", 45,
     "Frequency:2500MHz L2CacheSize:512KBX2 Socket:AM2 ManufacturingTech:65 SystemBus:2000MHz"},

    // AMD Phenom II X3
    {kPhenomIIX3, "Phenom II X3 720 Black Edition", 95,
     "Frequency:2800MHz L2CacheSize:512KBx3 Socket:AM3 ManufacturingTech:45 SystemBus:4000MHz"},
    {kPhenomIIX3, "Phenom II X3 710", 95,
     "Frequency:2600MHz L2CacheSize:512KBx3 Socket:AM3 ManufacturingTech:45 SystemBus:4000MHz"},

    // AMD Phenom II X4
    {kPhenomIIX4, "Phenom II X4 940 Black Edition", 125,
     "Frequency:3000MHz L2CacheSize:512KBx4 Socket:AM2+ ManufacturingTech:45 SystemBus:3600MHz"},
    {kPhenomIIX4, "Phenom II X4 920", 125,
     "Frequency:2800MHz L2CacheSize:512KBx4 Socket:AM2+ ManufacturingTech:45 SystemBus:3600MHz"},
    {kPhenomIIX4, "Phenom II X4 810", 95,
     "Frequency:2600MHz L2CacheSize:512KBx4 Socket:AM3 ManufacturingTech:45 SystemBus:4000MHz"},

    // AMD Phenom X3
    {kPhenomX3, "Phenom X3 8750", 95,
     "Frequency:2400MHz L2CacheSize:512KBX3 Socket:AM2+ ManufacturingTech:65 SystemBus:3600MHz"},
    {kPhenomX3, "Phenom X3 8750 Black Edition", 95,
     "Frequency:2400MHz L2CacheSize:512KBX3 Socket:AM2+ ManufacturingTech:65 SystemBus:3600MHz"},
    {kPhenomX3, "Phenom X3 8650", 95,
     "Frequency:2300MHz L2CacheSize:512KBX3 Socket:AM2+ ManufacturingTech:65 SystemBus:3600MHz"},
    {kPhenomX3, "Phenom X3 8450", 95,
     "Frequency:2100MHz L2CacheSize:512KBX3 Socket:AM2+ ManufacturingTech:65 SystemBus:3600MHz"},

    // AMD Phenom X4
    {kPhenomX4, "Phenom X4 9950 Black Edition", 140,
     "Frequency:2600MHz L2CacheSize:512KBX4 Socket:AM2+ ManufacturingTech:65 SystemBus:4000MHz"},
    {kPhenomX4, "Phenom X4 9850 Black Edition", 125,
     "Frequency:2500MHz L2CacheSize:512KBX4 Socket:AM2+ ManufacturingTech:65 SystemBus:4000MHz"},
    {kPhenomX4, "Phenom X4 9750", 95,
     "Frequency:2400MHz L2CacheSize:512KBX4 Socket:AM2+ ManufacturingTech:65 SystemBus:3600MHz"},
    {kPhenomX4, "Phenom X4 9550", 95,
     "Frequency:2200MHz L2CacheSize:512KBX4 Socket:AM2+ ManufacturingTech:65 SystemBus:3600MHz"},
    {kPhenomX4, "Phenom X4 9650", 95,
     "Frequency:2300MHz L2CacheSize:512KBX4 Socket:AM2+ ManufacturingTech:65 SystemBus:3600MHz"},
    {kPhenomX4, "Phenom X4 9500", 95,
     "Frequency:2200MHz L2CacheSize:512KBX4 Socket:AM2+ ManufacturingTech:65 SystemBus:3600MHz"},
    {kPhenomX4, "Phenom X4 9600", 95,
     "Frequency:2300MHz L2CacheSize:512KBX4 Socket:AM2+ ManufacturingTech:65 SystemBus:3600MHz"},
    {kPhenomX4, "Phenom X4 9150E", 65,
     "Frequency:1800MHz L2CacheSize:512KBX4 Socket:AM2+ ManufacturingTech:65 SystemBus:3200MHz"},
    {kPhenomX4, "Phenom X4 9350E", 65,
     "Frequency:2000MHz L2CacheSize:512KBX4 Socket:AM2+ ManufacturingTech:65 SystemBus:3600MHz"},

    // AMD Sempron
    // The 2300+ was a Socket A part, a socket this row does not name; socket and
    // bus as its 3000+ sibling.
    {kSempron, "Sempron 2300+", 65,
     "Frequency:1583MHz L2CacheSize:256KB Socket:754 ManufacturingTech:130 SystemBus:1600MHz"},
    {kSempron, "Sempron 2800+", 62,
     "Frequency:1600MHz L2CacheSize:256KB Socket:754 ManufacturingTech:90 SystemBus:1600MHz"},
    {kSempron, "Sempron 3300+", 62,
     "Frequency:2000MHz L2CacheSize:128KB Socket:754 ManufacturingTech:90 SystemBus:1600MHz"},
    {kSempron, "Sempron 3000+", 62,
     "Frequency:1800MHz L2CacheSize:128KB Socket:754 ManufacturingTech:130 SystemBus:1600MHz"},
    {kSempron, "Sempron 3100+", 62,
     "Frequency:1800MHz L2CacheSize:256KB Socket:754 ManufacturingTech:130 SystemBus:1600MHz"},
    {kSempron, "Sempron 3800+", 62,
     "Frequency:2200MHz L2CacheSize:256KB Socket:AM2 ManufacturingTech:90 SystemBus:1600MHz"},
    {kSempron, "Sempron 3200+", 62,
     "Frequency:1800MHz L2CacheSize:128KB Socket:AM2 ManufacturingTech:90 SystemBus:1600MHz"},
    {kSempron, "Sempron 3600+", 62,
     "Frequency:2000MHz L2CacheSize:256KB Socket:AM2 ManufacturingTech:90 SystemBus:1600MHz"},
    {kSempron, "Sempron LE-1100", 45,
     "Frequency:1900MHz L2CacheSize:256KB Socket:AM2 ManufacturingTech:65 SystemBus:1600MHz"},
    {kSempron, "Sempron LE-1300", 45,
     "Frequency:2300MHz L2CacheSize:512KB Socket:AM2 ManufacturingTech:65 SystemBus:1600MHz"},
    {kSempron, "Sempron LE-1150", 45,
     "Frequency:2000MHz L2CacheSize:256KB Socket:AM2 ManufacturingTech:65 SystemBus:1600MHz"},
    {kSempron, "Sempron LE-1250", 45,
     "Frequency:2200MHz L2CacheSize:512KB Socket:AM2 ManufacturingTech:65 SystemBus:1600MHz"},
    {kSempron, "Sempron LE-1200", 45,
     "Frequency:2100MHz L2CacheSize:512KB Socket:AM2 ManufacturingTech:65 SystemBus:1600MHz"},

    // Intel Celeron
    {kCeleron, "Celeron 352", 86,
     "CPUSpeed:3.20GHz Cores:1 BusSpeed:533MHz MfgTech:65nm CacheSize:512KB Package:LGA775"},
    {kCeleron, "Celeron 356", 86,
     "CPUSpeed:3.33GHz Cores:1 BusSpeed:533MHz MfgTech:65nm CacheSize:512KB Package:LGA775"},
    // The 320 (2.40GHz) and the plain 325 to 340 are Socket 478 parts; the LGA775
    // parts of this run, 325J/326 to 340J/341, span 2.53 to 2.93GHz.
    {kCeleron, "Celeron 320-341", 84,
     "CPUSpeed:2.53-2.93GHz Cores:1 BusSpeed:533MHz MfgTech:90nm CacheSize:256KB Package:LGA775"},
    // The 345J and the 346 both run at 3.06GHz, so this range has one clock.
    {kCeleron, "Celeron 345J-346", 84,
     "CPUSpeed:3.06GHz Cores:1 BusSpeed:533MHz MfgTech:90nm CacheSize:256KB Package:LGA775"},
    {kCeleron, "Celeron 351", 84,
     "CPUSpeed:3.20GHz Cores:1 BusSpeed:533MHz MfgTech:90nm CacheSize:256KB Package:LGA775"},
    {kCeleron, "Celeron 355", 73,
     "CPUSpeed:3.33GHz Cores:1 BusSpeed:533MHz MfgTech:90nm CacheSize:256KB Package:LGA775"},
    {kCeleron, "Celeron E1200-1500", 65,
     "CPUSpeed:1.60-2.20GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:512KB Package:LGA775"},
    {kCeleron, "Celeron 347", 65,
     "CPUSpeed:3.06GHz Cores:1 BusSpeed:533MHz MfgTech:65nm CacheSize:512KB Package:LGA775"},
    {kCeleron, "Celeron 360-365", 65,
     "CPUSpeed:3.46-3.60GHz Cores:1 BusSpeed:533MHz MfgTech:65nm CacheSize:512KB Package:LGA775"},
    {kCeleron, "Celeron 420-450", 35,
     "CPUSpeed:1.60-2.20GHz Cores:1 BusSpeed:800MHz MfgTech:65nm CacheSize:512KB Package:LGA775"},

    // Intel Core 2 Duo
    {kCore2Duo, "Core 2 Duo E8500", 65,
     "CPUSpeed:3.16GHz Cores:2 BusSpeed:1333MHz MfgTech:45nm CacheSize:6MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E8400", 65,
     "CPUSpeed:3GHz Cores:2 BusSpeed:1333MHz MfgTech:45nm CacheSize:6MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E8300", 65,
     "CPUSpeed:2.83GHz Cores:2 BusSpeed:1333MHz MfgTech:45nm CacheSize:6MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E8200", 65,
     "CPUSpeed:2.66GHz Cores:2 BusSpeed:1333MHz MfgTech:45nm CacheSize:6MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E6700", 65,
     "CPUSpeed:2.66GHz Cores:2 BusSpeed:1066MHz MfgTech:65nm CacheSize:4MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E6600", 65,
     "CPUSpeed:2.40GHz Cores:2 BusSpeed:1066MHz MfgTech:65nm CacheSize:4MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E6400", 65,
     "CPUSpeed:2.13GHz Cores:2 BusSpeed:1066MHz MfgTech:65nm CacheSize:2MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E6300", 65,
     "CPUSpeed:1.86GHz Cores:2 BusSpeed:1066MHz MfgTech:65nm CacheSize:2MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E4300", 65,
     "CPUSpeed:1.80GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:2MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E8190", 65,
     "CPUSpeed:2.66GHz Cores:2 BusSpeed:1333MHz MfgTech:45nm CacheSize:6MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E4700", 65,
     "CPUSpeed:2.60GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:2MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E4600", 65,
     "CPUSpeed:2.40GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:2MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E8600", 65,
     "CPUSpeed:3.33GHz Cores:2 BusSpeed:1333MHz MfgTech:45nm CacheSize:6MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E6850", 65,
     "CPUSpeed:3GHz Cores:2 BusSpeed:1333MHz MfgTech:65nm CacheSize:4MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E7500", 65,
     "CPUSpeed:2.93GHz Cores:2 BusSpeed:1066MHz MfgTech:45nm CacheSize:3MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E7400", 65,
     "CPUSpeed:2.80GHz Cores:2 BusSpeed:1066MHz MfgTech:45nm CacheSize:3MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E6750", 65,
     "CPUSpeed:2.66GHz Cores:2 BusSpeed:1333MHz MfgTech:65nm CacheSize:4MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E7300", 65,
     "CPUSpeed:2.66GHz Cores:2 BusSpeed:1066MHz MfgTech:45nm CacheSize:3MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E7200", 65,
     "CPUSpeed:2.53GHz Cores:2 BusSpeed:1066MHz MfgTech:45nm CacheSize:3MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E6550", 65,
     "CPUSpeed:2.33GHz Cores:2 BusSpeed:1333MHz MfgTech:65nm CacheSize:4MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E6540", 65,
     "CPUSpeed:2.33GHz Cores:2 BusSpeed:1333MHz MfgTech:65nm CacheSize:4MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E4500", 65,
     "CPUSpeed:2.20GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:2MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E4400", 65,
     "CPUSpeed:2GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:2MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E6320", 65,
     "CPUSpeed:1.86GHz Cores:2 BusSpeed:1066MHz MfgTech:65nm CacheSize:4MB Package:LGA775"},
    {kCore2Duo, "Core 2 Duo E6420", 65,
     "CPUSpeed:2.13GHz Cores:2 BusSpeed:1066MHz MfgTech:65nm CacheSize:4MB Package:LGA775"},

    // Intel Core 2 Extreme
    {kCore2Extreme, "Core 2 Extreme QX9775", 150,
     "CPUSpeed:3.20GHz Cores:4 BusSpeed:1600MHz MfgTech:45nm CacheSize:12MB Package:LGA771"},
    {kCore2Extreme, "Core 2 Extreme QX9770", 136,
     "CPUSpeed:3.20GHz Cores:4 BusSpeed:1600MHz MfgTech:45nm CacheSize:12MB Package:LGA775"},
    {kCore2Extreme, "Core 2 Extreme QX9650", 130,
     "CPUSpeed:3GHz Cores:4 BusSpeed:1333MHz MfgTech:45nm CacheSize:12MB Package:LGA775"},
    {kCore2Extreme, "Core 2 Extreme QX6850", 130,
     "CPUSpeed:3GHz Cores:4 BusSpeed:1333MHz MfgTech:65nm CacheSize:8MB Package:LGA775"},
    {kCore2Extreme, "Core 2 Extreme QX6800", 130,
     "CPUSpeed:2.93GHz Cores:4 BusSpeed:1066MHz MfgTech:65nm CacheSize:8MB Package:LGA775"},
    {kCore2Extreme, "Core 2 Extreme QX6700", 130,
     "CPUSpeed:2.66GHz Cores:4 BusSpeed:1066MHz MfgTech:65nm CacheSize:8MB Package:LGA775"},
    {kCore2Extreme, "Core 2 Extreme X6800", 75,
     "CPUSpeed:2.93GHz Cores:2 BusSpeed:1066MHz MfgTech:65nm CacheSize:4MB Package:LGA775"},

    // Intel Core 2 Quad
    {kCore2Quad, "Core 2 Quad Q6600", 105,
     "CPUSpeed:2.40GHz Cores:4 BusSpeed:1066MHz MfgTech:65nm CacheSize:8MB Package:LGA775"},
    {kCore2Quad, "Core 2 Quad Q6700", 105,
     "CPUSpeed:2.66GHz Cores:4 BusSpeed:1066MHz MfgTech:65nm CacheSize:8MB Package:LGA775"},
    {kCore2Quad, "Core 2 Quad Q9650", 95,
     "CPUSpeed:3GHz Cores:4 BusSpeed:1333MHz MfgTech:45nm CacheSize:12MB Package:LGA775"},
    {kCore2Quad, "Core 2 Quad Q9550", 95, kQ9550},
    {kCore2Quad, "Core 2 Quad Q9450", 95,
     "CPUSpeed:2.66GHz Cores:4 BusSpeed:1333MHz MfgTech:45nm CacheSize:12MB Package:LGA775"},
    {kCore2Quad, "Core 2 Quad Q9400", 95, kQ9400},
    {kCore2Quad, "Core 2 Quad Q8300", 95,
     "CPUSpeed:2.50GHz Cores:4 BusSpeed:1333MHz MfgTech:45nm CacheSize:4MB Package:LGA775"},
    {kCore2Quad, "Core 2 Quad Q8200", 95, kQ8200},
    {kCore2Quad, "Core 2 Quad Q9300", 95,
     "CPUSpeed:2.50GHz Cores:4 BusSpeed:1333MHz MfgTech:45nm CacheSize:6MB Package:LGA775"},
    {kCore2Quad, "Core 2 Quad Q9550S", 65, kQ9550},
    {kCore2Quad, "Core 2 Quad Q9400S", 65, kQ9400},
    {kCore2Quad, "Core 2 Quad Q8200S", 65, kQ8200},

    // Intel Core i7
    {kCoreI7, "Core i7 940", 130,
     "CPUSpeed:2.93GHz Cores:4 BusSpeed:4.8GT/s MfgTech:45nm CacheSize:8MB Package:LGA1366"},
    {kCoreI7, "Core i7 920", 130,
     "CPUSpeed:2.66GHz Cores:4 BusSpeed:4.8GT/s MfgTech:45nm CacheSize:8MB Package:LGA1366"},

    // Intel Core i7 Extreme
    {kCoreI7Extreme, "Core i7 Extreme 965", 130,
     "CPUSpeed:3.20GHz Cores:4 BusSpeed:6.4GT/s MfgTech:45nm CacheSize:8MB Package:LGA1366"},

    // Intel Pentium
    {kPentium, "Pentium E5400", 65,
     "CPUSpeed:2.70GHz Cores:2 BusSpeed:800MHz MfgTech:45nm CacheSize:2MB Package:LGA775"},
    {kPentium, "Pentium E5300", 65,
     "CPUSpeed:2.60GHz Cores:2 BusSpeed:800MHz MfgTech:45nm CacheSize:2MB Package:LGA775"},
    {kPentium, "Pentium E5200", 65,
     "CPUSpeed:2.50GHz Cores:2 BusSpeed:800MHz MfgTech:45nm CacheSize:2MB Package:LGA775"},
    // Intel sold the E3200 under the Celeron name; these are that part's figures.
    {kPentium, "Pentium E3200", 65,
     "CPUSpeed:2.40GHz Cores:2 BusSpeed:800MHz MfgTech:45nm CacheSize:1MB Package:LGA775"},
    {kPentium, "Pentium E2220", 65,
     "CPUSpeed:2.40GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:1MB Package:LGA775"},
    {kPentium, "Pentium E2180", 65,
     "CPUSpeed:2GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:1MB Package:LGA775"},
    {kPentium, "Pentium E2160", 65,
     "CPUSpeed:1.80GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:1MB Package:LGA775"},
    {kPentium, "Pentium E2140", 65,
     "CPUSpeed:1.60GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:1MB Package:LGA775"},
    {kPentium, "Pentium E2200", 65,
     "CPUSpeed:2.20GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:1MB Package:LGA775"},

    // Intel Pentium 4
    {kPentium4, "Pentium 4 662-672", 115,
     "CPUSpeed:3.60-3.80GHz Cores:1 BusSpeed:800MHz MfgTech:90nm CacheSize:2MB Package:LGA775"},
    {kPentium4, "Pentium 4 660", 115,
     "CPUSpeed:3.60GHz Cores:1 BusSpeed:800MHz MfgTech:90nm CacheSize:2MB Package:LGA775"},
    {kPentium4, "Pentium 4 560-571", 115,
     "CPUSpeed:3.60-3.80GHz Cores:1 BusSpeed:800MHz MfgTech:90nm CacheSize:1MB Package:LGA775"},
    {kPentium4, "Pentium 4 661", 86,
     "CPUSpeed:3.60GHz Cores:1 BusSpeed:800MHz MfgTech:65nm CacheSize:2MB Package:LGA775"},
    {kPentium4, "Pentium 4 651", 86,
     "CPUSpeed:3.40GHz Cores:1 BusSpeed:800MHz MfgTech:65nm CacheSize:2MB Package:LGA775"},
    {kPentium4, "Pentium 4 641", 86,
     "CPUSpeed:3.20GHz Cores:1 BusSpeed:800MHz MfgTech:65nm CacheSize:2MB Package:LGA775"},
    {kPentium4, "Pentium 4 631", 86,
     "CPUSpeed:3GHz Cores:1 BusSpeed:800MHz MfgTech:65nm CacheSize:2MB Package:LGA775"},
    {kPentium4, "Pentium 4 650", 84,
     "CPUSpeed:3.40GHz Cores:1 BusSpeed:800MHz MfgTech:90nm CacheSize:2MB Package:LGA775"},
    {kPentium4, "Pentium 4 640", 84,
     "CPUSpeed:3.20GHz Cores:1 BusSpeed:800MHz MfgTech:90nm CacheSize:2MB Package:LGA775"},
    {kPentium4, "Pentium 4 620-630", 84,
     "CPUSpeed:2.80-3GHz Cores:1 BusSpeed:800MHz MfgTech:90nm CacheSize:2MB Package:LGA775"},
    // The slower parts of this run (505 to 519J, 524) use a 533MHz bus; one text
    // can show one bus, so it takes the 800MHz of the rest and of its 560-571 sibling.
    {kPentium4, "Pentium 4 505-551", 84,
     "CPUSpeed:2.66-3.40GHz Cores:1 BusSpeed:800MHz MfgTech:90nm CacheSize:1MB Package:LGA775"},

    // Intel Pentium D
    {kPentiumD, "Pentium D 840", 130,
     "CPUSpeed:3.20GHz Cores:2 BusSpeed:800MHz MfgTech:90nm CacheSize:2MB Package:LGA775"},
    {kPentiumD, "Pentium D 830", 130,
     "CPUSpeed:3GHz Cores:2 BusSpeed:800MHz MfgTech:90nm CacheSize:2MB Package:LGA775"},
    // Every 9xx part carries two 2MB caches: the 960 to 930 texts show the split,
    // the 925, 920 and 915 texts the plain total.
    {kPentiumD, "Pentium D 960", 95,
     "CPUSpeed:3.60GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:4MB(2X2) Package:LGA775"},
    {kPentiumD, "Pentium D 950", 95,
     "CPUSpeed:3.40GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:4MB(2X2) Package:LGA775"},
    {kPentiumD, "Pentium D 940", 95,
     "CPUSpeed:3.20GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:4MB(2X2) Package:LGA775"},
    {kPentiumD, "Pentium D 945", 95,
     "CPUSpeed:3.40GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:4MB(2X2) Package:LGA775"},
    {kPentiumD, "Pentium D 935", 95,
     "CPUSpeed:3.20GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:4MB(2X2) Package:LGA775"},
    {kPentiumD, "Pentium D 930", 95,
     "CPUSpeed:3GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:4MB(2X2) Package:LGA775"},
    {kPentiumD, "Pentium D 925", 95,
     "CPUSpeed:3GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:4MB Package:LGA775"},
    {kPentiumD, "Pentium D 920", 95,
     "CPUSpeed:2.80GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:4MB Package:LGA775"},
    {kPentiumD, "Pentium D 915", 95,
     "CPUSpeed:2.80GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:4MB Package:LGA775"},
    {kPentiumD, "Pentium D 820", 95,
     "CPUSpeed:2.80GHz Cores:2 BusSpeed:800MHz MfgTech:90nm CacheSize:2MB Package:LGA775"},
    {kPentiumD, "Pentium D 805", 95,
     "CPUSpeed:2.66GHz Cores:2 BusSpeed:533MHz MfgTech:90nm CacheSize:2MB Package:LGA775"},

    // Intel Pentium Extreme
    {kPentiumExtreme, "Pentium Extreme 965", 130,
     "CPUSpeed:3.73GHz Cores:2 BusSpeed:1066MHz MfgTech:65nm CacheSize:4MB Package:LGA775"},
    {kPentiumExtreme, "Pentium Extreme 955", 130,
     "CPUSpeed:3.46GHz Cores:2 BusSpeed:1066MHz MfgTech:65nm CacheSize:4MB Package:LGA775"},
    {kPentiumExtreme, "Pentium Extreme 840", 130,
     "CPUSpeed:3.20GHz Cores:2 BusSpeed:800MHz MfgTech:90nm CacheSize:2MB Package:LGA775"},
};

}  // namespace

const Catalogue& processorCatalogue()
{
    static constexpr Catalogue catalogue{kFamilies, kEntries};
    return catalogue;
}

}  // namespace tovalin
