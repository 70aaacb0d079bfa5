// Formulas typed into the Balance tab's species boxes and the
// Concentration tab's formula box are read as the chemistry they are
// written as: a period between counts as a hydrate's dot or a decimal
// point, a hydrate's leading count, brackets of every kind, commas. The
// masses are worked out here from the element table and hand-written atom
// counts.
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <tuple>
#include <vector>

#include "app_driver.h"
#include "common/number_text.h"
#include "formula/elements.h"

namespace {

using ionvestra::test::AppDriver;

double massOf(const std::string& atoms) {
  double sum = 0;
  std::size_t pos = 0;
  while (pos < atoms.size()) {
    const std::size_t colon = atoms.find(':', pos);
    std::size_t end = atoms.find(' ', colon);
    if (end == std::string::npos) end = atoms.size();
    sum += ionvestra::formula::AtomicMass(atoms.substr(pos, colon - pos)) *
           std::stod(atoms.substr(colon + 1, end - colon - 1));
    pos = end + 1;
  }
  return sum;
}

struct Typed {
  const char* formula;
  const char* atoms;    // the reading meant; nullptr: the box shows "BAD"
  const char* symbols;  // the symbols line, where it shows the reading taken
  const char* counts;   // the counts line, where it shows the reading taken
};
const Typed kTyped[] = {
    {"CuSO4.5H2O", "Cu:1 S:1 O:9 H:10", "CuSO \u00b7 H O", "    4 5 2 "},
    {"Al2O3.2SiO2.2H2O", "Al:2 O:9 Si:2 H:4", "Al O \u00b7 SiO \u00b7 H O", nullptr},
    {"K2SO4.Al2(SO4)3.24H2O", "K:2 S:4 O:40 Al:2 H:48", nullptr, nullptr},
    {"K2CO3.1.5H2O", "K:2 C:1 O:4.5 H:3", nullptr, nullptr},
    {"CaSO4.0.5H2O", "Ca:1 S:1 O:4.5 H:1", nullptr, nullptr},
    {"Fe2.95O4", "Fe:2.95 O:4", "Fe    O ", "  2.95 4"},
    {"Li6.4La3Zr1.4Ta0.6O12", "Li:6.4 La:3 Zr:1.4 Ta:0.6 O:12", nullptr, nullptr},
    {"Na3.4Zr2Si2.4P0.6O12", "Na:3.4 Zr:2 Si:2.4 P:0.6 O:12", nullptr, nullptr},
    {"Mg2.5(OH)2", "Mg:2.5 O:2 H:2", "Mg   (OH) ", "  2.5    2"},
    {"YBa2Cu3O6.95", "Y:1 Ba:2 Cu:3 O:6.95", nullptr, nullptr},
    {"2CaSO4\u00b7H2O", "Ca:2 S:2 O:9 H:2", " CaSO \u00b7H O", "2    4  2 "},
    {"3CdSO4\u00b78H2O", "Cd:3 S:3 O:20 H:16", nullptr, nullptr},
    {"2Na2CO3\u00b73H2O2", "Na:4 C:2 O:12 H:6", nullptr, nullptr},
    {"2H2O", "H:2 O:1", nullptr, nullptr},
    {"Fe4[Fe(CN)6]3", "Fe:7 C:18 N:18", "Fe [Fe(CN) ] ", "  4       6 3"},
    {"Ca3[PO4]2", "Ca:3 P:2 O:8", nullptr, nullptr},
    {"{[(CH3)3C]2O}", "C:8 H:18 O:1", nullptr, nullptr},
    {"K3[Fe(CN)6]", "K:3 Fe:1 C:6 N:6", nullptr, nullptr},
    {"[Co(NH3)6]Cl3", "Co:1 N:6 H:18 Cl:3", nullptr, nullptr},
    {"CuSO4,5H2O", "Cu:1 S:1 O:9 H:10", "CuSO \u00b7 H O", nullptr},
    {"Fe2,95O4", nullptr, nullptr, nullptr},
    {"CuSO4..5H2O", nullptr, nullptr, nullptr},
    {"CaSO4.0,5H2O", nullptr, nullptr, nullptr},
    {"Ca3[PO4)2", nullptr, nullptr, nullptr},
    {"Fe4[Fe(CN)6", nullptr, nullptr, nullptr},
    // Average formulas of fuels and oils keep their decimals.
    {"C14.4H24.9", "C:14.4 H:24.9", "C    H    ", " 14.4 24.9"},
    {"C12.5H24.3", "C:12.5 H:24.3", nullptr, nullptr},
    {"C7.3H14.8", "C:7.3 H:14.8", "C   H    ", " 7.3 14.8"},
    {"C3.5H8.2", "C:3.5 H:8.2", nullptr, nullptr},
    {"C18.74H34.43O2", "C:18.74 H:34.43 O:2", "C     H     O ", " 18.74 34.43 2"},
    {"C2.5H6", "C:2.5 H:6", nullptr, nullptr},
    {"2C5.2H7.6O2.1N0.9", "C:5.2 H:7.6 O:2.1 N:0.9", nullptr, nullptr},
    {"Cl2.8H2O", "Cl:2 H:16 O:8", "Cl · H O", nullptr},
    {"CaSO4.2.5H2O", "Ca:1 S:1 O:6.5 H:5", nullptr, nullptr},
    {"Na0.35CoO2.1.3H2O", "Na:0.35 Co:1 O:3.3 H:2.6", nullptr, nullptr},
    {"Cu1.8S", "Cu:1.8 S:1", nullptr, nullptr},
    // Atoms sharing a site: no single molar mass, the line as typed.
    {"(Mg,Fe)2SiO4", nullptr, "(Mg,Fe) SiO ", "       2   4"},
    {"(Na,K)AlSi3O8", nullptr, "(Na,K)AlSi O ", "          3 8"},
    {"Na,Cl", nullptr, "Na,Cl", nullptr},
    {"Na.Cl", nullptr, "Na.Cl", nullptr},
    {"Mg,Fe", nullptr, "Mg,Fe", nullptr},
    {"LiOH.H2O", "Li:1 O:2 H:3", nullptr, nullptr},
    // Whole counts after a decimal one: H32O2 is no molecule, so the point
    // is a decimal point; S8, benzene and ammonia are, so it is a dot.
    {"C17.4H32O2", "C:17.4 H:32 O:2", "C    H  O ", " 17.4 32 2"},
    {"C3.5H7NO", "C:3.5 H:7 N:1 O:1", nullptr, nullptr},
    {"2C4.5H9O2", "C:4.5 H:9 O:2", nullptr, nullptr},
    {"C60.2S8", "C:60 S:16", "C  \u00b7 S ", " 60 2 8"},
    {"C60.4C6H6", "C:84 H:24", nullptr, nullptr},
    {"NiCl2.6NH3", "Ni:1 Cl:2 N:6 H:18", nullptr, nullptr},
    {"C17,4H32O2", nullptr, "C  , H  O ", nullptr},
    // Subscript digits are counts; a charge printed in superscript is no
    // formula.
    {"H₂O", "H:2 O:1", "H O", " 2 "},
    {"C₆H₁₂O₆", "C:6 H:12 O:6", "C H  O ", " 6 12 6"},
    {"Fe₂(SO₄)₃", "Fe:2 S:3 O:12", nullptr, nullptr},
    {"C₁₇.₄H₃₂O₂", "C:17.4 H:32 O:2", "C    H  O ", " 17.4 32 2"},
    {"SO₄²⁻", nullptr, nullptr, nullptr},
    // A radical or a bare count before the point: a decimal point.
    {"C5H7.5NO2", "C:5 H:7.5 N:1 O:2", "C H   NO ", " 5 7.5  2"},
    {"C2.5H6S", "C:2.5 H:6 S:1", "C   H S", " 2.5 6 "},
    {"CH3.5NO2", "C:1 H:3.5 N:1 O:2", nullptr, nullptr},
    // A host with decimal counts and its water; an element's molecule
    // with a partner of its own.
    {"Na0.3CoO2.4H2O", "Na:0.3 Co:1 O:6 H:8", "Na   CoO · H O", "  0.3   2 4 2 "},
    {"La1.85Sr0.15CuO4.2H2O", "La:1.85 Sr:0.15 Cu:1 O:6 H:4", nullptr, nullptr},
    {"C17.4H32O2.2H2O", "C:17.4 H:36 O:4", "C    H  O · H O", " 17.4 32 2 2 2 "},
    {"C60.2S8.4C6H6", "C:84 S:16 H:24", "C  · S · C H ", " 60 2 8 4 6 6"},
    // A point where the decimal reading would name an element again joins
    // whatever count stands before it; acids of complex fluoro anions
    // exist; an average formula keeps its decimal though a molecule could
    // follow; two element molecules join without a count.
    {"Na0.33Al1.67Mg0.33Si4O10(OH)2.4H2O", "Na:0.33 Al:1.67 Mg:0.33 Si:4 O:16 H:10",
     "Na    Al    Mg    Si O  (OH) · H O", "  0.33  1.67  0.33  4 10    2 4 2 "},
    {"Cu0.5Zn0.5(OH)2.3H2O", "Cu:0.5 Zn:0.5 O:5 H:8", "Cu   Zn   (OH) · H O",
     "  0.5  0.5    2 3 2 "},
    {"HPF6.6H2O", "H:13 P:1 F:6 O:6", "HPF · H O", "   6 6 2 "},
    {"H2SiF6.2H2O", "H:6 Si:1 F:6 O:2", "H SiF · H O", " 2   6 2 2 "},
    {"C5H8.5N2O2", "C:5 H:8.5 N:2 O:2", "C H   N O ", " 5 8.5 2 2"},
    {"C2H6.5SO", "C:2 H:6.5 S:1 O:1", "C H   SO", " 2 6.5  "},
    {"C60.S8", "C:60 S:8", "C  ·S ", " 60  8"},
    // A salt, a metal halide or a Lewis acid joins a molecule of
    // non-metals; so do a salt of complex ions a salt, and ammonia
    // diborane.
    {"C12H24O6.2KCl", "C:12 H:24 O:6 K:2 Cl:2", "C  H  O · KCl", " 12 24 6 2   "},
    {"C20H24O6.2NaI", "C:20 H:24 O:6 Na:2 I:2", nullptr, nullptr},
    {"C6H6.2SbCl3", "C:6 H:6 Sb:2 Cl:6", "C H · SbCl ", " 6 6 2    3"},
    {"C6H5NO2.2AlCl3", "C:6 H:5 N:1 O:2 Al:2 Cl:6", nullptr, nullptr},
    {"C4H8O2.2SbCl5", "C:4 H:8 O:2 Sb:2 Cl:10", nullptr, nullptr},
    {"C2H8N2.2CuCl2", "C:2 H:8 N:2 Cu:2 Cl:4", nullptr, nullptr},
    {"C6H12N4.3CaCl2", "C:6 H:12 N:4 Ca:3 Cl:6", nullptr, nullptr},
    {"C6H6.2SO2", "C:6 H:6 S:2 O:4", "C H · SO ", " 6 6 2  2"},
    {"AsF5.2SO2", "As:1 F:5 S:2 O:4", nullptr, nullptr},
    {"B2H6.2NH3", "B:2 H:12 N:2", nullptr, nullptr},
    {"PtCl2.2K2PtCl4", "Pt:3 Cl:10 K:4", nullptr, nullptr},
    {"MgCl2.2NaBH4", "Mg:1 Cl:2 Na:2 B:2 H:8", nullptr, nullptr},
    {"C6H6.5N2O", "C:6 H:6.5 N:2 O:1", "C H   N O", " 6 6.5 2 "},
};

// Counts beyond a double's range, by leading count, hydrate count and
// bracket count.
std::vector<std::string> overflowing() {
  const std::string nines(400, '9');
  const std::string big = "1" + std::string(200, '0');
  return {nines + "CaSO4·H2O",
          "CuSO4." + nines + "H2O",
          "(H2O)" + nines,
          ".5½" + nines + "H2O",
          big + "(Xx)" + big + "·H2O",
          ".5FeAlCuSO4AlCl½" + std::string(308, '9') + "⅞"};
}

// What a molar-mass box shows for a case.
void expectMass(const Typed& c, const QString& shown) {
  if (c.atoms == nullptr) {
    EXPECT_EQ(shown, "BAD") << c.formula;
    return;
  }
  const double mass = massOf(c.atoms);
  EXPECT_NEAR(shown.toDouble(), mass, 1e-9 * mass) << c.formula << " " << shown.toStdString();
}

TEST(FormulaReading, BalanceSpeciesBoxes) {
  AppDriver app;
  app.start();
  for (const Typed& c : kTyped) {
    // A reactant and a product box read alike.
    for (const auto& [box, mass, symbols, counts] :
         {std::tuple{"R1", "Rpm(0)", "R(0)", "Rindice(0)"},
          std::tuple{"P3", "Ppm(2)", "R(10)", "Rindice(10)"}}) {
      // Pasted: typed key by key, a leading count alone would be emptied
      // as a lone digit.
      app.paste("Form1", box, QString::fromUtf8(c.formula), true);
      expectMass(c, app.text("Form1", mass));
      if (c.symbols) {
        EXPECT_EQ(app.text("Form1", symbols), QString::fromUtf8(c.symbols)) << c.formula;
      }
      if (c.counts) {
        EXPECT_EQ(app.text("Form1", counts), QString::fromUtf8(c.counts)) << c.formula;
      }
    }
  }
  for (const std::string& text : overflowing()) {
    app.paste("Form1", "R1", QString::fromStdString(text), true);
    EXPECT_EQ(app.text("Form1", "Rpm(0)"), "BAD") << text.substr(0, 40);
  }
  EXPECT_TRUE(app.messages().empty());
}

TEST(FormulaReading, ConcentrationFormulaBox) {
  ionvestra::test::TabDriver t(QStringLiteral("Form3"), 5);
  for (const Typed& c : kTyped) {
    t.paste("Text1", QString::fromUtf8(c.formula), true);
    expectMass(c, t.text("PesoMolare"));
    if (c.symbols) {
      EXPECT_EQ(t.text("Label3"), QString::fromUtf8(c.symbols)) << c.formula;
    }
    if (c.counts) {
      EXPECT_EQ(t.text("Label4"), QString::fromUtf8(c.counts)) << c.formula;
    }
  }
  for (const std::string& text : overflowing()) {
    t.paste("Text1", QString::fromStdString(text), true);
    EXPECT_EQ(t.text("PesoMolare"), "BAD") << text.substr(0, 40);
  }
}

// Reactions that need the readings, loaded from the reaction box and
// balanced with Find Coefficients.
TEST(FormulaReading, ReactionsBalance) {
  struct Reaction {
    const char* text;
    const char* captions[5];  // CR(0), CR(1), CR(8), CR(9), CR(10)
  };
  const Reaction kReactions[] = {
      {"FeCl3+K4[Fe(CN)6]=Fe4[Fe(CN)6]3+KCl", {"4", " + 3", " = 1", " + 12", ""}},
      {"Fe2.95O4+O2=Fe2O3", {"80", " + 17", " = 118", "", ""}},
      {"3CdSO4\u00b78H2O=CdSO4+H2O", {"1", "", " = 3", " + 8", ""}},
      {"2Na2CO3\u00b73H2O2=Na2CO3+H2O+O2", {"2", "", " = 4", " + 6", " + 3"}},
      {"CuSO4,5H2O=CuSO4+H2O", {"1", "", " = 1", " + 5", ""}},
      {"C14.4H24.9+O2=CO2+H2O", {"40", " + 825", " = 576", " + 498", ""}},
      {"C7.3H14.8+O2=CO2+H2O", {"10", " + 110", " = 73", " + 74", ""}},
      {"C17.4H32O2+O2=CO2+H2O", {"5", " + 122", " = 87", " + 80", ""}},
      {"C60.2S8=C60+S8", {"1", "", " = 1", " + 2", ""}},
      {"C2.5H6S+O2=CO2+H2O+SO2", {"2", " + 10", " = 5", " + 6", " + 2"}},
      {"C5H7.5NO2+O2=CO2+H2O+NH3", {"8", " + 41", " = 40", " + 18", " + 8"}},
      {"H₂+O₂=H₂O", {"2", " + 1", " = 2", "", ""}},
      {"C60.2S8.4C6H6=C60+S8+C6H6", {"1", "", " = 1", " + 2", " + 4"}},
      {"Na0.3CoO2.4H2O=Na0.3CoO2+H2O", {"1", "", " = 1", " + 4", ""}},
      {"Na0.33Al1.67Mg0.33Si4O10(OH)2.4H2O=Na0.33Al1.67Mg0.33Si4O10(OH)2+H2O",
       {"1", "", " = 1", " + 4", ""}},
      {"HPF6.6H2O=PF5+HF+H2O", {"1", "", " = 1", " + 1", " + 6"}},
      {"H2SiF6.2H2O=SiF4+HF+H2O", {"1", "", " = 1", " + 2", " + 2"}},
      {"C5H8.5N2O2+O2=CO2+H2O+N2", {"8", " + 49", " = 40", " + 34", " + 8"}},
      {"C60.S8=C60+S8", {"1", "", " = 1", " + 1", ""}},
      {"C12H24O6.2KCl=C12H24O6+KCl", {"1", "", " = 1", " + 2", ""}},
      {"C6H6.2SbCl3=C6H6+SbCl3", {"1", "", " = 1", " + 2", ""}},
      {"AsF5.2SO2=AsF5+SO2", {"1", "", " = 1", " + 2", ""}},
      {"B2H6.2NH3=B2H6+NH3", {"1", "", " = 1", " + 2", ""}},
  };
  AppDriver app;
  app.start();
  for (const Reaction& r : kReactions) {
    app.setText("Form1", "Text44", QString::fromUtf8(r.text));
    app.click("Form1", "Command13");
    app.click("Form1", "Command9");
    const char* labels[] = {"CR(0)", "CR(1)", "CR(8)", "CR(9)", "CR(10)"};
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(app.text("Form1", labels[i]), r.captions[i]) << r.text << " " << labels[i];
    EXPECT_TRUE(app.messages().empty()) << r.text;
  }
}

// Typed key by key, the average formula reads the same at its last key
// in a species box and in the Concentration tab's formula box, and its
// combustion balances.
TEST(FormulaReading, TypedAverageFormula) {
  const double mass = massOf("C:17.4 H:32 O:2");
  AppDriver app;
  app.start();
  app.type("Form1", "R1", "C17.4H32O2");
  EXPECT_NEAR(app.text("Form1", "Rpm(0)").toDouble(), mass, 1e-9 * mass);
  app.type("Form1", "R2", "O2");
  app.type("Form1", "P1", "CO2");
  app.type("Form1", "P2", "H2O");
  app.click("Form1", "Command9");
  EXPECT_EQ(app.text("Form1", "CR(0)"), "5");
  EXPECT_EQ(app.text("Form1", "CR(1)"), " + 122");
  EXPECT_EQ(app.text("Form1", "CR(8)"), " = 87");
  EXPECT_EQ(app.text("Form1", "CR(9)"), " + 80");
  EXPECT_TRUE(app.messages().empty());

  ionvestra::test::TabDriver t(QStringLiteral("Form3"), 5);
  t.type("Text1", QStringLiteral("C17.4H32O2"));
  EXPECT_NEAR(t.text("PesoMolare").toDouble(), mass, 1e-9 * mass);
}

}  // namespace
