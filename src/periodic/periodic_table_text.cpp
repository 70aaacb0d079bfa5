/*
 * Holds the Periodic Table tab's caption texts in English and Italian, one pair per caption label,
 * so the tab can show its captions in either language.
 */
#include "periodic/periodic_table_tab.h"

#include <array>

namespace ionvestra::app {

namespace {
// Indexed by the caption label's number: Label1 is "Symbol", Label2
// "Name", and so on; they do not follow the field order.
constexpr std::array<Bilingual, 20> kCaptions = {{
    {"", ""},
    {"Symbol", "Simbolo"},
    {"Name", "Nome"},
    {"Atomic number", "Numero Atomico"},
    {"Atomic mass (u)", "Massa Atomica (u)"},
    {"Density", "Densità"},
    {"Melting Point (°C)", "T di Fusione (°C)"},
    {"Boiling Point (°C)", "T di Ebollizione (°C)"},
    {"Configuration", "Configurazione"},
    {"Oxidation Numbers", "Numeri di Ossidazione"},
    {"Electron Affinity (kJ/mol)", "Affinità Elettronica (kJ/mol)"},
    {"1° Ionization Energy (eV)", "Energia 1^ Ionizzaz. (eV)"},
    {"Year of Discovery", "Anno di scoperta"},
    {"Electronegativity", "Elettronegatività"},
    {"Atomic Radius (pm)", "Raggio Atomico (pm)"},
    {"Covalent Radius (pm)", "Raggio Covalente (pm)"},
    {"VdW Radius (pm)", "Raggio di VdW (pm)"},
    {"Specific Heat (J/kg K)", "Calore Specifico (J/kg K)"},
    {"Heat of Fusion (kJ/mol)", "Calore di Fusione (kJ/mol)"},
    {"Heat of Vaporization (kJ/mol)", "Calore di Vaporizzazione (Kj/mol)"},
}};
}  // namespace

const Bilingual& periodicTableCaption(int labelNumber) {
  // A number outside 0..19 throws std::out_of_range through at(). Entry 0 only pads the array, so
  // LabelN's pair sits at index N, and the tab's calls, which start from 1, read only real
  // captions.
  return kCaptions.at(static_cast<std::size_t>(labelNumber));
}

}  // namespace ionvestra::app
