/*
 * Supplies the 9 base lines used when pkb.txt cannot be read, cut as a file's lines are. Each has
 * only a first step, and its pk2..pk4 of "0.000" mark the absent steps.
 */
#include "tables/builtin_tables.h"

namespace ionvestra::app {

namespace {
// The bases offered when pkb.txt is missing, in list order.
constexpr std::string_view kLines[] = {
    "Ammonia NH3 pk1=4.745 pk2=0.000 pk3=0.000 pk4=0.000",
    "Aniline C6H5NH2 pk1=9.418 pk2=0.000 pk3=0.000 pk4=0.000",
    "Caffeine pk1=13.39 pk2=0.000 pk3=0.000 pk4=0.000",
    "Ethylamine CH3CH2NH2 pk1=3.252 pk2=0.000 pk3=0.000 pk4=0.000",
    "Hydrazine N2H4 pk1=5.770 pk2=0.000 pk3=0.000 pk4=0.000",
    "Methylamine CH3NH2 pk1=3.359 pk2=0.000 pk3=0.000 pk4=0.000",
    "Nicotine pk1=6.000 pk2=0.000 pk3=0.000 pk4=0.000",
    "Pyridine pk1=8.767 pk2=0.000 pk3=0.000 pk4=0.000",
    "Urea CO(NH2)2 pk1=13.89 pk2=0.000 pk3=0.000 pk4=0.000",
};
}  // namespace

// A span over the static array, in list order, valid for the whole run.
std::span<const std::string_view> builtinBaseLines() {
  return kLines;
}

}  // namespace ionvestra::app
