/*
 * Supplies the 52 acid lines used when pka.txt cannot be read, as a span over a constant array
 * whose static storage lasts the whole run. The lines are cut by pkTableFromLines just as a file's
 * lines are, so their layout matters: each pK is the five characters after "pkN=", and "0.000"
 * marks a step the acid lacks. For "Carbonic H2CO3 pk1=6.367 pk2=10.25 pk3=0.000 pk4=0.000" the
 * row holds the list text "Carbonic H2CO3 ", pK1 "6.367" and pK2 "10.25", with no third or fourth
 * step. An acid written without a formula, such as "Citric ", is listed by its name alone.
 */
#include "tables/builtin_tables.h"

namespace ionvestra::app {

namespace {
// The acids offered when pka.txt is missing, in list order. Rows 40 and
// 44 write a six-character pK1 that the five-character cut stores as "-3.00".
constexpr std::string_view kLines[] = {
    "Acetic CH3COOH pk1=4.756 pk2=0.000 pk3=0.000 pk4=0.000",
    "Arsenic H3AsO4 pk1=2.252 pk2=6.770 pk3=11.41 pk4=0.000",
    "Arsenous H3AsO3 pk1=9.220 pk2=0.000 pk3=0.000 pk4=0.000",
    "Aspartic pk1=1.990 pk2=3.900 pk3=10.00 pk4=0.000",
    "Benzoic pk1=4.190 pk2=0.000 pk3=0.000 pk4=0.000",
    "Boric H3BO3 pk1=9.237 pk2=12.74 pk3=13.80 pk4=0.000",
    "Carbonic H2CO3 pk1=6.367 pk2=10.25 pk3=0.000 pk4=0.000",
    "Chloroacetic CH2ClCOOH pk1=2.865 pk2=0.000 pk3=0.000 pk4=0.000",
    "Chlorous HClO2 pk1=1.959 pk2=0.000 pk3=0.000 pk4=0.000",
    "Chromic H2CrO4 pk1=0.745 pk2=6.495 pk3=0.000 pk4=0.000",
    "Citric pk1=3.128 pk2=4.761 pk3=6.396 pk4=0.000",
    "Cyanic HOCN pk1=3.456 pk2=0.000 pk3=0.000 pk4=0.000",
    "Formic HCOOH pk1=3.745 pk2=0.000 pk3=0.000 pk4=0.000",
    "Fumaric HOOCCH=CHCOOH pk1=3.053 pk2=4.494 pk3=0.000 pk4=0.000",
    "Glycolic HOCH2COOH pk1=3.831 pk2=0.000 pk3=0.000 pk4=0.000",
    "Hydrazoic HN3 pk1=4.585 pk2=0.000 pk3=0.000 pk4=0.000",
    "Hydrocyanic HCN pk1=9.143 pk2=0.000 pk3=0.000 pk4=0.000",
    "H Fluoride HF pk1=3.161 pk2=0.000 pk3=0.000 pk4=0.000",
    "H Selenide H2Se pk1=3.824 pk2=14.96 pk3=0.000 pk4=0.000",
    "H Sulfide H2S pk1=7.000 pk2=19.00 pk3=0.000 pk4=0.000",
    "H Telluride H2Te pk1=2.638 pk2=11.00 pk3=0.000 pk4=0.000",
    "Hypobromous HBrO pk1=8.678 pk2=0.000 pk3=0.000 pk4=0.000",
    "Hypochlorous HClO pk1=7.523 pk2=0.000 pk3=0.000 pk4=0.000",
    "Hypoiodous HIO pk1=10.64 pk2=0.000 pk3=0.000 pk4=0.000",
    "Iodic HIO3 pk1=0.770 pk2=0.000 pk3=0.000 pk4=0.000",
    "Lactic CH3CHOHCOOH pk1=3.860 pk2=0.000 pk3=0.000 pk4=0.000",
    "Maleic HOOCCH=CHCOOH pk1=1.920 pk2=6.330 pk3=0.000 pk4=0.000",
    "Malic HOOCCH2CHOHCOOH. pk1=3.459 pk2=5.097 pk3=0.000 pk4=0.000",
    "Malonic CH2(COOH)2 pk1=2.847 pk2=5.696 pk3=0.000 pk4=0.000",
    "Molybdic H2MoO2 pk1=4.244 pk2=8.237 pk3=0.000 pk4=0.000",
    "Nitrous HNO2 pk1=3.347 pk2=0.000 pk3=0.000 pk4=0.000",
    "Oxalic HOOCCOOH. pk1=1.252 pk2=4.266 pk3=0.000 pk4=0.000",
    "Periodic HIO4 pk1=1.638 pk2=0.000 pk3=0.000 pk4=0.000",
    "Phosphoric H3PO4 pk1=2.125 pk2=7.208 pk3=12.66 pk4=0.000",
    "Phosphorous H3PO3 pk1=2.000 pk2=6.585 pk3=0.000 pk4=0.000",
    "Picric pk1=0.380 pk2=0.000 pk3=0.000 pk4=0.000",
    "Pyrophosphoric H4P2O7 pk1=0.921 pk2=2.310 pk3=6.602 pk4=9.319",
    "Pyruvic CH3COCOOH pk1=2.390 pk2=0.000 pk3=0.000 pk4=0.000",
    "Salicylic C6H4(OH)COOH pk1=2.640 pk2=13.74 pk3=0.000 pk4=0.000",
    "Selenic H2SeO4 pk1=-3.000 pk2=1.920 pk3=0.000 pk4=0.000",
    "Selenous H2SeO3 pk1=2.569 pk2=7.300 pk3=0.000 pk4=0.000",
    "Silicic H2SiO3 pk1=9.699 pk2=12.00 pk3=0.000 pk4=0.000",
    "Succinic HOOC(CH2)2COOH pk1=4.207 pk2=5.636 pk3=0.000 pk4=0.000",
    "Sulphoric H2SO4 pk1=-3.000 pk2=1.959 pk3=0.000 pk4=0.000",
    "Sulphorous H2SO3 pk1=1.959 pk2=7.187 pk3=0.000 pk4=0.000",
    "Telluric H2TeO4 pk1=6.222 pk2=7.699 pk3=0.000 pk4=0.000",
    "Tellurous H2TeO3 pk1=6.155 pk2=8.398 pk3=0.000 pk4=0.000",
    "Thiocyanic HNCS pk1=1.102 pk2=0.000 pk3=0.000 pk4=0.000",
    "Terephthalic C6H4(COOH)2 pk1=3.540 pk2=4.460 pk3=0.000 pk4=0.000",
    "Tungstic H2WO4 pk1=4.000 pk2=0.000 pk3=0.000 pk4=0.000",
    "Uric pk1=3.890 pk2=0.000 pk3=0.000 pk4=0.000",
    "Vanadic H3VO4 pk1=4.000 pk2=8.553 pk3=14.30 pk4=0.000",
};
}  // namespace

// The span covers the whole array, its length taken from the initializer, so adding or removing a
// line changes the count with no other edit here; the count written beside its declaration does
// not follow on its own. The order is the list order, since item r of the acid list is row r. The
// span refers to the array in place, so no line is copied.
std::span<const std::string_view> builtinAcidLines() {
  return kLines;
}

}  // namespace ionvestra::app
