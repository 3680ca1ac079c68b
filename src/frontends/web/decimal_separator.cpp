/*
 * Splits a language tag at its hyphens into lower-case subtags, takes language, script and region
 * from them by place and shape, and looks up the separator from the narrower keys to the bare
 * language. A malformed tag gives nothing before the table is read.
 */
#include "frontends/web/decimal_separator.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tovalin {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

template <typename Test> bool all(std::string_view text, Test test)
{
    return std::all_of(text.begin(), text.end(), test);
}

std::optional<std::string_view> find(const std::string& key)
{
    // The blanks on both sides make this a match of a whole tag: " de " is not found within "
    // de-at ".
    const std::string needle = " " + key + " ";
    for (const SeparatorTags& row : decimalSeparatorTable()) {
        if (std::string_view(row.tags).find(needle) != std::string_view::npos)
            return row.separator;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string_view> decimalSeparatorOf(std::string_view tag)
{
    // Subtags as BCP 47 has them: one to eight letters or digits each, the
    // first a language of two or three letters (or five to eight, which no
    // data names). Anything else is no tag, which Intl refuses.
    std::vector<std::string> subtags;
    for (std::size_t start = 0;;) {
        // Without a further hyphen, find gives npos and the minimum turns it into the end of the
        // tag. For "de-" the second part starts at 3, the tag's size, and is empty, so the tag is
        // refused.
        const std::size_t end = std::min(tag.find('-', start), tag.size());
        const std::string_view part = tag.substr(start, end - start);
        if (part.empty() || part.size() > 8 ||
            !all(part, [](char c) { return isAlpha(c) || isDigit(c); }))
            return std::nullopt;
        std::string lowered;
        for (const char c : part)
            lowered += lower(c);
        subtags.push_back(std::move(lowered));
        if (end == tag.size())
            break;
        start = end + 1;
    }
    const std::string& language = subtags[0];
    if (language.size() < 2 || language.size() == 4 || !all(language, isAlpha))
        return std::nullopt;

    // The index moves on only past a script, so the region is looked for at 1 in "de-DE" and at 2
    // in "sr-Latn-RS".
    std::size_t at = 1;
    std::string script;
    if (at < subtags.size() && subtags[at].size() == 4 && all(subtags[at], isAlpha))
        script = subtags[at++];
    std::string region;
    if (at < subtags.size() &&
        ((subtags[at].size() == 2 && all(subtags[at], isAlpha)) ||
         (subtags[at].size() == 3 && all(subtags[at], isDigit))))
        region = subtags[at];

    if (!script.empty()) {
        if (const auto found = find(language + "-" + script))
            return found;
    }
    if (!region.empty()) {
        if (const auto found = find(language + "-" + region))
            return found;
    }
    return find(language);
}

}  // namespace tovalin
