#include "pickers/catalogue/catalogue.h"

namespace tovalin {
namespace {

// Brackets in "迈拓(金钻)" and "(估)" (estimated) are ASCII; Hitachi and Samsung
// models carry the brand's Chinese name and an ASCII blank.
constexpr std::string_view kBrands[]{"迈拓(金钻)", "日立", "三星", "西部数据", "希捷"};

constexpr CatalogueEntry kEntries[]{
    {"迈拓(金钻)", "Maxtor 120G(估)", 21.75},
    {"迈拓(金钻)", "Maxtor 160G", 21.7},
    {"迈拓(金钻)", "Maxtor 250G", 21.7},
    {"迈拓(金钻)", "Maxtor 80G", 21.7},
    {"日立", "日立 160G", 10.65},
    {"日立", "日立 1TB", 10.5},
    {"日立", "日立 250G", 10.54},
    {"日立", "日立 320G", 11.33},
    {"三星", "三星 160G", 9.5},
    {"三星", "三星 250G", 9},
    {"三星", "三星 320G", 9.5},
    {"三星", "三星 400G", 13.25},
    {"三星", "三星 500G", 13.1},
    {"西部数据", "WD 120G(估)", 9.6},
    {"西部数据", "WD 160G", 8.17},
    {"西部数据", "WD 1TB", 10},
    {"西部数据", "WD 250G(估)", 8.4},
    {"西部数据", "WD 320G", 10},
    {"希捷", "Seagate 120G", 7.8},
    {"希捷", "Seagate 160G", 9.02},
    {"希捷", "Seagate 1TB", 10.45},
    {"希捷", "Seagate 250G", 9.02},
    {"希捷", "Seagate 320G", 9.84},
    {"希捷", "Seagate 500G", 9.84},
    {"希捷", "Seagate 640G", 9},
};

}  // namespace

const Catalogue& diskCatalogue()
{
    static constexpr Catalogue catalogue{kBrands, kEntries};
    return catalogue;
}

}  // namespace tovalin
