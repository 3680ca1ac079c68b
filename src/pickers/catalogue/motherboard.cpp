#include "pickers/catalogue/catalogue.h"

namespace tovalin {
namespace {

// A chipset group is one item: its "/"-separated names are never split.
// "Sis" is the brand while its groups read "SiS"; both are shown as written.
constexpr std::string_view kBrands[]{"Ati", "Intel", "Nvidia", "Sis", "Via"};

constexpr CatalogueEntry kEntries[]{
    {"Intel", "G31/G33/G35", 35},
    {"Intel", "915GL/915G/945GT/945G/946", 35},
    {"Intel", "845GV/845GL/845GE/845G/865", 35},
    {"Intel", "865P/915P/945P/946PL/P965", 25},
    {"Intel", "P35/Q35/Q33/X38", 20},
    {"Intel", "X48/P43/P45", 20},
    {"Intel", "X58", 29},
    {"Nvidia", "C51/C61/C68", 35},
    {"Nvidia", "MCP61S/MCP78/MCP73", 35},
    {"Nvidia", "nforce 590/570/550", 25},
    {"Nvidia", "nforce 680i/nforce 650i/650i", 25},
    {"Nvidia", "nforce4 Ultra/nforce4 SLI/nf", 25},
    {"Via", "K8M 890/P4M890/P4M900", 35},
    {"Via", "K8T890/K8T900/PT890", 25},
    {"Sis", "SiS 651/671/672/771", 35},
    {"Sis", "SiS 740/741/755", 25},
    {"Ati", "RD400/RXC410", 25},
    {"Ati", "RS400/RC400/RC410", 35},
    {"Ati", "RS480/RS485/RS690/690G", 35},
    {"Ati", "RX480/RD480/RD580/RS600", 25},
};

}  // namespace

const Catalogue& motherboardCatalogue()
{
    static constexpr Catalogue catalogue{kBrands, kEntries};
    return catalogue;
}

}  // namespace tovalin
