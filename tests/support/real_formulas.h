/*
 * A constant table of formulas as they are written in mineralogy, reagent catalogues and elemental
 * analysis, each paired with an atom count worked out by hand. Each entry is one RealFormula
 * record. Its atoms string is the expected result that a reading of its text must reproduce, and
 * its reason word says how that text's points are meant. Nothing here reads or checks a formula:
 * the table is pure data. Declaring it `inline constexpr` in a header gives every test that
 * includes it one shared definition, usable at compile time.
 */
#pragma once
// Formulas as mineralogy, reagent catalogues and elemental analysis write
// them, with the atoms each stands for counted out by hand and the one
// word that says how its points read: "hydrate" and "solvate" (a dot
// joins a partner), "adduct" (a dot joins two compounds, as an oxide sum
// or a double salt does) or "average" (every point a decimal point, as in
// an average formula or a nonstoichiometric one). The formula tests check
// the reading and the mass, the balance tests the reactions built from
// them.

namespace ionvestra::test {

// A record of four string literals, so the whole table can be constexpr and nothing is owned or
// freed: every pointer refers to static storage.
struct RealFormula {
  // A label for the entry, written in lowercase letters, digits and underscores and distinct
  // across the table. It names related forms apart, for example zeolite_a, zeolite_a_groups and
  // zeolite_a_oxides.
  const char* name;
  // The formula as printed, with an ASCII '.' serving as both decimal point and joining dot, so a
  // single text can mix the two. In "CO2.5.75H2O" the first dot joins and the second is decimal:
  // C1 O2 plus 5.75 × H2O gives O:7.75 H:11.5. A leading number multiplies only its own dotted
  // part: "3NaF.AlF3" is Na3 F3 plus Al1 F3, giving F:6. A parenthesised group is multiplied by
  // the number after it: "(OH)2" adds O2 H2.
  const char* text;
  // Space-separated Symbol:count pairs, each element given once, with counts summed across the
  // whole text and not sorted. Worked example, spruce_lignin "C9H7.95O2.4(OCH3)0.92": C 9 + 0.92 =
  // 9.92, H 7.95 + 3 × 0.92 = 10.71, O 2.4 + 0.92 = 3.32. Another, ldh_mg3_al: O is 2 from (OH)2,
  // plus 0.375 from (CO3)0.125, plus 0.5 from the water, giving 2.875. Whole counts carry no
  // point, and a single atom is written ":1".
  const char* atoms;   // "Na:0.33 Al:1.67 ..." counted by hand
  // One of four words. "average" marks texts with no joining dot, where every point is decimal, as
  // in "C5H8.5N2O2" where H is 8.5. The other three words all mean at least one joining dot.
  // "hydrate" is used whenever the last partner is water, even if earlier dots join oxides or
  // salts, as in "Na2O.Al2O3.2SiO2.4.5H2O". "solvate" covers other partners such as S8, SO2 or
  // H2O2. "adduct" joins compounds with no water at all.
  const char* reason;  // hydrate, solvate, adduct or average
};

// clang-format off
inline constexpr RealFormula kRealFormulas[] = {
    // Smectites and other clays: the interlayer's decimal count first,
    // then (OH)2 and the water, which names H and O again.
    {"montmorillonite_na", "Na0.33Al1.67Mg0.33Si4O10(OH)2.4H2O", "Na:0.33 Al:1.67 Mg:0.33 Si:4 O:16 H:10", "hydrate"},
    {"montmorillonite_mg", "Mg0.33Al1.67Si4O10(OH)2.4H2O", "Mg:0.33 Al:1.67 Si:4 O:16 H:10", "hydrate"},
    {"beidellite_ca", "Ca0.17Al2.33Si3.67O10(OH)2.4H2O", "Ca:0.17 Al:2.33 Si:3.67 O:16 H:10", "hydrate"},
    {"beidellite_na", "Na0.3Al2Si3.7Al0.3O10(OH)2.4H2O", "Na:0.3 Al:2.3 Si:3.7 O:16 H:10", "hydrate"},
    {"nontronite", "Na0.3Fe2Si3AlO10(OH)2.4H2O", "Na:0.3 Fe:2 Si:3 Al:1 O:16 H:10", "hydrate"},
    {"saponite", "Ca0.25Mg3Si3.5Al0.5O10(OH)2.4H2O", "Ca:0.25 Mg:3 Si:3.5 Al:0.5 O:16 H:10", "hydrate"},
    {"sauconite", "Na0.3Zn3Si3.7Al0.3O10(OH)2.4H2O", "Na:0.3 Zn:3 Si:3.7 Al:0.3 O:16 H:10", "hydrate"},
    {"vermiculite", "Mg0.7Mg6Si6.6Al1.4O20(OH)4.8H2O", "Mg:6.7 Si:6.6 Al:1.4 O:32 H:20", "hydrate"},
    {"hectorite", "Na0.3Mg2.7Li0.3Si4O10(OH)2", "Na:0.3 Mg:2.7 Li:0.3 Si:4 O:12 H:2", "average"},
    {"illite", "K0.65Al2.0Al0.65Si3.35O10(OH)2", "K:0.65 Al:2.65 Si:3.35 O:12 H:2", "average"},
    {"halloysite", "Al2Si2O5(OH)4.2H2O", "Al:2 Si:2 O:11 H:8", "hydrate"},
    {"sepiolite", "Mg4Si6O15(OH)2.6H2O", "Mg:4 Si:6 O:23 H:14", "hydrate"},
    {"palygorskite", "MgAlSi4O10(OH).4H2O", "Mg:1 Al:1 Si:4 O:15 H:9", "hydrate"},
    // Zeolites, as framework formulas, with groups, and as oxide sums.
    {"natrolite", "Na2Al2Si3O10.2H2O", "Na:2 Al:2 Si:3 O:12 H:4", "hydrate"},
    {"analcime", "NaAlSi2O6.H2O", "Na:1 Al:1 Si:2 O:7 H:2", "hydrate"},
    {"chabazite", "CaAl2Si4O12.6H2O", "Ca:1 Al:2 Si:4 O:18 H:12", "hydrate"},
    {"clinoptilolite", "Na6Al6Si30O72.24H2O", "Na:6 Al:6 Si:30 O:96 H:48", "hydrate"},
    {"zeolite_a", "Na12Al12Si12O48.27H2O", "Na:12 Al:12 Si:12 O:75 H:54", "hydrate"},
    {"zeolite_a_groups", "Na12(AlO2)12(SiO2)12.27H2O", "Na:12 Al:12 Si:12 O:75 H:54", "hydrate"},
    {"zeolite_x_groups", "Na86(AlO2)86(SiO2)106.264H2O", "Na:86 Al:86 Si:106 O:648 H:528", "hydrate"},
    {"zeolite_y_groups", "Na56(AlO2)56(SiO2)136.250H2O", "Na:56 Al:56 Si:136 O:634 H:500", "hydrate"},
    {"zsm5", "Na3Al3Si93O192.16H2O", "Na:3 Al:3 Si:93 O:208 H:32", "hydrate"},
    {"mordenite", "Na8Al8Si40O96.24H2O", "Na:8 Al:8 Si:40 O:120 H:48", "hydrate"},
    {"stilbite", "NaCa4Al9Si27O72.28H2O", "Na:1 Ca:4 Al:9 Si:27 O:100 H:56", "hydrate"},
    {"heulandite", "CaAl2Si7O18.6H2O", "Ca:1 Al:2 Si:7 O:24 H:12", "hydrate"},
    {"laumontite", "CaAl2Si4O12.4H2O", "Ca:1 Al:2 Si:4 O:16 H:8", "hydrate"},
    {"scolecite", "CaAl2Si3O10.3H2O", "Ca:1 Al:2 Si:3 O:13 H:6", "hydrate"},
    {"mesolite", "Na2Ca2Al6Si9O30.8H2O", "Na:2 Ca:2 Al:6 Si:9 O:38 H:16", "hydrate"},
    {"thomsonite", "NaCa2Al5Si5O20.6H2O", "Na:1 Ca:2 Al:5 Si:5 O:26 H:12", "hydrate"},
    {"gismondine", "CaAl2Si2O8.4H2O", "Ca:1 Al:2 Si:2 O:12 H:8", "hydrate"},
    {"gmelinite", "Na2Al2Si4O12.6H2O", "Na:2 Al:2 Si:4 O:18 H:12", "hydrate"},
    {"edingtonite", "BaAl2Si3O10.4H2O", "Ba:1 Al:2 Si:3 O:14 H:8", "hydrate"},
    {"wairakite", "CaAl2Si4O12.2H2O", "Ca:1 Al:2 Si:4 O:14 H:4", "hydrate"},
    {"yugawaralite", "CaAl2Si6O16.4H2O", "Ca:1 Al:2 Si:6 O:20 H:8", "hydrate"},
    {"bikitaite", "LiAlSi2O6.H2O", "Li:1 Al:1 Si:2 O:7 H:2", "hydrate"},
    {"zeolite_p", "Na6Al6Si10O32.12H2O", "Na:6 Al:6 Si:10 O:44 H:24", "hydrate"},
    {"zeolite_a_oxides", "Na2O.Al2O3.2SiO2.4.5H2O", "Na:2 Al:2 Si:2 O:12.5 H:9", "hydrate"},
    {"zeolite_x_oxides", "Na2O.Al2O3.2.5SiO2.6H2O", "Na:2 Al:2 Si:2.5 O:15 H:12", "hydrate"},
    // Layered double hydroxides and other layered hydroxides.
    {"hydrotalcite", "Mg6Al2CO3(OH)16.4H2O", "Mg:6 Al:2 C:1 O:23 H:24", "hydrate"},
    {"pyroaurite", "Mg6Fe2CO3(OH)16.4.5H2O", "Mg:6 Fe:2 C:1 O:23.5 H:25", "hydrate"},
    {"takovite", "Ni6Al2(OH)16CO3.4H2O", "Ni:6 Al:2 C:1 O:23 H:24", "hydrate"},
    {"stichtite", "Mg6Cr2CO3(OH)16.4H2O", "Mg:6 Cr:2 C:1 O:23 H:24", "hydrate"},
    {"iowaite", "Mg6Fe2(OH)16Cl2.4H2O", "Mg:6 Fe:2 O:20 H:24 Cl:2", "hydrate"},
    {"woodallite", "Mg6Cr2(OH)16Cl2.4H2O", "Mg:6 Cr:2 O:20 H:24 Cl:2", "hydrate"},
    {"meixnerite", "Mg6Al2(OH)18.4H2O", "Mg:6 Al:2 O:22 H:26", "hydrate"},
    {"desautelsite", "Mg6Mn2CO3(OH)16.4H2O", "Mg:6 Mn:2 C:1 O:23 H:24", "hydrate"},
    {"reevesite", "Ni6Fe2(CO3)(OH)16.4H2O", "Ni:6 Fe:2 C:1 O:23 H:24", "hydrate"},
    {"comblainite", "Ni6Co2(CO3)(OH)16.4H2O", "Ni:6 Co:2 C:1 O:23 H:24", "hydrate"},
    {"quintinite", "Mg4Al2(OH)12CO3.3H2O", "Mg:4 Al:2 C:1 O:18 H:18", "hydrate"},
    {"ldh_mg3_al", "Mg0.75Al0.25(OH)2(CO3)0.125.0.5H2O", "Mg:0.75 Al:0.25 C:0.125 O:2.875 H:3", "hydrate"},
    {"ldh_mg2_al", "Mg0.67Al0.33(OH)2(CO3)0.165.0.5H2O", "Mg:0.67 Al:0.33 C:0.165 O:2.995 H:3", "hydrate"},
    {"ldh_zn2_al", "Zn0.67Al0.33(OH)2(CO3)0.165.0.5H2O", "Zn:0.67 Al:0.33 C:0.165 O:2.995 H:3", "hydrate"},
    {"ldh_ni3_al", "Ni0.75Al0.25(OH)2(CO3)0.125.0.5H2O", "Ni:0.75 Al:0.25 C:0.125 O:2.875 H:3", "hydrate"},
    {"ldh_co2_al", "Co0.67Al0.33(OH)2(CO3)0.165.0.5H2O", "Co:0.67 Al:0.33 C:0.165 O:2.995 H:3", "hydrate"},
    {"copper_zinc_hydroxide", "Cu0.5Zn0.5(OH)2.3H2O", "Cu:0.5 Zn:0.5 O:5 H:8", "hydrate"},
    {"alpha_nickel_hydroxide", "Ni(OH)2.0.75H2O", "Ni:1 O:2.75 H:3.5", "hydrate"},
    {"zinc_hydroxide_nitrate", "Zn5(OH)8(NO3)2.2H2O", "Zn:5 N:2 O:16 H:12", "hydrate"},
    {"birnessite", "Na0.58Mn2O4.1.5H2O", "Na:0.58 Mn:2 O:5.5 H:3", "hydrate"},
    {"buserite", "Na4Mn14O27.21H2O", "Na:4 Mn:14 O:48 H:42", "hydrate"},
    {"ettringite", "Ca6Al2(SO4)3(OH)12.26H2O", "Ca:6 Al:2 S:3 O:50 H:64", "hydrate"},
    // Battery materials and their hydroxide precursors: decimal counts only.
    {"ncm811_precursor", "Ni0.8Co0.1Mn0.1(OH)2", "Ni:0.8 Co:0.1 Mn:0.1 O:2 H:2", "average"},
    {"ncm622_precursor", "Ni0.6Co0.2Mn0.2(OH)2", "Ni:0.6 Co:0.2 Mn:0.2 O:2 H:2", "average"},
    {"nca", "LiNi0.8Co0.15Al0.05O2", "Li:1 Ni:0.8 Co:0.15 Al:0.05 O:2", "average"},
    {"ncm622", "LiNi0.6Co0.2Mn0.2O2", "Li:1 Ni:0.6 Co:0.2 Mn:0.2 O:2", "average"},
    {"ncm811", "LiNi0.8Co0.1Mn0.1O2", "Li:1 Ni:0.8 Co:0.1 Mn:0.1 O:2", "average"},
    // Acids as catalogues sell them, with their water.
    {"hexafluorophosphoric_acid", "HPF6.6H2O", "H:13 P:1 F:6 O:6", "hydrate"},
    {"fluorosilicic_acid", "H2SiF6.2H2O", "H:6 Si:1 F:6 O:2", "hydrate"},
    {"fluoroboric_acid", "HBF4.2H2O", "H:5 B:1 F:4 O:2", "hydrate"},
    {"perchloric_acid", "HClO4.2H2O", "H:5 Cl:1 O:6", "hydrate"},
    {"sulfuric_acid_dihydrate", "H2SO4.2H2O", "H:6 S:1 O:6", "hydrate"},
    {"sulfuric_acid_tetrahydrate", "H2SO4.4H2O", "H:10 S:1 O:8", "hydrate"},
    {"nitric_acid_trihydrate", "HNO3.3H2O", "H:7 N:1 O:6", "hydrate"},
    {"phosphoric_acid_hemihydrate", "H3PO4.0.5H2O", "H:4 P:1 O:4.5", "hydrate"},
    {"hydrochloric_acid_trihydrate", "HCl.3H2O", "H:7 Cl:1 O:3", "hydrate"},
    {"chloroauric_acid_trihydrate", "HAuCl4.3H2O", "H:7 Au:1 Cl:4 O:3", "hydrate"},
    {"chloroauric_acid_tetrahydrate", "HAuCl4.4H2O", "H:9 Au:1 Cl:4 O:4", "hydrate"},
    {"oxalic_acid", "C2H2O4.2H2O", "C:2 H:6 O:6", "hydrate"},
    {"oxalic_acid_groups", "(COOH)2.2H2O", "C:2 H:6 O:6", "hydrate"},
    // Salts of drugs with their acid and their water.
    {"codeine_phosphate", "C18H21NO3.H3PO4.0.5H2O", "C:18 H:25 N:1 P:1 O:7.5", "hydrate"},
    {"quinine_sulfate", "(C20H24N2O2)2.H2SO4.2H2O", "C:40 H:54 N:4 S:1 O:10", "hydrate"},
    {"atropine_sulfate", "(C17H23NO3)2.H2SO4.H2O", "C:34 H:50 N:2 S:1 O:11", "hydrate"},
    {"morphine_hydrochloride", "C17H19NO3.HCl.3H2O", "C:17 H:26 N:1 Cl:1 O:6", "hydrate"},
    {"hexamine_hexahydrate", "C6H12N4.6H2O", "C:6 H:24 N:4 O:6", "hydrate"},
    // Fluoro salts and fluorides.
    {"magnesium_fluorosilicate", "MgSiF6.6H2O", "Mg:1 Si:1 F:6 H:12 O:6", "hydrate"},
    {"zinc_fluorosilicate", "ZnSiF6.6H2O", "Zn:1 Si:1 F:6 H:12 O:6", "hydrate"},
    {"nickel_fluorosilicate", "NiSiF6.6H2O", "Ni:1 Si:1 F:6 H:12 O:6", "hydrate"},
    {"copper_fluoroborate", "Cu(BF4)2.6H2O", "Cu:1 B:2 F:8 H:12 O:6", "hydrate"},
    {"nickel_fluoroborate", "Ni(BF4)2.6H2O", "Ni:1 B:2 F:8 H:12 O:6", "hydrate"},
    {"cobalt_fluoroborate", "Co(BF4)2.6H2O", "Co:1 B:2 F:8 H:12 O:6", "hydrate"},
    {"iron_fluoroborate", "Fe(BF4)2.6H2O", "Fe:1 B:2 F:8 H:12 O:6", "hydrate"},
    {"aluminium_fluoride", "AlF3.3H2O", "Al:1 F:3 H:6 O:3", "hydrate"},
    {"iron_fluoride", "FeF3.3H2O", "Fe:1 F:3 H:6 O:3", "hydrate"},
    {"potassium_fluoride", "KF.2H2O", "K:1 F:1 H:4 O:2", "hydrate"},
    {"chiolite", "5NaF.3AlF3", "Na:5 Al:3 F:14", "adduct"},
    {"cryolite_as_fluorides", "3NaF.AlF3", "Na:3 Al:1 F:6", "adduct"},
    {"potassium_bifluoride", "KF.HF", "K:1 H:1 F:2", "adduct"},
    {"xenon_difluoride_iodine_pentafluoride", "XeF2.IF5", "Xe:1 I:1 F:7", "adduct"},
    // Molecules of non-metals with a partner that solvates crystals.
    {"boron_trifluoride_dihydrate", "BF3.2H2O", "B:1 F:3 H:4 O:2", "hydrate"},
    {"boron_trifluoride_methanol", "BF3.2CH3OH", "B:1 F:3 C:2 H:8 O:2", "solvate"},
    {"boron_trifluoride_acetic_acid", "BF3.2CH3COOH", "B:1 F:3 C:4 H:8 O:4", "solvate"},
    {"iodoform_sulfur", "CHI3.3S8", "C:1 H:1 I:3 S:24", "solvate"},
    {"arsenic_iodide_sulfur", "AsI3.3S8", "As:1 I:3 S:24", "solvate"},
    {"tin_iodide_sulfur", "SnI4.2S8", "Sn:1 I:4 S:16", "solvate"},
    {"fullerene_sulfur_one", "C60.S8", "C:60 S:8", "solvate"},
    {"propane_hydrate", "C3H8.17H2O", "C:3 H:42 O:17", "hydrate"},
    {"thf_hydrate", "C4H8O.17H2O", "C:4 H:42 O:18", "hydrate"},
    {"chloroform_hydrate", "CHCl3.17H2O", "C:1 H:35 Cl:3 O:17", "hydrate"},
    {"carbon_dioxide_hydrate", "CO2.5.75H2O", "C:1 O:7.75 H:11.5", "hydrate"},
    {"hydrogen_sulfide_hydrate", "H2S.5.75H2O", "H:13.5 S:1 O:5.75", "hydrate"},
    {"ethylene_oxide_hydrate", "C2H4O.6.9H2O", "C:2 H:17.8 O:7.9", "hydrate"},
    {"sodium_percarbonate", "Na2CO3.1.5H2O2", "Na:2 C:1 O:6 H:3", "solvate"},
    // Minerals and cement phases as double salts and oxide sums.
    {"carnallite", "KCl.MgCl2.6H2O", "K:1 Mg:1 Cl:3 H:12 O:6", "hydrate"},
    {"kainite", "KCl.MgSO4.3H2O", "K:1 Cl:1 Mg:1 S:1 O:7 H:6", "hydrate"},
    {"polyhalite", "K2SO4.MgSO4.2CaSO4.2H2O", "K:2 Mg:1 Ca:2 S:4 O:18 H:4", "hydrate"},
    {"schoenite", "K2SO4.MgSO4.6H2O", "K:2 Mg:1 S:2 O:14 H:12", "hydrate"},
    {"glauberite", "Na2SO4.CaSO4", "Na:2 Ca:1 S:2 O:8", "adduct"},
    {"borax", "Na2B4O7.10H2O", "Na:2 B:4 O:17 H:20", "hydrate"},
    {"trona", "Na2CO3.NaHCO3.2H2O", "Na:3 C:2 H:5 O:8", "hydrate"},
    {"alite", "3CaO.SiO2", "Ca:3 Si:1 O:5", "adduct"},
    {"belite", "2CaO.SiO2", "Ca:2 Si:1 O:4", "adduct"},
    {"brownmillerite", "4CaO.Al2O3.Fe2O3", "Ca:4 Al:2 Fe:2 O:10", "adduct"},
    {"calcium_silicate_hydrate", "3CaO.2SiO2.3H2O", "Ca:3 Si:2 O:10 H:6", "hydrate"},
    // Crown ethers and cryptands with the salts they hold.
    {"crown6_potassium_chloride", "C12H24O6.2KCl", "C:12 H:24 O:6 K:2 Cl:2", "adduct"},
    {"dibenzo_crown6_sodium_iodide", "C20H24O6.2NaI", "C:20 H:24 O:6 Na:2 I:2", "adduct"},
    {"crown5_sodium_perchlorate", "C10H20O5.NaClO4", "C:10 H:20 O:9 Na:1 Cl:1", "adduct"},
    {"crown4_lithium_chloride", "C8H16O4.LiCl", "C:8 H:16 O:4 Li:1 Cl:1", "adduct"},
    {"crown6_potassium_thiocyanate", "C12H24O6.KSCN", "C:13 H:24 O:6 K:1 S:1 N:1", "adduct"},
    {"bis_crown5_potassium_iodide", "(C10H20O5)2.KI", "C:20 H:40 O:10 K:1 I:1", "adduct"},
    {"cryptand222_potassium_iodide", "C18H36N2O6.KI", "C:18 H:36 N:2 O:6 K:1 I:1", "adduct"},
    {"cryptand211_lithium_iodide", "C14H28N2O4.LiI", "C:14 H:28 N:2 O:4 Li:1 I:1", "adduct"},
    // Arenes and carbonyls with antimony trichloride and aluminium
    // chloride, dioxane with antimony pentachloride.
    {"benzene_antimony_trichloride", "C6H6.2SbCl3", "C:6 H:6 Sb:2 Cl:6", "adduct"},
    {"naphthalene_antimony_trichloride", "C10H8.2SbCl3", "C:10 H:8 Sb:2 Cl:6", "adduct"},
    {"phenanthrene_antimony_trichloride", "C14H10.2SbCl3", "C:14 H:10 Sb:2 Cl:6", "adduct"},
    {"nitrobenzene_two_aluminium_chloride", "C6H5NO2.2AlCl3", "C:6 H:5 N:1 O:2 Al:2 Cl:6", "adduct"},
    {"nitrobenzene_aluminium_chloride", "C6H5NO2.AlCl3", "C:6 H:5 N:1 O:2 Al:1 Cl:3", "adduct"},
    {"benzoyl_chloride_aluminium_chloride", "C6H5COCl.AlCl3", "C:7 H:5 O:1 Cl:4 Al:1", "adduct"},
    {"acetophenone_aluminium_chloride", "C6H5COCH3.AlCl3", "C:8 H:8 O:1 Al:1 Cl:3", "adduct"},
    {"benzophenone_aluminium_chloride", "(C6H5)2CO.AlCl3", "C:13 H:10 O:1 Al:1 Cl:3", "adduct"},
    {"dioxane_antimony_pentachloride", "C4H8O2.2SbCl5", "C:4 H:8 O:2 Sb:2 Cl:10", "adduct"},
    // Amines and phosphines with metal halides and salts.
    {"ethylenediamine_copper_chloride", "C2H8N2.2CuCl2", "C:2 H:8 N:2 Cu:2 Cl:4", "adduct"},
    {"hexamine_calcium_chloride", "C6H12N4.3CaCl2", "C:6 H:12 N:4 Ca:3 Cl:6", "adduct"},
    {"hexamine_silver_nitrate", "C6H12N4.AgNO3", "C:6 H:12 N:5 O:3 Ag:1", "adduct"},
    {"pyrazine_copper_chloride", "C4H4N2.2CuCl", "C:4 H:4 N:2 Cu:2 Cl:2", "adduct"},
    {"triethylamine_aluminium_chloride", "(C2H5)3N.AlCl3", "C:6 H:15 N:1 Al:1 Cl:3", "adduct"},
    {"dipyridine_zinc_chloride", "2C5H5N.ZnCl2", "C:10 H:10 N:2 Zn:1 Cl:2", "adduct"},
    {"bipyridine_copper_chloride", "C10H8N2.CuCl2", "C:10 H:8 N:2 Cu:1 Cl:2", "adduct"},
    {"triphenylphosphine_gold_chloride", "(C6H5)3P.AuCl", "C:18 H:15 P:1 Au:1 Cl:1", "adduct"},
    // Sulfur dioxide and trioxide with arenes, amines, Lewis acids and
    // salts.
    {"benzene_sulfur_dioxide", "C6H6.2SO2", "C:6 H:6 S:2 O:4", "solvate"},
    {"arsenic_pentafluoride_sulfur_dioxide", "AsF5.2SO2", "As:1 F:5 S:2 O:4", "solvate"},
    {"antimony_pentafluoride_sulfur_dioxide", "SbF5.SO2", "Sb:1 F:5 S:1 O:2", "solvate"},
    {"potassium_iodide_sulfur_dioxide", "KI.4SO2", "K:1 I:1 S:4 O:8", "solvate"},
    {"pyridine_sulfur_dioxide", "C5H5N.SO2", "C:5 H:5 N:1 S:1 O:2", "adduct"},
    {"trimethylamine_sulfur_dioxide", "(CH3)3N.SO2", "C:3 H:9 N:1 S:1 O:2", "adduct"},
    {"pyridine_sulfur_trioxide", "C5H5N.SO3", "C:5 H:5 N:1 S:1 O:3", "adduct"},
    {"dioxane_sulfur_trioxide", "C4H8O2.SO3", "C:4 H:8 O:5 S:1", "adduct"},
    {"trimethylamine_sulfur_trioxide", "(CH3)3N.SO3", "C:3 H:9 N:1 S:1 O:3", "adduct"},
    // Boron's Lewis acid and hydride with their donors.
    {"boron_trifluoride_etherate", "BF3.(C2H5)2O", "B:1 F:3 C:4 H:10 O:1", "adduct"},
    {"pyridine_boron_trifluoride", "C5H5N.BF3", "C:5 H:5 N:1 B:1 F:3", "adduct"},
    {"boron_trifluoride_ammonia", "BF3.NH3", "B:1 F:3 N:1 H:3", "adduct"},
    {"diborane_ammonia", "B2H6.2NH3", "B:2 H:12 N:2", "adduct"},
    // Salts joined to salts of complex ions, which bind more than the
    // highest common valences count.
    {"platinum_chloride_potassium_chloroplatinite", "PtCl2.2K2PtCl4", "Pt:3 Cl:10 K:4", "adduct"},
    {"magnesium_chloride_sodium_borohydride", "MgCl2.2NaBH4", "Mg:1 Cl:2 Na:2 B:2 H:8", "adduct"},
    // Average formulas from elemental analysis: no element named twice,
    // and after a hydrocarbon no salt, solvent or Lewis acid, so no
    // molecule joined.
    {"average_c5_n2o2", "C5H8.5N2O2", "C:5 H:8.5 N:2 O:2", "average"},
    {"average_c6_n2o", "C6H6.5N2O", "C:6 H:6.5 N:2 O:1", "average"},
    {"average_c4_n2o", "C4H8.5N2O", "C:4 H:8.5 N:2 O:1", "average"},
    {"average_c10_n2o3", "C10H16.5N2O3", "C:10 H:16.5 N:2 O:3", "average"},
    {"average_c2_so", "C2H6.5SO", "C:2 H:6.5 S:1 O:1", "average"},
    {"average_c1_n2o", "CH4.2N2O", "C:1 H:4.2 N:2 O:1", "average"},
    {"average_c5_no2", "C5H7.5NO2", "C:5 H:7.5 N:1 O:2", "average"},
    {"biomass", "CH1.8O0.5N0.2", "C:1 H:1.8 O:0.5 N:0.2", "average"},
    {"yeast", "CH1.613O0.557N0.158", "C:1 H:1.613 O:0.557 N:0.158", "average"},
    {"escherichia_coli", "CH1.77O0.49N0.24", "C:1 H:1.77 O:0.49 N:0.24", "average"},
    {"averagine", "C4.9384H7.7583N1.3577O1.4773S0.0417", "C:4.9384 H:7.7583 N:1.3577 O:1.4773 S:0.0417", "average"},
    {"wood", "CH1.44O0.66", "C:1 H:1.44 O:0.66", "average"},
    {"spruce_lignin", "C9H7.95O2.4(OCH3)0.92", "C:9.92 H:10.71 O:3.32", "average"},
};
// clang-format on

}  // namespace ionvestra::test
