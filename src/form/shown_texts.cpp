/*
 * Gathers strings from the form description, the five catalogues and the wattage formatters into
 * one vector, appending as it goes. Nothing is filtered or merged, so empty captions and repeated
 * texts stay in, and a caller that wants distinct characters must reduce them itself. Wattages go
 * through one helper, which formats them with the tally's own functions.
 */
#include "form/shown_texts.h"

#include <array>
#include <string_view>

#include "accessories/accessory_row.h"
#include "form/inventory.h"
#include "pickers/catalogue/catalogue.h"
#include "tally/wattage_text.h"

namespace tovalin {
namespace {

// The most pieces any count box offers: a wattage box shows up to ten times
// a unit wattage.
constexpr int kMostPieces = 10;

// Appends 22 texts a call: for each separator, ten multiples and one total line. A unit of 65
// gives 65, 130 and so on up to 650.
void addWattages(std::vector<std::string>& texts, double unitWatts)
{
    for (const NumberFormat& format : {NumberFormat{"."}, NumberFormat{","}}) {
        for (int pieces = 1; pieces <= kMostPieces; ++pieces)
            texts.push_back(wattageText(unitWatts * pieces, format));
        texts.push_back(totalLine(unitWatts, format));
    }
}

}  // namespace

std::vector<std::string> shownTexts()
{
    std::vector<std::string> texts;

    std::string ascii;
    // Ends with c at 127, which still fits a signed char.
    for (char c = ' '; c <= '~'; ++c)
        ascii += c;
    texts.push_back(ascii);

    texts.emplace_back(mainWindowSpec().caption);
    for (const ControlSpec& control : formInventory()) {
        texts.emplace_back(control.caption);
        for (std::string_view item : control.items)
            texts.emplace_back(item);
    }

    // A further catalogue must be listed here too, or its texts are left out.
    const std::array catalogues{&motherboardCatalogue(), &processorCatalogue(),
                                &graphicsCatalogue(), &diskCatalogue(), &memoryCatalogue()};
    for (const Catalogue* catalogue : catalogues) {
        for (std::string_view brand : catalogue->brands())
            texts.emplace_back(brand);
        for (const CatalogueEntry& entry : catalogue->entries()) {
            texts.emplace_back(entry.brand);
            texts.emplace_back(entry.model);
            texts.emplace_back(entry.parameters);
            addWattages(texts, entry.watts);
        }
    }

    for (const AccessoryRowSpec& row : accessoryRowSpecs())
        addWattages(texts, row.unitWatts);
    addWattages(texts, KeyboardMouseRow::kWatts);
    return texts;
}

}  // namespace tovalin
