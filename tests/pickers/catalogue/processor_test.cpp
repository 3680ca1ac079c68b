/*
 * Pins down the processor catalogue from four sides: the shape of the table, lookup by model text,
 * the form of the parameter texts and the exact content of chosen entries. Whole-table tests walk
 * brands() and entries(), while the parameterised suites look up one text per case with find. The
 * form check picks a regular expression by the maker at the start of the entry's brand, then
 * compares the captured groups with what the family and model texts imply. A change to the table
 * can therefore call for new counts or a new wattage set here.
 */
#include "pickers/catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <string_view>

namespace {

using tovalin::CatalogueEntry;

const tovalin::Catalogue& catalogue() { return tovalin::processorCatalogue(); }

bool startsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the length of the text, so a text shorter than the prefix simply compares
    // unequal and needs no size check.
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    // The size test must come first: with a text shorter than the suffix the unsigned subtraction
    // would wrap round and substr would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The blank at the end of the prefix makes the maker a whole word, so a longer first word that
// merely begins with "Intel" does not count.
bool isIntel(std::string_view family) { return startsWith(family, "Intel "); }
bool isAmd(std::string_view family) { return startsWith(family, "AMD "); }

// --- Shape of the table -----------------------------------------------------

TEST(ProcessorCatalogue, FamiliesAndModelsAreDistinctAndConsistent)
{
    const auto families = catalogue().brands();
    const auto entries = catalogue().entries();
    ASSERT_FALSE(families.empty());
    ASSERT_FALSE(entries.empty());

    // A repeated family collapses in the set and makes it smaller than the list. The same set then
    // answers whether an entry's brand is a listed family.
    const std::set<std::string_view> familySet(families.begin(), families.end());
    EXPECT_EQ(familySet.size(), families.size()) << "a family text is listed twice";
    for (std::string_view family : families) {
        EXPECT_TRUE(isAmd(family) || isIntel(family)) << family;
        EXPECT_FALSE(catalogue().modelsOf(family).empty()) << family << " offers no model";
    }

    std::set<std::string_view> models;
    for (const CatalogueEntry& entry : entries) {
        // insert gives false in second when the text is already there, so checking and recording
        // are one step. The set spans all families because find takes a model text and no family.
        EXPECT_TRUE(models.insert(entry.model).second) << "priced twice: " << entry.model;
        EXPECT_TRUE(familySet.contains(entry.brand))
            << entry.model << " belongs to unlisted family " << entry.brand;
    }
}

// How many models each family offers is the product's own list, not a copy
// of the table: a model added to the catalogue raises its family's count
// here too, on purpose. The table's size follows from these.
TEST(ProcessorCatalogue, EachFamilyOffersItsModelCount)
{
    // The counts add up to 158 over 17 families, and 158 is the table size that the comparison
    // after the loop demands.
    const std::map<std::string_view, std::size_t> expected{
        {"AMD Athlon", 11},           {"AMD Athlon X2", 23},        {"AMD Phenom II X3", 2},
        {"AMD Phenom II X4", 3},      {"AMD Phenom X3", 4},         {"AMD Phenom X4", 9},
        {"AMD Sempron", 13},          {"Intel Celeron", 10},        {"Intel Core 2 Duo", 25},
        {"Intel Core 2 Extreme", 7},  {"Intel Core 2 Quad", 12},    {"Intel Core i7", 2},
        {"Intel Core i7 Extreme", 1}, {"Intel Pentium", 9},         {"Intel Pentium 4", 11},
        {"Intel Pentium D", 13},      {"Intel Pentium Extreme", 3},
    };
    ASSERT_EQ(catalogue().brands().size(), expected.size());
    std::size_t offered = 0;
    for (std::string_view family : catalogue().brands()) {
        const auto it = expected.find(family);
        // Fatal, because the iterator is dereferenced on the next line.
        ASSERT_NE(it, expected.end()) << "unexpected family " << family;
        EXPECT_EQ(catalogue().modelsOf(family).size(), it->second) << family;
        // Adds the expected count, not the one found, so the final check holds the table's size
        // against this list itself.
        offered += it->second;
    }
    EXPECT_EQ(offered, catalogue().entries().size()) << "an entry no family offers";
    // Differs from a listed family only in the lower-case c and q, which shows that family texts
    // are matched with their letter case.
    EXPECT_TRUE(catalogue().modelsOf("Intel core 2 quad").empty());
    EXPECT_TRUE(catalogue().modelsOf("").empty());
}

TEST(ProcessorCatalogue, WattagesAreWholeNumbersFrom35To150)
{
    // Compared as a whole with the set of wattages met in the table, so a new value fails, and so
    // does one that no entry uses any longer.
    const std::set<double> used{35, 45, 62,  65,  67,  73,  75,  84,  86,
                                89, 95, 105, 115, 125, 130, 136, 140, 150};
    std::set<double> seen;
    for (const CatalogueEntry& entry : catalogue().entries()) {
        // A number equals its own floor only when it has no fraction: 65.5 would be compared with
        // 65 and fail.
        EXPECT_EQ(entry.watts, std::floor(entry.watts)) << entry.model;
        EXPECT_GE(entry.watts, 35.0) << entry.model;
        EXPECT_LE(entry.watts, 150.0) << entry.model;
        seen.insert(entry.watts);
    }
    EXPECT_EQ(seen, used);

    // The extremes belong to one model each.
    const auto entries = catalogue().entries();
    // The one entry at 150 is "Core 2 Extreme QX9775" and the one at 35 is "Celeron 420-450"; the
    // lookup cases below check both by name.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const CatalogueEntry& e) { return e.watts == 150; }),
              1);
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const CatalogueEntry& e) { return e.watts == 35; }),
              1);
}

