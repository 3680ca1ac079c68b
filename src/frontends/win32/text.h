#pragma once

#include <string>
#include <string_view>

namespace tovalin {

// The one crossing between the core's UTF-8 and the wide-character API.
// Invalid UTF-8 becomes U+FFFD rather than an error: every text comes from
// our own tables, so there is nothing a user could do about it.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace tovalin
