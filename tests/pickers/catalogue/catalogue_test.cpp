#include "pickers/catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <map>
#include <set>
#include <string>

namespace tovalin {
namespace {

struct CatalogueCase {
    const char* name;
    const Catalogue& (*catalogue)();
    // How many models each brand offers: the product's own list, so a model
    // added to a catalogue raises its brand's count here too, on purpose.
    std::map<std::string, std::size_t> modelsPerBrand;
};

void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.name; }

class CatalogueInvariants : public ::testing::TestWithParam<CatalogueCase> { };

// Every brand offers its models, every offered model is found by its own text
// with its own entry, and no text is priced twice.
TEST_P(CatalogueInvariants, EveryOfferedModelIsPricedOnce)
{
    const Catalogue& catalogue = GetParam().catalogue();
    const auto& expected = GetParam().modelsPerBrand;
    ASSERT_EQ(catalogue.brands().size(), expected.size());

    std::set<std::string_view> seen;
    for (std::string_view brand : catalogue.brands()) {
        const auto models = catalogue.modelsOf(brand);
        ASSERT_TRUE(expected.contains(std::string(brand))) << brand;
        EXPECT_EQ(models.size(), expected.at(std::string(brand))) << brand;
        for (std::string_view model : models) {
            EXPECT_TRUE(seen.insert(model).second) << "twice: " << model;
            const CatalogueEntry* entry = catalogue.find(model);
            ASSERT_NE(entry, nullptr) << model;
            EXPECT_EQ(entry->model, model);
            EXPECT_GT(entry->watts, 0) << model;
        }
    }
    EXPECT_EQ(seen.size(), catalogue.entries().size()) << "an entry no brand offers";
    EXPECT_TRUE(catalogue.modelsOf("").empty());
    EXPECT_TRUE(catalogue.modelsOf("No such brand").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CatalogueInvariants,
    ::testing::Values(
        CatalogueCase{"motherboard",
                      motherboardCatalogue,
                      {{"Ati", 4}, {"Intel", 7}, {"Nvidia", 5}, {"Sis", 2}, {"Via", 2}}},
        CatalogueCase{"graphics", graphicsCatalogue, {{"ATI", 33}, {"NVIDIA", 68}}},
        CatalogueCase{"disk",
                      diskCatalogue,
                      {{"迈拓(金钻)", 4}, {"日立", 4}, {"三星", 5}, {"西部数据", 5}, {"希捷", 7}}},
        CatalogueCase{"memory", memoryCatalogue, {{"DDR", 3}, {"DDR2", 2}, {"DDR3", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LookupCase {
    const char* name;
    const Catalogue& (*catalogue)();
    const char* model;
    double watts;  // 0: the text must find nothing
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class CatalogueLookup : public ::testing::TestWithParam<LookupCase> { };

TEST_P(CatalogueLookup, FindsWholeTextExactly)
{
    const LookupCase& c = GetParam();
    const CatalogueEntry* entry = c.catalogue().find(c.model);
    if (c.watts == 0) {
        EXPECT_EQ(entry, nullptr);
        return;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->watts, c.watts);
}

// Values whose text is easy to get wrong, texts that extend one another, and
// near misses (case, blanks, full-width brackets) that must find nothing.
INSTANTIATE_TEST_SUITE_P(
    Values, CatalogueLookup,
    ::testing::Values(LookupCase{"board_x58", motherboardCatalogue, "X58", 29},
                      LookupCase{"board_p35_group", motherboardCatalogue, "P35/Q35/Q33/X38", 20},
                      LookupCase{"board_28_char_nforce4", motherboardCatalogue,
                                 "nforce4 Ultra/nforce4 SLI/nf", 25},
                      LookupCase{"board_28_char_nforce680", motherboardCatalogue,
                                 "nforce 680i/nforce 650i/650i", 25},
                      LookupCase{"board_sis", motherboardCatalogue, "SiS 651/671/672/771", 35},
                      LookupCase{"board_part_of_group", motherboardCatalogue, "G31", 0},
                      LookupCase{"board_lower_case", motherboardCatalogue, "x58", 0},
                      LookupCase{"gpu_agp_9800xt", graphicsCatalogue, "Radeon 9800XT(AGP)", 60.27},
                      LookupCase{"gpu_pcie_9800xt", graphicsCatalogue, "Radeon 9800XT(PCIE)", 60.3},
                      LookupCase{"gpu_gtx", graphicsCatalogue, "GeForce 9800 GTX", 140},
                      LookupCase{"gpu_gtx_plus", graphicsCatalogue, "GeForce 9800 GTX+", 141},
                      LookupCase{"gpu_fx370", graphicsCatalogue, "丽台FX370", 35},
                      LookupCase{"gpu_fx3700", graphicsCatalogue, "丽台FX3700", 78},
                      LookupCase{"gpu_2900xt", graphicsCatalogue, "Radeon HD 2900XT", 225},
                      LookupCase{"gpu_6800_gt_agp", graphicsCatalogue, "GeForce 6800 GT(AGP)",
                                 55.4},
                      LookupCase{"gpu_lower_case", graphicsCatalogue, "geforce 9800 GTX", 0},
                      LookupCase{"gpu_added_blank", graphicsCatalogue, "GeForce 9800  GTX", 0},
                      LookupCase{"gpu_trailing_blank", graphicsCatalogue, "GeForce 9800 GTX ", 0},
                      LookupCase{"disk_maxtor_estimate", diskCatalogue, "Maxtor 120G(估)", 21.75},
                      LookupCase{"disk_maxtor", diskCatalogue, "Maxtor 80G", 21.7},
                      LookupCase{"disk_hitachi", diskCatalogue, "日立 160G", 10.65},
                      LookupCase{"disk_seagate_1tb", diskCatalogue, "Seagate 1TB", 10.45},
                      LookupCase{"disk_full_width_brackets", diskCatalogue, "Maxtor 120G（估）", 0},
                      LookupCase{"disk_without_blank", diskCatalogue, "日立160G", 0},
                      LookupCase{"memory_ddr3", memoryCatalogue, "DDR3 1G", 1.296},
                      LookupCase{"memory_estimate", memoryCatalogue, "DDR2 512M(估)", 2.5},
                      LookupCase{"memory_ddr_512", memoryCatalogue, "DDR 512M", 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Catalogue, LookupIgnoresBrandAndLastDuplicateWins)
{
    // The brand plays no part: an NVIDIA text is found whatever box shows it.
    EXPECT_NE(graphicsCatalogue().find("GeForce GTX 295"), nullptr);

    static constexpr std::string_view brands[] = {"A", "B"};
    static constexpr CatalogueEntry entries[] = {
        {"A", "Same", 1}, {"B", "Same", 2}, {"B", "Other", 3}};
    const Catalogue catalogue{brands, entries};
    ASSERT_NE(catalogue.find("Same"), nullptr);
    EXPECT_EQ(catalogue.find("Same")->watts, 2);
    EXPECT_EQ(catalogue.modelsOf("B"), (std::vector<std::string_view>{"Same", "Other"}));
}

}  // namespace
}  // namespace tovalin
