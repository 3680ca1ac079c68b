#include "pickers/catalogue/catalogue.h"

#include <string_view>

namespace tovalin {
namespace {

constexpr std::string_view kTypes[]{"DDR", "DDR2", "DDR3"};

// One model a line. clang-format would pack these short entries into a grid.
// clang-format off
constexpr CatalogueEntry kEntries[]{
    {"DDR", "DDR 1G", 8},
    {"DDR", "DDR 256M", 7.5},
    {"DDR", "DDR 512M", 10},
    {"DDR2", "DDR2 1G", 2.5},
    {"DDR2", "DDR2 512M(估)", 2.5},
    {"DDR3", "DDR3 1G", 1.296},
};
// clang-format on

}  // namespace

const Catalogue& memoryCatalogue()
{
    static constexpr Catalogue catalogue{kTypes, kEntries};
    return catalogue;
}

}  // namespace tovalin