// --- Lookup by model text ---------------------------------------------------

struct LookupCase {
    std::string_view model;
    std::optional<double> watts;  // nullopt: the text must find nothing
    // Left empty for texts that must not be found, as the test returns before it reads the family.
    std::string_view family{};
};

// The quotes make leading and trailing blanks in a case visible in the test output.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << '"' << c.model << '"'; }

class ProcessorLookup : public testing::TestWithParam<LookupCase> { };

TEST_P(ProcessorLookup, MatchesWholeTextAndCase)
{
    const LookupCase& c = GetParam();
    const CatalogueEntry* entry = catalogue().find(c.model);
    if (!c.watts) {
        EXPECT_EQ(entry, nullptr);
        return;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->model, c.model);
    EXPECT_EQ(entry->watts, *c.watts);
    // A hit is checked in both directions: the entry names the family, and the family's own model
    // list contains the text.
    EXPECT_EQ(entry->brand, c.family);
    const auto offered = catalogue().modelsOf(c.family);
    EXPECT_NE(std::find(offered.begin(), offered.end(), c.model), offered.end());
}

// With no name generator given, GoogleTest numbers these cases from 0, so inserting one in the
// middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    ProcessorCatalogue, ProcessorLookup,
    testing::Values(
        // A longer text sharing a prefix is a different model.
        LookupCase{"Athlon X2 Dual-Core 5000+", 89, "AMD Athlon X2"},
        LookupCase{"Athlon X2 Dual-Core 5000+ Black Edition", 65, "AMD Athlon X2"},
        LookupCase{"Core 2 Quad Q9550", 95, "Intel Core 2 Quad"},
        LookupCase{"Core 2 Quad Q9550S", 65, "Intel Core 2 Quad"},
        LookupCase{"Athlon X2 6400+ Black Edition", 125, "AMD Athlon X2"},
        LookupCase{"Athlon X2 Dual-Core 6400+", 125, "AMD Athlon X2"},
        // Letter case is part of the key.
        LookupCase{"Phenom X4 9150E", 65, "AMD Phenom X4"},
        LookupCase{"Phenom X4 9150e", std::nullopt},
        LookupCase{"Athlon X2 Dual-Core 4050e", 45, "AMD Athlon X2"},
        LookupCase{"Athlon X2 Dual-Core 4050E", std::nullopt},
        LookupCase{"core 2 quad q9550", std::nullopt},
        // Nothing is trimmed, and a family text is not a model.
        LookupCase{"Core 2 Quad Q9550 ", std::nullopt},
        LookupCase{" Core 2 Quad Q9550", std::nullopt}, LookupCase{"", std::nullopt},
        LookupCase{"Intel Core 2 Quad", std::nullopt},
        // The extremes of the table.
        LookupCase{"Core 2 Extreme QX9775", 150, "Intel Core 2 Extreme"},
        LookupCase{"Celeron 420-450", 35, "Intel Celeron"},
        // The two added families and the two added models.
        LookupCase{"Core 2 Duo E6420", 65, "Intel Core 2 Duo"},
        LookupCase{"Pentium E2200", 65, "Intel Pentium"},
        LookupCase{"Pentium D 840", 130, "Intel Pentium D"},
        LookupCase{"Pentium Extreme 965", 130, "Intel Pentium Extreme"}));

