#include "controls/item_order.h"

#include <gtest/gtest.h>

#include <ostream>
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <algorithm>
#include <string>
#include <vector>

#include "controls/plain_controls.h"
#include "pickers/catalogue/catalogue.h"

namespace tovalin {
namespace {

struct OrderCase {
    const char* name;
    const char* before;
    const char* after;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class ItemOrderTest : public ::testing::TestWithParam<OrderCase> { };

TEST_P(ItemOrderTest, OrdersPairBothWays)
{
    const OrderCase& c = GetParam();
    EXPECT_TRUE(itemLess(c.before, c.after));
    EXPECT_FALSE(itemLess(c.after, c.before));
}

// Blank and punctuation < digit < Latin letter (any case) < Chinese by GB 2312;
// a text that ends where another goes on comes first.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ItemOrderTest,
    ::testing::Values(OrderCase{"bracket_before_letter", "GeForce 6800 (AGP)", "GeForce 6800 GS"},
                      OrderCase{"blank_before_digit", "nforce 590/570/550",
                                "nforce4 Ultra/nforce4 SLI/nf"},
                      OrderCase{"digits_one_by_one", "Maxtor 250G", "Maxtor 80G"},
                      OrderCase{"prefix_first", "Core 2 Quad Q9550", "Core 2 Quad Q9550S"},
                      OrderCase{"digit_before_letter", "日立 160G", "日立 1TB"},
                      OrderCase{"case_ignored", "nforce 680i", "Nvidia"},
                      OrderCase{"case_ignored_upper_first", "ati", "Intel"},
                      OrderCase{"punctuation_by_code", "GeForce 9800 GTX+", "GeForce 9800 GTX/"},
                      OrderCase{"letter_before_chinese", "GeForce GTX 295", "丽台FX1500"},
                      OrderCase{"chinese_by_pinyin_not_code_point", "迈拓(金钻)", "日立"},
                      OrderCase{"xi_before_xi", "西部数据", "希捷"},
                      OrderCase{"family_roman_before_x", "AMD Phenom II X4", "AMD Phenom X3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemOrder, EqualTextsAreNotLess)
{
    EXPECT_FALSE(itemLess("", ""));
    EXPECT_FALSE(itemLess("DDR2", "DDR2"));
    EXPECT_FALSE(itemLess("ddr2", "DDR2"));
    EXPECT_TRUE(itemLess("", "a"));
}

TEST(ItemOrder, SortedListShowsDiskBrandsInPinyinOrder)
{
    PlainList list;
    list.sorted = true;
    for (const char* brand : {"希捷", "三星", "西部数据", "迈拓(金钻)", "日立"})
        list.addItem(brand);
    EXPECT_EQ(list.items,
              (std::vector<std::string>{"迈拓(金钻)", "日立", "三星", "西部数据", "希捷"}));
}

struct FilingCase {
    const char* name;
    std::vector<std::string> items;
    const char* text;
    bool sorted;
    int place;
};

void PrintTo(const FilingCase& c, std::ostream* os) { *os << c.name; }

class FilingPlaceTest : public ::testing::TestWithParam<FilingCase> { };

TEST_P(FilingPlaceTest, FilesAtItsPlace)
{
    const FilingCase& c = GetParam();
    EXPECT_EQ(filingPlace(c.text, c.sorted, c.items), c.place);
}

// Either end, between items, after every equal text (equal up to case too),
// and an unsorted list that appends whatever comes.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilingPlaceTest,
    ::testing::Values(FilingCase{"empty_sorted", {}, "DDR2", true, 0},
                      FilingCase{"empty_unsorted", {}, "DDR2", false, 0},
                      FilingCase{"first", {"B", "C"}, "a", true, 0},
                      FilingCase{"last", {"A", "B"}, "c", true, 2},
                      FilingCase{
                          "between_chinese", {"迈拓(金钻)", "三星", "希捷"}, "日立", true, 1},
                      FilingCase{"after_equals", {"A", "DDR2", "DDR2", "E"}, "DDR2", true, 3},
                      FilingCase{"after_equals_up_to_case", {"A", "DDR2", "E"}, "ddr2", true, 2},
                      FilingCase{"unsorted_appends", {"C", "A"}, "B", false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilingPlace, FilingOneByOneIsAStableSortOfTheArrivals)
{
    // Whatever order the items arrive in, a list filed item by item shows
    // what a stable sort of the arrivals gives: sorted, equal texts in the
    // order they came.
    std::vector<std::string> arrivals;
    for (const Catalogue* catalogue :
         {&motherboardCatalogue(), &processorCatalogue(), &graphicsCatalogue(), &diskCatalogue(),
          &memoryCatalogue()}) {
        for (const CatalogueEntry& entry : catalogue->entries())
            arrivals.emplace_back(entry.model);
    }
    arrivals.insert(arrivals.end(), {"ddr2", "DDR2", "Ddr2", ""});
    for (int round = 0; round < 3; ++round) {
        if (round == 1)
            std::reverse(arrivals.begin(), arrivals.end());
        if (round == 2)
            std::rotate(arrivals.begin(), arrivals.begin() + arrivals.size() / 3, arrivals.end());
        std::vector<std::string> filed;
        for (const std::string& item : arrivals)
            filed.insert(filed.begin() + filingPlace(item, true, filed), item);
        std::vector<std::string> expected = arrivals;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const std::string& a, const std::string& b) { return itemLess(a, b); });
        ASSERT_EQ(filed.size(), arrivals.size());
        EXPECT_EQ(filed, expected) << "round " << round;
    }
}

TEST(ItemOrder, MalformedUtf8NeitherCrashesNorReadsPastTheEnd)
{
    const std::string truncated =
        std::string("\xE6\x97", 2);  // first two bytes of a three-byte character
    EXPECT_TRUE(itemLess("A", truncated) || itemLess(truncated, "A"));
    EXPECT_FALSE(itemLess(truncated, truncated));
}

// The platform's own GB 2312 converter: glibc's iconv, or Windows' code page
// 936 (GBK, whose two-byte codes agree with GB 2312 on every GB 2312 character).
std::string toGb2312(char32_t c)
{
#ifdef _WIN32
    if (c > 0xFFFF)
        return {};
    const wchar_t in = static_cast<wchar_t>(c);
    char out[8] = {};
    BOOL lossy = FALSE;
    const int n = WideCharToMultiByte(936, 0, &in, 1, out, sizeof out, nullptr, &lossy);
    return n <= 0 || lossy ? std::string() : std::string(out, static_cast<std::size_t>(n));
#else
    iconv_t cd = iconv_open("GB2312", "UTF-32LE");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                  static_cast<char>((c >> 16) & 0xFF), static_cast<char>(c >> 24)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    return done == static_cast<std::size_t>(-1) ? std::string() : std::string(out, outPtr);
#endif
}

std::vector<char32_t> nonAsciiCodePoints(std::string_view utf8)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        char32_t c = lead & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

// The order table must cover every Chinese character that a sorted list can
// hold, and agree with the platform's own GB 2312 converter.
TEST(ItemOrder, Gb2312TableCoversEveryListTextAndMatchesIconv)
{
#ifdef __EMSCRIPTEN__
    // The same table is checked by the Linux and Windows builds; the C
    // library compiled to WebAssembly converts to no Chinese code page.
    GTEST_SKIP() << "Emscripten's iconv has no GB 2312";
#endif
    std::vector<char32_t> used;
    for (const Catalogue* catalogue :
         {&motherboardCatalogue(), &processorCatalogue(), &graphicsCatalogue(), &diskCatalogue(),
          &memoryCatalogue()}) {
        for (std::string_view brand : catalogue->brands())
            for (char32_t c : nonAsciiCodePoints(brand))
                used.push_back(c);
        for (const CatalogueEntry& entry : catalogue->entries())
            for (char32_t c : nonAsciiCodePoints(entry.model))
                used.push_back(c);
    }
    ASSERT_FALSE(used.empty());
    for (char32_t c : used) {
        const std::string gb = toGb2312(c);
        ASSERT_EQ(gb.size(), 2u) << "U+" << std::hex << static_cast<unsigned>(c);
        const unsigned expected =
            (static_cast<unsigned char>(gb[0]) << 8) | static_cast<unsigned char>(gb[1]);
        EXPECT_EQ(gb2312Code(c), expected) << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

}  // namespace
}  // namespace tovalin
