#include <array>

#include "pickers/catalogue/catalogue.h"

namespace tovalin {
namespace {

constexpr std::array<std::string_view, 3> kTypes{"DDR", "DDR2", "DDR3"};

constexpr std::array<CatalogueEntry, 6> kEntries{{
    {"DDR", "DDR 1G", 8},
    {"DDR", "DDR 256M", 7.5},
    {"DDR", "DDR 512M", 10},
    {"DDR2", "DDR2 1G", 2.5},
    {"DDR2", "DDR2 512M(估)", 2.5},
    {"DDR3", "DDR3 1G", 1.296},
}};

}  // namespace

const Catalogue& memoryCatalogue()
{
    static constexpr Catalogue catalogue{kTypes, kEntries};
    return catalogue;
}

}  // namespace tovalin