// --- Parameter texts ----------------------------------------------------------

// One GHz figure: two decimals or none, so 3.00 must be written "3".
const std::string kGhz = R"([1-9](?:\.(?!00)\d\d)?)";

// A clock, or the clocks of the slowest and fastest part of a run.
const std::string kClock = kGhz + "(-" + kGhz + ")?GHz";

// The test reads capture groups by number: 1 is the upper clock with its hyphen, from kClock, 2
// the bus speed and 4 the cache size. kGhz captures nothing, and a new group added in front would
// shift the rest. kGhz, kClock and this expression must stay in that order, because each is built
// from the one before when the program starts.
const std::regex kIntelForm{"CPUSpeed:" + kClock +
                            " Cores:[124]"
                            " BusSpeed:(533MHz|800MHz|1066MHz|1333MHz|1600MHz|4\\.8GT/s|6\\.4GT/s)"
                            " MfgTech:(45|65|90)nm"
                            " CacheSize:(256KB|512KB|1MB|2MB|3MB|4MB|6MB|8MB|12MB|4MB\\(2X2\\))"
                            " Package:(LGA775|LGA771|LGA1366)"};

// Here group 2 is the core multiplier, unmatched when absent, and group 5 the bus figure. "AM2"
// may stand before "AM2+" in the choice because regex_match must consume the whole text and goes
// on to the longer alternative when the shorter one fails.
const std::regex kAmdForm{"Frequency:[1-9]\\d{2,3}MHz"
                          " L2CacheSize:(128KB|256KB|512KB|1MB)(X2|X3|X4|x3|x4)?"
                          " Socket:(754|939|AM2|AM2\\+|AM3)"
                          " ManufacturingTech:(45|65|90|130)"
                          " SystemBus:([1-9]\\d{2,3})MHz"};

// A model text names a run of parts, such as "320-341" or "345J-346".
bool namesRange(std::string_view model)
{
    // A digit, an optional capital and a hyphen before another digit: "420-450" matches at "0-4"
    // and "345J-346" at "5J-3", while the hyphen in "Dual-Core" has no digit beside it. Being
    // static, the expression is compiled once and not for each call.
    static const std::regex range{R"(\d[A-Z]?-\d)"};
    return std::regex_search(model.begin(), model.end(), range);
}

