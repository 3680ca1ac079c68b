#pragma once

#include <string_view>

namespace tovalin {

// The order of a sorted list box: character by character, Latin letters
// without regard to case; at the first difference a blank or punctuation mark
// comes before a digit, a digit before a letter, a letter before a Chinese
// character (by GB 2312 code, which is pinyin order). A text that ends where
// another goes on comes first. Texts are UTF-8.
bool itemLess(std::string_view a, std::string_view b) noexcept;

// The GB 2312 code of a Chinese character the program's lists use, or 0 for
// any other code point. Exposed so a test can check the table against iconv.
unsigned gb2312Code(char32_t c) noexcept;

}  // namespace tovalin
