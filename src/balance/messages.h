#pragma once
// Every message the Balance tab and its two dialogs can show, as codes.
// The core returns these; balance_text.cpp holds the words.

namespace ionvestra::balance {

enum class Message {
  None,
  // reaction checks, in the order they are made
  NoReactant,
  NoProduct,
  TooFewSpecies,
  BadReactant,  // + box number 1..8
  BadProduct,   // + box number 1..8
  ReactantGap,
  ProductGap,
  OnlyReactantsContain,  // + element code
  OnlyProductsContain,   // + element code
  // coefficient finder
  CannotBalance,        // singular system, or a solution that leaves an element unbalanced
  NoMultiplier,         // whole coefficients need a multiplier above maxMultiplier
  CoefficientTooLarge,  // a whole coefficient above maxCoefficient
  NegativeCoefficient,  // the one balance needs a species on the other side
  ZeroCoefficient,      // the one balance leaves a species out
  AmountsOutOfRange,
  AmountBesideNoReactant,  // + row number 1..8
  AmountBesideNoProduct,   // + row number 1..8
  NegativeReactantAmount,  // + row number 1..8
  NegativeProductAmount,   // + row number 1..8
  ReactantTakesNoPart,     // + row number 1..8
  ProductTakesNoPart,      // + row number 1..8
  // reaction entry
  PasteExampleQuestion,
  NoEqualsSign,
  // brute-force search
  BruteForceQuestion,
  BruteMaxPrompt,
  BruteMaxTitle,
  MaxTooSmallAtSetUp,
  MaxTooSmallAtGo,
  MaxTooLarge,
  BruteNotFound,
  SearchRunning,
  ReactionChangedDuringSearch,
};

}  // namespace ionvestra::balance