TEST(ProcessorCatalogue, ParameterTextsFollowTheirMakersForm)
{
    // Counted over the whole table and compared after the loop.
    int splitCaches = 0;
    for (const CatalogueEntry& entry : catalogue().entries()) {
        // Adds the model text to any failure reported during this turn of the loop.
        SCOPED_TRACE(std::string(entry.model));
        // The match results hold iterators into this string, so it has to be a named copy that
        // outlives m.
        const std::string text(entry.parameters);
        // Fatal, since front() and back() need a string that is not empty.
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.front(), ' ');
        EXPECT_NE(text.back(), ' ');
        // The two forms below would reject stray blanks as well, but these separate checks tell
        // which layout rule was broken.
        EXPECT_EQ(text.find("  "), std::string::npos);
        EXPECT_EQ(text.find_first_of("\r\n\t"), std::string::npos);

        std::smatch m;
        if (isIntel(entry.brand)) {
            // A fatal failure ends the whole test, so entries after the first malformed one are
            // not looked at in that run.
            ASSERT_TRUE(std::regex_match(text, m, kIntelForm)) << text;
            const bool transferRate = m[2].str().ends_with("GT/s");
            // Works in both directions: the Core i7 families must give GT/s and the other Intel
            // families MHz. The prefix covers "Intel Core i7 Extreme" too.
            EXPECT_EQ(transferRate, startsWith(entry.brand, "Intel Core i7")) << text;

            if (m[1].matched) {
                // stod stops at the first character that cannot belong to the number. In
                // "CPUSpeed:1.60-2.20GHz" low reads 1.60; group 1 is "-2.20", and dropping its
                // hyphen keeps high from becoming negative.
                const double low = std::stod(text.substr(text.find(':') + 1));
                const double high = std::stod(m[1].str().substr(1));
                EXPECT_LT(low, high) << text;
            }
            // The 345J and the 346 share one clock, so that run shows a single figure.
            const bool expectRange = namesRange(entry.model) && entry.model != "Celeron 345J-346";
            // A run of models must show two clocks and a single model one: "Pentium 4 662-672" has
            // "3.60-3.80GHz", while a range on "Core i7 940" would fail.
            EXPECT_EQ(m[1].matched, expectRange) << text;

            if (m[4] == "4MB(2X2)") {
                EXPECT_EQ(entry.brand, "Intel Pentium D");
                ++splitCaches;
            }
        } else {
            ASSERT_TRUE(isAmd(entry.brand));
            ASSERT_TRUE(std::regex_match(text, m, kAmdForm)) << text;
            // The form limits the figure to three or four digits, so stoi cannot overflow. It
            // would still let through 100 to 9999, which the two bounds narrow to 800 to 4000.
            const int bus = std::stoi(m[5].str());
            EXPECT_GE(bus, 800) << text;
            EXPECT_LE(bus, 4000) << text;

            // The cache multiplier counts the cores the family name promises, with
            // a small x only in the Phenom II lines.
            std::string expected;
            // "AMD Athlon X2" gives "X2", and "AMD Phenom II X3" gives "X3", which becomes "x3"
            // below. A family such as "AMD Sempron" leaves the text empty, and an unmatched group
            // 2 also reads as empty, so a multiplier there fails.
            for (const char* cores : {"X2", "X3", "X4"}) {
                if (endsWith(entry.brand, std::string(" ") + cores))
                    expected = cores;
            }
            if (!expected.empty() && startsWith(entry.brand, "AMD Phenom II"))
                expected[0] = 'x';
            EXPECT_EQ(m[2].str(), expected) << text;
        }
    }
    // Without this total the loop would also pass if no entry used the split cache text.
    EXPECT_EQ(splitCaches, 6);
}

struct GivenText {
    std::string_view model;
    double watts;
    // Compared character for character, where the form check above accepts any figures of the
    // right shape.
    std::string_view parameters;
};

void PrintTo(const GivenText& g, std::ostream* os) { *os << '"' << g.model << '"'; }

class ProcessorGivenText : public testing::TestWithParam<GivenText> { };

TEST_P(ProcessorGivenText, IsExact)
{
    const GivenText& g = GetParam();
    const CatalogueEntry* entry = catalogue().find(g.model);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->watts, g.watts);
    EXPECT_EQ(entry->parameters, g.parameters);
}

