#include "controls/item_order.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tovalin {
namespace {

// GB 2312 codes of the Chinese characters that appear in the program's sorted
// lists. A table keeps the order independent of the platform's converters;
// a test checks it against iconv and against every list text.
constexpr std::array<std::pair<char32_t, unsigned>, 17> kGb2312{{
    {U'三', 0xC8FD},
    {U'丽', 0xC0F6},
    {U'估', 0xB9C0},
    {U'台', 0xCCA8},
    {U'希', 0xCFA3},
    {U'拓', 0xCDD8},
    {U'据', 0xBEDD},
    {U'捷', 0xBDDD},
    {U'数', 0xCAFD},
    {U'日', 0xC8D5},
    {U'星', 0xD0C7},
    {U'立', 0xC1A2},
    {U'西', 0xCEF7},
    {U'迈', 0xC2F5},
    {U'部', 0xB2BF},
    {U'金', 0xBDF0},
    {U'钻', 0xD7EA},
}};

static_assert(std::is_sorted(kGb2312.begin(), kGb2312.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; }),
              "kGb2312 is searched by code point");

// Decodes one UTF-8 sequence at `pos` and advances past it. Malformed bytes
// decode as themselves so that no input can read past the end.
char32_t nextCodePoint(std::string_view s, std::size_t& pos) noexcept
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    const std::size_t length = lead < 0x80 ? 1
        : (lead >> 5) == 0x6               ? 2
        : (lead >> 4) == 0xE               ? 3
        : (lead >> 3) == 0x1E              ? 4
                                           : 1;
    if (length == 1 || pos + length > s.size()) {
        ++pos;
        return lead;
    }
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return lead;
        }
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    pos += length;
    return c;
}

// Orders one character: first its class, then its place within the class.
std::pair<int, unsigned long> sortKey(char32_t c) noexcept
{
    if (c >= '0' && c <= '9')
        return {1, c};
    if (c >= 'a' && c <= 'z')
        return {2, c - 'a' + 'A'};
    if (c >= 'A' && c <= 'Z')
        return {2, c};
    if (c < 0x80)
        return {0, c};  // blank and punctuation, by character code
    // Characters outside the table follow every tabled one, by code point.
    const unsigned gb = gb2312Code(c);
    return {3, gb != 0 ? gb : 0x10000UL + c};
}

}  // namespace

unsigned gb2312Code(char32_t c) noexcept
{
    const auto* const it =
        std::lower_bound(kGb2312.begin(), kGb2312.end(), c,
                         [](const auto& entry, char32_t key) { return entry.first < key; });
    return it != kGb2312.end() && it->first == c ? it->second : 0;
}

bool itemLess(std::string_view a, std::string_view b) noexcept
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const auto ka = sortKey(nextCodePoint(a, i));
        const auto kb = sortKey(nextCodePoint(b, j));
        if (ka != kb)
            return ka < kb;
    }
    return i == a.size() && j < b.size();
}

}  // namespace tovalin
