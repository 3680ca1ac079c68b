#include "pickers/catalogue/catalogue.h"

#include <algorithm>

namespace tovalin {

std::vector<std::string_view> Catalogue::modelsOf(std::string_view brand) const
{
    std::vector<std::string_view> models;
    for (const CatalogueEntry& entry : entries_) {
        if (entry.brand == brand)
            models.push_back(entry.model);
    }
    return models;
}

const CatalogueEntry* Catalogue::find(std::string_view model) const noexcept
{
    const auto last = std::find_if(entries_.rbegin(), entries_.rend(),
                                   [model](const CatalogueEntry& e) { return e.model == model; });
    return last == entries_.rend() ? nullptr : &*last;
}

}  // namespace tovalin