// The long texts are written as adjacent literals, which join with nothing between them, so the
// blank before the first closing quote is part of the expected text.
INSTANTIATE_TEST_SUITE_P(
    ProcessorCatalogue, ProcessorGivenText,
    testing::Values(
        GivenText{"Core i7 940", 130,
                  "CPUSpeed:2.93GHz Cores:4 BusSpeed:4.8GT/s MfgTech:45nm CacheSize:8MB "
                  "Package:LGA1366"},
        GivenText{"Core i7 Extreme 965", 130,
                  "CPUSpeed:3.20GHz Cores:4 BusSpeed:6.4GT/s MfgTech:45nm CacheSize:8MB "
                  "Package:LGA1366"},
        GivenText{"Core 2 Quad Q9650", 95,
                  "CPUSpeed:3GHz Cores:4 BusSpeed:1333MHz MfgTech:45nm CacheSize:12MB "
                  "Package:LGA775"},
        GivenText{"Core 2 Quad Q9550", 95,
                  "CPUSpeed:2.83GHz Cores:4 BusSpeed:1333MHz MfgTech:45nm CacheSize:12MB "
                  "Package:LGA775"},
        GivenText{"Core 2 Extreme QX9775", 150,
                  "CPUSpeed:3.20GHz Cores:4 BusSpeed:1600MHz MfgTech:45nm CacheSize:12MB "
                  "Package:LGA771"},
        GivenText{"Core 2 Duo E4300", 65,
                  "CPUSpeed:1.80GHz Cores:2 BusSpeed:800MHz MfgTech:65nm CacheSize:2MB "
                  "Package:LGA775"},
        GivenText{"Pentium E5400", 65,
                  "CPUSpeed:2.70GHz Cores:2 BusSpeed:800MHz MfgTech:45nm CacheSize:2MB "
                  "Package:LGA775"},
        GivenText{"Pentium 4 662-672", 115,
                  "CPUSpeed:3.60-3.80GHz Cores:1 BusSpeed:800MHz MfgTech:90nm CacheSize:2MB "
                  "Package:LGA775"},
        GivenText{"Celeron 420-450", 35,
                  "CPUSpeed:1.60-2.20GHz Cores:1 BusSpeed:800MHz MfgTech:65nm CacheSize:512KB "
                  "Package:LGA775"},
        GivenText{"Phenom II X3 720 Black Edition", 95,
                  "Frequency:2800MHz L2CacheSize:512KBx3 Socket:AM3 ManufacturingTech:45 "
                  "SystemBus:4000MHz"},
        GivenText{"Phenom II X4 940 Black Edition", 125,
                  "Frequency:3000MHz L2CacheSize:512KBx4 Socket:AM2+ ManufacturingTech:45 "
                  "SystemBus:3600MHz"},
        GivenText{"Athlon 2800+", 89,
                  "Frequency:1800MHz L2CacheSize:512KB Socket:754 ManufacturingTech:130 "
                  "SystemBus:1600MHz"},
        GivenText{"Athlon X2 Dual-Core 6000+", 89,
                  "Frequency:3000MHz L2CacheSize:1MBX2 Socket:AM2 ManufacturingTech:90 "
                  "SystemBus:2000MHz"},
        GivenText{"Phenom X3 8750", 95,
                  "Frequency:2400MHz L2CacheSize:512KBX3 Socket:AM2+ ManufacturingTech:65 "
                  "SystemBus:3600MHz"},
        GivenText{"Phenom X4 9950 Black Edition", 140,
                  "Frequency:2600MHz L2CacheSize:512KBX4 Socket:AM2+ ManufacturingTech:65 "
                  "SystemBus:4000MHz"},
        GivenText{"Sempron 3000+", 62,
                  "Frequency:1800MHz L2CacheSize:128KB Socket:754 ManufacturingTech:130 "
                  "SystemBus:1600MHz"}));

// Texts that once described no real part: the LE-1640 mixed the figures of its
// 90nm and 65nm versions, and the 320-341 run took its low clock from a Socket 478
// part while naming LGA775.
INSTANTIATE_TEST_SUITE_P(
    ProcessorCatalogueRealParts, ProcessorGivenText,
    testing::Values(
        GivenText{"Athlon LE-1640", 45,
                  "Frequency:2700MHz L2CacheSize:512KB Socket:AM2 ManufacturingTech:65 "
                  "SystemBus:2000MHz"},
        GivenText{"Celeron 320-341", 84,
                  "CPUSpeed:2.53-2.93GHz Cores:1 BusSpeed:533MHz MfgTech:90nm CacheSize:256KB "
                  "Package:LGA775"}));

TEST(ProcessorCatalogue, LowPowerQuadsShareTheirPlainPartsText)
{
    for (std::string_view plain : {"Core 2 Quad Q9550", "Core 2 Quad Q9400", "Core 2 Quad Q8200"}) {
        // The low-power model's text is the plain one with an S added. Both must carry the same
        // parameters and differ in watts, as with Q9550 at 95 and Q9550S at 65.
        const std::string lowPower = std::string(plain) + "S";
        const CatalogueEntry* a = catalogue().find(plain);
        const CatalogueEntry* b = catalogue().find(lowPower);
        ASSERT_NE(a, nullptr) << plain;
        ASSERT_NE(b, nullptr) << lowPower;
        EXPECT_EQ(a->parameters, b->parameters) << plain;
        EXPECT_LT(b->watts, a->watts) << plain;
    }
}

}  // namespace
