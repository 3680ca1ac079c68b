#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace tovalin {

// One priced model of a picker row. Texts are UTF-8 and are exactly what the
// list box shows, because the wattage lookup compares them with the box text.
struct CatalogueEntry {
    std::string_view brand;  // brand box text (processor family, memory type)
    std::string_view model;  // model box text; the key of the lookup
    double watts;  // unit wattage of one piece
    std::string_view parameters{};  // processor row only: shown in the memo
};

// A picker row's constant catalogue: the brand box items and every priced
// model. Plain data plus two lookups; nothing edits it at run time.
class Catalogue {
public:
    constexpr Catalogue(std::span<const std::string_view> brands,
                        std::span<const CatalogueEntry> entries) noexcept
        : brands_(brands)
        , entries_(entries)
    {
    }

    std::span<const std::string_view> brands() const noexcept { return brands_; }
    std::span<const CatalogueEntry> entries() const noexcept { return entries_; }

    // The models a brand offers, in catalogue order; empty for an unknown brand.
    std::vector<std::string_view> modelsOf(std::string_view brand) const;

    // The entry whose model text equals `model` exactly (case-sensitive, whole
    // text), whatever its brand; the last one wins if a text were priced twice.
    // Null when no entry has that text.
    const CatalogueEntry* find(std::string_view model) const noexcept;

private:
    std::span<const std::string_view> brands_;
    std::span<const CatalogueEntry> entries_;
};

const Catalogue& motherboardCatalogue();
const Catalogue& processorCatalogue();
const Catalogue& graphicsCatalogue();
const Catalogue& diskCatalogue();
const Catalogue& memoryCatalogue();

}  // namespace tovalin
