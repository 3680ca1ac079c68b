#pragma once

// The decimal separator of a language, as a browser's Intl would format a
// number for it, looked up in a table written at build time from the same
// locale data (decimal_separators.mjs): asking Intl itself loads that
// locale's data on the page's main thread, a long task on a phone.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace tovalin {

// One separator and every tag that has it, each between spaces.
struct SeparatorTags {
    const char* separator;
    const char* tags;
};
// The table written at build time.
std::span<const SeparatorTags> decimalSeparatorTable();

// The separator of a BCP 47 language tag ("de-DE", "pt-br", "sr-Latn-RS"):
// its language and script, its language and region, or its language alone,
// the first of those the table has. Nothing for a tag that is not one
// ("en_US", "", "C") or whose language the data does not know, as Intl would
// skip it. Extensions (-u-...) are not read.
std::optional<std::string_view> decimalSeparatorOf(std::string_view tag);

}  // namespace tovalin
