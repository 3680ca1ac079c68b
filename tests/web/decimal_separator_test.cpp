// The page's decimal separator by language tag, from the table the build
// wrote out of ICU's locale data. The values are CLDR's, by hand, for the
// tags a user's browser reports most, and for the ways a tag is read.

#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "frontends/web/decimal_separator.h"

namespace tovalin {
namespace {

struct Case {
    const char* tag;
    std::optional<std::string_view> separator;
};

class DecimalSeparator : public testing::TestWithParam<Case> { };

TEST_P(DecimalSeparator, Of)
{
    const Case& c = GetParam();
    EXPECT_EQ(decimalSeparatorOf(c.tag), c.separator) << c.tag;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, DecimalSeparator,
    testing::Values(
        // Languages, with and without a region; a region whose separator
        // differs from its language's.
        Case{"de", ","}, Case{"de-DE", ","}, Case{"fr-FR", ","}, Case{"ru", ","}, Case{"en", "."},
        Case{"en-US", "."}, Case{"zh-CN", "."}, Case{"ja", "."}, Case{"de-CH", "."},
        Case{"es", ","}, Case{"es-419", "."}, Case{"es-MX", "."}, Case{"pt-BR", ","},
        Case{"fa", "\u066b"},
        // Case does not matter; a region the data does not name falls back to
        // the language; a script comes before the region; extensions and
        // variants are not read.
        Case{"DE-de", ","}, Case{"en-GB", "."}, Case{"de-JP", ","}, Case{"sr-Latn-RS", ","},
        Case{"zh-Hant-TW", "."}, Case{"de-DE-u-nu-latn", ","}, Case{"de-1996", ","},
        // Aliases as a browser may still report them.
        Case{"iw", "."}, Case{"in", ","}, Case{"no", ","},
        // Not tags, as Intl refuses them, and languages nobody has data for:
        // nothing, so that the next language is asked.
        Case{"", std::nullopt}, Case{"en_US", std::nullopt}, Case{"C", std::nullopt},
        Case{"c", std::nullopt}, Case{"-de", std::nullopt}, Case{"de-", std::nullopt},
        Case{"de--DE", std::nullopt}, Case{"root", std::nullopt}, Case{"qq", std::nullopt},
        Case{"x-private", std::nullopt}, Case{"de-DE.UTF-8", std::nullopt},
        Case{"toolongsubtag", std::nullopt}));

// Whatever the data, every entry is a tag the lookup finds under its own
// name, with the one separator it is filed under.
TEST(DecimalSeparatorTable, EveryTagFindsItsSeparator)
{
    ASSERT_GT(decimalSeparatorTable().size(), 1u);
    std::size_t tags = 0;
    for (const SeparatorTags& row : decimalSeparatorTable()) {
        const std::string_view separator = row.separator;
        EXPECT_FALSE(separator.empty());
        const std::string_view list = row.tags;
        ASSERT_TRUE(list.starts_with(' ') && list.ends_with(' '));
        for (std::size_t at = 1; at < list.size();) {
            const std::size_t end = list.find(' ', at);
            const std::string tag(list.substr(at, end - at));
            EXPECT_EQ(decimalSeparatorOf(tag), separator) << tag;
            ++tags;
            at = end + 1;
        }
    }
    // Some hundreds of languages: a table cut short would find few.
    EXPECT_GT(tags, 300u);
}

}  // namespace
}  // namespace tovalin
