/*
 * Defines the two bilingual captions, English then Italian, that head the reactants and products
 * formula frames.
 */
#include "formula/formula_text.h"

namespace ionvestra::formula::text {

const Bilingual frameReactants = {"1 - Enter the Formula of Reactants",
                                  "1 - Scrivi la Formula dei Reagenti"};
const Bilingual frameProducts = {"2 - Enter the Formula of Products ",
                                 "2 - Scrivi la Formula dei Prodotti"};

}  // namespace ionvestra::formula::text
