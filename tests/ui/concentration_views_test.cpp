// The Concentration tab with its dilution and mixer as a user meets it
// after unit changes, typing orders and the program's own rewrites: a unit
// option is a view, a mix follows both its solutions, a value kept is no
// change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app_driver.h"
#include "shown_number.h"

namespace {

using ionvestra::test::TabDriver;

struct Tab : TabDriver {
  explicit Tab(const char* language = nullptr, bool evaluate = false)
      : TabDriver(QStringLiteral("Form3"), 5, language) {
    auto* check = app.get<QCheckBox>(QStringLiteral("Form3"), QStringLiteral("Check1"));
    if (check->isChecked() != evaluate) click(QStringLiteral("Check1"));
  }
  // Over whatever the box shows, key by key.
  void retype(const char* box, const char* value) {
    auto* edit = app.get<QLineEdit>(QStringLiteral("Form3"), QString::fromLatin1(box));
    edit->setFocus();
    edit->selectAll();
    if (*value == 0)
      QTest::keyClick(edit, Qt::Key_Backspace);
    else
      QTest::keyClicks(edit, QString::fromLatin1(value));
  }
  void enter(std::initializer_list<std::pair<const char*, const char*>> entries) {
    for (const auto& [box, value] : entries) retype(box, value);
  }
  std::string at(const char* box) { return text(QString::fromLatin1(box)).toStdString(); }
};

// After Calculate the mass was shown in g; when the results left, the mass
// boxes got back the text of before the click, in kg, beside "g".
TEST(UnitViews, ResultsLeaveIntoTheUnitShownNow) {
  for (bool paste : {false, true}) {
    Tab t;
    t.enter({{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.25"}, {"Text9", "0.1"}});
    const std::string massBefore = t.at("mass2");
    t.click("Command1");
    ASSERT_TRUE(t.app.messages().empty());
    t.click("Option4");
    ASSERT_EQ(t.at("mass2"), "250.0") << massBefore;
    if (paste)
      t.paste("Text9", "0.05", true);
    else
      t.retype("Text9", "0.05");
    for (const char* box : {"mass2", "Text3", "Text11"})
      EXPECT_EQ(t.at(box), "250.0") << box << " paste " << paste;
    EXPECT_EQ(t.at("Text5"), "") << paste;
  }
  // The other way: results found in g, the unit changed to kg.
  Tab t;
  t.click("Option4");
  t.enter({{"Text1", "NaCl"}, {"volum", "0.25"}, {"molarity", "1"}, {"Text8", "500"}});
  const std::string massBefore = t.at("mass2");
  ASSERT_EQ(massBefore, "250.0");
  t.click("Command1");
  ASSERT_TRUE(t.app.messages().empty());
  t.click("Option3");
  t.retype("Text8", "400");
  for (const char* box : {"mass2", "Text3", "Text11"}) EXPECT_EQ(t.at(box), "0.25") << box;
}

// Solution 2's density typed after its concentration re-ran the mix with
// the % w/w of the old density: 1.54545 M, 13 % more solute than mixed.
TEST(MixOrder, DensityTypedLastGivesTheSameMix) {
  for (bool evaluate : {false, true}) {
    Tab first(nullptr, evaluate), last(nullptr, evaluate);
    for (Tab* t : {&first, &last})
      t->enter({{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}});
    // With "Evaluate density" ticked a change of the concentration
    // evaluates the density over one typed before it: there the density
    // is typed after the concentration, before the amount.
    if (evaluate)
      first.enter({{"Text15", "2"}, {"Text14", "1.2"}, {"Text13", "0.1"}});
    else
      first.enter({{"Text14", "1.2"}, {"Text15", "2"}, {"Text13", "0.1"}});
    last.enter({{"Text15", "2"}, {"Text13", "0.1"}, {"Text14", "1.2"}});
    for (const char* box :
         {"Text12", "Text13", "Text14", "Text15", "Text16", "Text17", "Text18", "Text19"})
      EXPECT_EQ(last.at(box), first.at(box)) << box << " evaluate " << evaluate;
    if (!evaluate) {
      EXPECT_EQ(first.at("Text16"), "1.36364");
    }
  }
}

// Solution 2's density emptied by the user: the mix went on with the
// density of the tables (or 1), while its box stayed empty after the user
// had left it. The box shows the density the mix is worked out with, as
// a window where none was typed shows it.
TEST(MixOrder, EmptiedDensityShowsTheDensityInUse) {
  for (bool evaluate : {false, true})
    for (const char* amountBox : {"Text13", "Text12"}) {
      Tab t(nullptr, evaluate), fresh(nullptr, evaluate);
      for (Tab* w : {&t, &fresh})
        w->enter({{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}});
      t.enter({{"Text14", "1.2"}, {"Text15", "2"}, {amountBox, "0.1"}, {"Text14", ""}});
      // The user leaves the box, and types nothing more.
      QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(t.app.get<QLineEdit>(QStringLiteral("Form3"), QStringLiteral("Text14")),
                              &leave);
      fresh.enter({{"Text15", "2"}, {amountBox, "0.1"}});
      for (const char* box : {"Text12", "Text13", "Text14", "Text16", "Text17", "Text18"})
        EXPECT_EQ(t.at(box), fresh.at(box)) << box << " evaluate " << evaluate << " " << amountBox;
      // Solution 2's mass and volume agree with the density shown.
      const double d2 = std::stod(t.at("Text14")), m2 = std::stod(t.at("Text12")),
                   V2 = std::stod(t.at("Text13"));
      EXPECT_NEAR(m2, d2 * V2, 1e-4 * m2) << "evaluate " << evaluate << " " << amountBox;
    }
}

// A volume typed made the program write the mass concentration again with
// more digits (98.593 to 98.593004): the dilution's typed boxes were
// emptied and the final density put back to 1, without a word.
TEST(ValueKept, RewriteWithMoreDigitsKeepsTypedGivens) {
  Tab t(nullptr, true);
  t.enter({{"Text1", "NaCl"}, {"molarity", "1.687"}, {"Text9", "0.5"}, {"Text8", "500"}});
  const std::string density = t.at("Text7");
  t.retype("volum", "0.1");
  EXPECT_EQ(t.at("Text9"), "0.5");
  EXPECT_EQ(t.at("Text8"), "500");
  EXPECT_EQ(t.at("Text7"), density);
}

// The final density the window starts with is a given like any other: its
// value pasted otherwise keeps the results, in a fresh window as after a
// reset.
TEST(ValueKept, SameDensityPastedOverTheStartingOne) {
  for (bool resetFirst : {false, true})
    for (const char* density : {"1.0", "1,00", "1e0"}) {
      Tab t;
      t.enter({{"Text1", "NaCl"}, {"molarity", resetFirst ? "2" : "1"}});
      if (resetFirst) t.retype("molarity", "1");
      t.enter({{"volum", "0.1"}, {"Text9", "0.1"}});
      t.click("Command1");
      const std::string finalVolume = t.at("Text5");
      ASSERT_EQ(finalVolume, "1.0");
      t.paste("Text7", density, true);
      EXPECT_EQ(t.at("Text5"), finalVolume) << density << " reset first " << resetFirst;
    }
}

// A concentration the program writes again with a value of its own is a
// change of the solution however near its old text it reads ("0.1", the
// pattern's 0.10000, against 0.104): the dilution's givens go as they go
// for any other change, and as they stay for the same value.
TEST(ValueKept, NearValueRewrittenIsAChange) {
  const struct {
    const char* moles;
    bool same;
  } cases[] = {{"0.104", false}, {"0.1001", false}, {"0.2", false}, {"0.10", true}, {"1e-1", true}};
  for (const auto& k : cases) {
    Tab t;
    t.enter({{"Text1", "NaCl"}, {"volum", "1"}, {"moles", "0.1"}});
    ASSERT_EQ(t.at("molarity"), "0.1");
    t.enter({{"Text9", "0.05"}, {"Text8", "500"}});
    t.paste("moles", k.moles, true);
    EXPECT_EQ(t.at("Text9"), k.same ? "0.05" : "") << k.moles;
    EXPECT_EQ(t.at("Text8"), k.same ? "500" : "") << k.moles;
  }
}

// A paste of the value a given box holds, written otherwise, took the
// results away; the next Calculate gave the same ones.
TEST(ValueKept, SameValuePastedKeepsTheResults) {
  Tab t;
  t.enter({{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text9", "0.1"}});
  t.click("Command1");
  const std::string finalVolume = t.at("Text5");
  ASSERT_FALSE(finalVolume.empty());
  t.paste("Text9", "0.10", true);
  EXPECT_EQ(t.at("Text5"), finalVolume);
  EXPECT_EQ(t.at("Text9"), "0.10");
}

// The mix of a solution no longer shown stayed: 1.09387 M beside a
// Solution 1 of 0.2 L (1.29172 M).
TEST(MixFollowsSolution1, ChangedOrGone) {
  struct Change {
    const char* name;
    std::vector<std::pair<const char*, const char*>> steps;
  };
  const Change changes[] = {
      {"volum", {{"volum", "0.2"}}}, {"Text10", {{"Text10", "0.2"}}},
      {"mass2", {{"mass2", "0.2"}}}, {"Command8", {{"Command8", ""}}},
      {"Check1", {{"Check1", ""}}},
  };
  for (const Change& c : changes) {
    // The change made after the mix, and made before Solution 2 is typed
    // into a fresh window: the same mix.
    Tab t(nullptr, true), fresh(nullptr, true);
    for (Tab* w : {&t, &fresh})
      w->enter({{"Text1", "NaCl"}, {"molarity", "1.687"}, {"volum", "0.1"}});
    t.enter({{"Text15", "0.5"}, {"Text13", "0.1"}});
    ASSERT_EQ(t.at("Text16"), "1.09387");
    for (Tab* w : {&t, &fresh}) {
      for (const auto& [box, value] : c.steps) {
        if (std::string(box).rfind("Command", 0) == 0 || std::string(box) == "Check1")
          w->click(box);
        else
          w->retype(box, value);
      }
    }
    fresh.enter({{"Text15", "0.5"}, {"Text13", "0.1"}});
    for (const char* box : {"Text12", "Text13", "Text16", "Text17", "Text18", "Text19"})
      EXPECT_EQ(t.at(box), fresh.at(box)) << box << " after " << c.name;
    if (std::string(c.name) == "volum") {
      EXPECT_EQ(t.at("Text16"), "1.29172");
    }
  }
}

// A dilution that withdraws the initial volume it had computed takes the
// mix of that volume away too.
TEST(MixFollowsSolution1, DilutionWithdrawsTheVolumeItFound) {
  Tab t;
  t.enter({{"Text1", "NaCl"}, {"molarity", "1"}, {"Text5", "1"}, {"Text9", "0.1"}});
  t.click("Command1");
  ASSERT_EQ(t.at("volum"), "0.1");
  t.enter({{"Text15", "0.5"}, {"Text13", "0.1"}});
  ASSERT_FALSE(t.at("Text16").empty());
  t.retype("Text9", "0.2");
  EXPECT_EQ(t.at("volum"), "");
  for (const char* box : {"Text16", "Text17", "Text18", "Text12"}) EXPECT_EQ(t.at(box), "") << box;
}

// Three givens of no case together: the message named water nobody gave.
TEST(DilutionMessages, NoCaseNamesTheGivensPresent) {
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    t.enter(
        {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text5", "1"}, {"Text9", "0.1"}});
    t.click("Command1");
    ASSERT_EQ(t.app.messages().texts().size(), 1u);
    const QString said = t.app.messages().texts().front();
    EXPECT_FALSE(said.contains(QStringLiteral("water")) || said.contains(QStringLiteral("acqua")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("initial volume")) ||
                said.contains(QStringLiteral("volume iniziale")))
        << said.toStdString();
  }
}

// --- Independent reading of what the boxes show ----------------------------

using Shown = ionvestra::test::ShownNumber;
Shown shown(const std::string& text) {
  return ionvestra::test::shownNumber(text);
}
using ionvestra::test::scaled;
double rel(const Shown& s) {
  return ionvestra::test::relativeRounding(s);
}

// The mix shown keeps mass and solute: mx = 1000 V1 d1 + m2, and where the
// lists show molarities Mx Vx = M1 V1 + M2 V2. Empty when it holds, or
// when no mix is shown.
std::string mixBalance(Tab& t) {
  const bool litres = t.selected(QStringLiteral("Option1"));
  const bool kilograms = t.selected(QStringLiteral("Option3"));
  const double toL = litres ? 1 : 0.001, toG = kilograms ? 1000 : 1;
  const Shown mx = scaled(shown(t.at("Text17")), toG), Vx = scaled(shown(t.at("Text18")), toL),
              V1 = scaled(shown(t.at("Text10")), toL), d1 = shown(t.at("density")),
              m2 = scaled(shown(t.at("Text12")), toG), V2 = scaled(shown(t.at("Text13")), toL),
              M1 = shown(t.at("molarity")), M2 = shown(t.at("Text15")), Mx = shown(t.at("Text16"));
  if (!mx.number) return {};
  std::string broken;
  auto check = [&](const char* what, double got, double want, double r) {
    if (std::abs(got - want) > (2 * r + 1e-9) * std::abs(want))
      broken +=
          std::string(what) + " " + std::to_string(got) + " vs " + std::to_string(want) + "; ";
  };
  if (V1.number && d1.number && m2.number)
    check("mass", mx.value, 1000 * V1.value * d1.value + m2.value,
          rel(mx) + rel(V1) + rel(d1) + rel(m2));
  if (t.text(QStringLiteral("Combo2")) == QStringLiteral("M (mol/L)") &&
      t.text(QStringLiteral("Combo3")) == QStringLiteral("M (mol/L)") && Mx.number && Vx.number &&
      M1.number && V1.number && M2.number && V2.number)
    check("solute", Mx.value * Vx.value, M1.value * V1.value + M2.value * V2.value,
          rel(Mx) + rel(Vx) + rel(M1) + rel(V1) + rel(M2) + rel(V2));
  return broken;
}

// Solution 2's givens typed in every order give one mix, which keeps mass
// and solute; so in either unit, either kind, with or without the tables.
// With the tables, a density typed before the concentration gives way to
// the tables' at the concentration: the orders give the mix of the
// tables' density, or of the typed one where it came after.
TEST(MixOrder, EveryOrderOfSolution2sGivens) {
  struct Entry {
    const char* box;
    const char* value;
  };
  int mixes = 0;
  for (bool evaluate : {false, true})
    for (bool secondUnits : {false, true})
      for (int kind : {0, 2})
        for (const char* amountBox : {"Text13", "Text12"}) {
          std::vector<Entry> givens = {{"Text15", kind == 0 ? "2" : "10"},
                                       {"Text14", "1.2"},
                                       {amountBox, secondUnits ? "150" : "0.15"}};
          std::sort(givens.begin(), givens.end(),
                    [](const Entry& a, const Entry& b) { return std::string(a.box) < b.box; });
          std::vector<std::string> firsts[2];
          do {
            Tab t(nullptr, evaluate);
            if (secondUnits) {
              t.click("Option2");
              t.click("Option4");
            }
            t.enter({{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", secondUnits ? "100" : "0.1"}});
            t.app.pick(QStringLiteral("Form3"), QStringLiteral("Combo2"), kind);
            std::string order;
            bool densityFirst = false, concentrationSeen = false;
            for (const Entry& g : givens) {
              t.retype(g.box, g.value);
              order += std::string(g.box) + " ";
              if (std::string(g.box) == "Text15") concentrationSeen = true;
              if (std::string(g.box) == "Text14") densityFirst = !concentrationSeen;
            }
            std::vector<std::string>& first = firsts[evaluate && densityFirst ? 1 : 0];
            std::vector<std::string> mix;
            for (const char* box :
                 {"Text12", "Text13", "Text14", "Text15", "Text16", "Text17", "Text18", "Text19"})
              mix.push_back(t.at(box));
            ASSERT_FALSE(mix[4].empty()) << order;
            if (first.empty()) first = mix;
            EXPECT_EQ(mix, first) << order << " evaluate " << evaluate << " kind " << kind
                                  << " mL/g " << secondUnits;
            if (kind == 0) t.app.pick(QStringLiteral("Form3"), QStringLiteral("Combo3"), 0);
            EXPECT_EQ(mixBalance(t), "") << order;
            ++mixes;
          } while (std::next_permutation(
              givens.begin(), givens.end(),
              [](const Entry& a, const Entry& b) { return std::string(a.box) < b.box; }));
        }
  EXPECT_EQ(mixes, 96);
}

// --- Random steps against a fresh window ---------------------------------------

namespace fresh {

enum class How { type, paste, click, pick };
struct Step {
  How how;
  std::string box;
  std::string value;
  std::string describe() const {
    static const char* const names[] = {"type", "paste", "click", "pick"};
    return std::string(names[static_cast<int>(how)]) + " " + box + " " + value;
  }
};

// A value the user gave, and the views it was given in.
struct Given {
  Step step;
  bool litres = true, kilograms = true;
  int kind1 = 0, kind2 = 0;
};

// Solution 2's givens: the mix is worked out from them as they stand, so
// a later one takes the place of an earlier one of its quantity, which
// leaves no trace, and the order they came in is none of the mix's.
// Empty for the other boxes, whose values stay where they were given.
std::string solution2Quantity(const std::string& box) {
  if (box == "Text12" || box == "Text13") return "amount";
  if (box == "Text14" || box == "Text15") return box;
  return {};
}

// The quantity a box gives: the solution's volume and mass have copies in
// the dilution and the mixer.
std::string quantityOf(const std::string& box) {
  if (box == "Text4" || box == "Text10") return "volum";
  if (box == "Text3" || box == "Text11") return "mass2";
  return box;
}

Step randomStep(std::mt19937& rng) {
  struct Pool {
    const char* box;
    std::vector<const char*> values;
  };
  static const Pool boxes[] = {
      {"molarity", {"0.5", "1", "2"}},
      {"glitro", {"50", "100"}},
      {"wsuw", {"5", "10"}},
      {"molality", {"1"}},
      {"chi", {"0.02"}},
      {"density", {"1.05", "1.1"}},
      {"moles", {"0.1", "0.2"}},
      {"mass", {"5", "10"}},
      {"volum", {"0.1", "0.25", "200"}},
      {"mass2", {"0.2", "0.5"}},
      {"Text3", {"0.3"}},
      {"Text4", {"0.2"}},
      {"Text5", {"0.5", "1", "400"}},
      {"Text6", {"0.6", "1.2"}},
      {"Text7", {"1.02"}},
      {"Text8", {"100", "500"}},
      {"Text9", {"0.05", "0.1", "1"}},
      {"Text10", {"0.2", "0.1"}},
      {"Text11", {"0.3"}},
      {"Text12", {"0.2", "300"}},
      {"Text13", {"0.1", "0.25"}},
      {"Text14", {"1.05", "1.2"}},
      {"Text15", {"0.5", "1", "2", "5"}},
  };
  static const char* const buttons[] = {
      "Command1", "Command1", "Command1", "Command3",  "Command4",  "Command5", "Command6",
      "Command7", "Command8", "Command9", "Command10", "Command11", "Check1"};
  static const char* const options[] = {"Option1", "Option2", "Option3", "Option4"};
  static const char* const lists[] = {"Combo1", "Combo2", "Combo3"};
  switch (rng() % 40) {
    case 39:
      return {How::type, "Text1", rng() % 2 == 0 ? "NaCl" : "KCl"};
    case 0:
    case 10:
    case 11:
    case 12:
    case 1:
    case 19:
    case 20:
    case 21: {
      const char* b = buttons[rng() % std::size(buttons)];
      return {How::click, b, ""};
    }
    case 2:
    case 13:
    case 14:
    case 15:
      return {How::click, options[rng() % 4], ""};
    case 3:
    case 16:
    case 17:
    case 18:
      return {How::pick, lists[rng() % 3], std::to_string(rng() % 5)};
    default: {
      const Pool& p = boxes[rng() % std::size(boxes)];
      std::string v = p.values[rng() % p.values.size()];
      // The same number written otherwise, now and then.
      if (rng() % 6 == 0) v += v.find('.') == std::string::npos ? ".0" : "0";
      return {rng() % 2 == 0 ? How::type : How::paste, p.box, v};
    }
  }
}

void run(Tab& t, const Step& s) {
  const QString box = QString::fromStdString(s.box);
  switch (s.how) {
    case How::type:
      t.retype(s.box.c_str(), s.value.c_str());
      break;
    case How::paste:
      t.paste(box, QString::fromStdString(s.value).replace('.', ','), true);
      break;
    case How::click:
      t.click(box);
      break;
    case How::pick:
      t.app.pick(QStringLiteral("Form3"), box, std::stoi(s.value));
      break;
  }
}

const char* const kBoxes[] = {"PesoMolare", "moles",  "mass",     "volum",  "mass2",   "molarity",
                              "glitro",     "wsuw",   "molality", "chi",    "density", "Text3",
                              "Text4",      "Text5",  "Text6",    "Text7",  "Text8",   "Text9",
                              "Text10",     "Text11", "Text12",   "Text13", "Text14",  "Text15",
                              "Text16",     "Text17", "Text18",   "Text19"};

bool litresShown(Tab& t) {
  return t.selected(QStringLiteral("Option1"));
}
bool kilogramsShown(Tab& t) {
  return t.selected(QStringLiteral("Option3"));
}
int listIndex(Tab& t, const char* list) {
  return t.app.control(QStringLiteral("Form3"), QString::fromLatin1(list))
      ->property("currentIndex")
      .toInt();
}
void setViews(Tab& t, bool litres, bool kilograms, int kind1, int kind2) {
  if (litresShown(t) != litres) t.click(litres ? "Option1" : "Option2");
  if (kilogramsShown(t) != kilograms) t.click(kilograms ? "Option3" : "Option4");
  if (listIndex(t, "Combo1") != kind1)
    t.app.pick(QStringLiteral("Form3"), QStringLiteral("Combo1"), kind1);
  if (listIndex(t, "Combo2") != kind2)
    t.app.pick(QStringLiteral("Form3"), QStringLiteral("Combo2"), kind2);
}

}  // namespace fresh

// A Clear of the solution's boxes, or a density of 0 typed, leaves the mix
// to what stands: Solution 1 without a density mixed as if it weighed
// nothing (2.0 M beside 0.1 L of 1 M and 0.1 L of 2 M). Every mix shown
// keeps the mass of both solutions as their boxes show them, and the solute.
TEST(MixFollowsSolution1, EveryClearKeepsTheBalance) {
  const std::vector<std::pair<const char*, const char*>> changes = {
      {"Command4", ""}, {"Command5", ""}, {"Command6", ""}, {"Command7", ""},
      {"Command8", ""}, {"density", "0"}, {"density", ""}};
  for (bool evaluate : {false, true})
    for (const auto& [box, value] : changes) {
      Tab t(nullptr, evaluate);
      t.enter({{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text15", "2"},
               {"Text13", "0.1"}});
      const Shown M1 = shown(t.at("molarity")), V1 = shown(t.at("Text10"));
      ASSERT_FALSE(t.at("Text16").empty());
      if (std::string(box).rfind("Command", 0) == 0)
        t.click(box);
      else
        t.retype(box, value);
      const Shown mx = shown(t.at("Text17"));
      if (!mx.number) continue;
      const Shown m1 = shown(t.at("Text11")), m2 = shown(t.at("Text12"));
      EXPECT_NEAR(mx.value, m1.value + m2.value, 2 * (mx.halfDigit + m1.halfDigit + m2.halfDigit))
          << box << " '" << value << "' evaluate " << evaluate;
      const Shown Mx = shown(t.at("Text16")), Vx = shown(t.at("Text18")),
                  M2 = shown(t.at("Text15")), V2 = shown(t.at("Text13"));
      const double solute = M1.value * V1.value + M2.value * V2.value;
      EXPECT_NEAR(Mx.value * Vx.value, solute, 2e-4 * solute)
          << box << " '" << value << "' evaluate " << evaluate;
    }
}

// Random steps from a fixed seed over every control of the tab: typing
// and pasting in every box, the unit options, the kind lists, "Evaluate
// density", the solute, every Clear and Calculate. After every step each
// box shows what the user gave there, or what a fresh window shows given
// the same values, each in the units and kind it was given in, and
// pressed the same way: a unit or a kind chosen is only a view, the same
// value pasted over a given of the dilution leaves no trace, and Solution
// 2 typed at the end
// whatever came after it mixes with Solution 1 as it stands. Every mix
// shown keeps mass and solute.
TEST(FreshWindow, RandomStepsOverTheWholeTab) {
  using namespace fresh;
  std::mt19937 rng(64);
  int compared = 0, mixes = 0, unitFlows = 0, shownAgain = 0;
  bool againAfterUnits = false;
  std::mt19937 flowRng(71);  // apart, so that the steps drawn stay those of the seed
  for (int sequence = 0; sequence < 16; ++sequence) {
    const char* language = sequence % 2 == 0 ? "eng" : "ita";
    const bool evaluateAtStart = rng() % 2 == 0;
    Tab t(language, evaluateAtStart);
    std::vector<Given> history;  // what stands, in the order given
    bool evaluateAtSolute = evaluateAtStart;
    std::string story = std::string(language) + (evaluateAtStart ? " evaluated" : "") + ": ";
    Step solute{How::type, "Text1", "NaCl"};
    run(t, solute);
    story += "NaCl; ";
    const int count = 10 + static_cast<int>(rng() % 8);
    // Now and then a Calculate is followed by what the user did:
    // the units turned to mL and g, back to L and kg, to g again, and the
    // final concentration typed again, which takes the results away.
    std::vector<Step> pending;
    int n = 0;
    while (n < count || !pending.empty()) {
      Step step;
      if (!pending.empty()) {
        step = pending.front();
        pending.erase(pending.begin());
      } else {
        step = randomStep(rng);
        ++n;
        if (step.how == How::click && step.box == "Command1" && flowRng() % 4 != 0) {
          if (flowRng() % 2 == 0) {
            // A solution worked out in L and kg first, so that the flow
            // shows a mass again in g.
            for (const Step& s : std::initializer_list<Step>{{How::click, "Option1", ""},
                                                              {How::click, "Option3", ""},
                                                              {How::type, "molarity", "1"},
                                                              {How::type, "volum", "0.25"},
                                                              {How::type, "Text9", "0.1"},
                                                              {How::click, "Command1", ""}})
              pending.push_back(s);
          }
          for (const char* option : {"Option2", "Option4", "Option1", "Option3", "Option4"})
            pending.push_back({How::click, option, ""});
          pending.push_back({How::type, "Text9", flowRng() % 2 == 0 ? "0.05" : "0.2"});
          ++unitFlows;
          againAfterUnits = true;
        }
      }
      story += step.describe() + "; ";
      const std::string before =
          step.how == How::type || step.how == How::paste ? t.at(step.box.c_str()) : "";
      Given g{step, litresShown(t), kilogramsShown(t), listIndex(t, "Combo1"),
              listIndex(t, "Combo2")};
      run(t, step);
      if (step.box == "Text1") {
        // A new solute: nothing given before it stands.
        history.clear();
        solute = step;
        evaluateAtSolute =
            t.app.get<QCheckBox>(QStringLiteral("Form3"), QStringLiteral("Check1"))->isChecked();
      } else if (step.how == How::type || step.how == How::paste) {
        // The same value written otherwise in its box, in the views it
        // was given in: no change, the text is the user's.
        auto same = std::find_if(history.rbegin(), history.rend(), [&](const Given& h) {
          return quantityOf(h.step.box) == quantityOf(step.box) &&
                 (h.step.how == How::type || h.step.how == How::paste);
        });
        // Only a paste writes it at once: typed key by key it passes
        // through other values ("0" on the way to "0.10"), each a change.
        static const std::vector<std::string> dilutionBoxes = {"Text5", "Text6", "Text7", "Text8",
                                                               "Text9"};
        const bool kept = step.how == How::paste &&
                          std::find(dilutionBoxes.begin(), dilutionBoxes.end(), step.box) !=
                              dilutionBoxes.end() &&
                          same != history.rend() && same->step.value == before &&
                          std::stod(same->step.value) == std::stod(step.value) &&
                          same->litres == g.litres && same->kilograms == g.kilograms &&
                          same->kind1 == g.kind1 && same->kind2 == g.kind2;
        if (kept) {
          same->step.value = step.value;
          same->step.box = step.box;
        } else {
          const std::string quantity = solution2Quantity(step.box);
          if (!quantity.empty())
            history.erase(std::remove_if(history.begin(), history.end(),
                                         [&](const Given& h) {
                                           return solution2Quantity(h.step.box) == quantity;
                                         }),
                          history.end());
          history.push_back(g);
        }
      } else if (step.how == How::click && step.box.rfind("Option", 0) != 0) {
        history.push_back(g);  // buttons, Clear and Evaluate density: pressed the same way
      }
      // The fresh window.
      Tab f(language, evaluateAtSolute);
      run(f, solute);
      for (const Given& h : history) {
        setViews(f, h.litres, h.kilograms, h.kind1, h.kind2);
        run(f, h.step);
      }
      setViews(f, litresShown(t), kilogramsShown(t), listIndex(t, "Combo1"),
               listIndex(t, "Combo2"));
      if (listIndex(f, "Combo3") != listIndex(t, "Combo3"))
        f.app.pick(QStringLiteral("Form3"), QStringLiteral("Combo3"), listIndex(t, "Combo3"));
      std::string differ;
      for (const char* box : kBoxes) {
        const std::string shownHere = t.at(box), shownFresh = f.at(box);
        if (shownHere == shownFresh) continue;
        // What the user gave there, as left.
        const auto given = std::find_if(history.rbegin(), history.rend(), [&](const Given& h) {
          return h.step.box == box && (h.step.how == How::type || h.step.how == How::paste);
        });
        if (given != history.rend() && given->step.value == shownHere) continue;
        differ += std::string(box) + ": " + shownHere + " vs fresh " + shownFresh + "; ";
      }
      ++compared;
      ASSERT_EQ(differ, "") << story;
      if (againAfterUnits && pending.empty()) {
        // The unit flow's results left: the masses are shown again as a
        // window that never pressed Calculate shows them, in the unit and
        // pattern of now (the fresh window above pressed as this one did,
        // and so would share a pattern left over from the other unit).
        Tab unpressed(language, evaluateAtSolute);
        run(unpressed, solute);
        for (const Given& h : history) {
          if (h.step.box == "Command1") continue;
          setViews(unpressed, h.litres, h.kilograms, h.kind1, h.kind2);
          run(unpressed, h.step);
        }
        setViews(unpressed, litresShown(t), kilogramsShown(t), listIndex(t, "Combo1"),
                 listIndex(t, "Combo2"));
        if (t.at("Text17").empty()) {
          for (const char* box : {"mass2", "volum"})
            EXPECT_EQ(t.at(box), unpressed.at(box)) << box << " " << story;
        }
        shownAgain += !t.at("mass2").empty();
        againAfterUnits = false;
      }
      const std::string balance = mixBalance(t);
      if (!t.at("Text17").empty()) ++mixes;
      ASSERT_EQ(balance, "") << story;
    }
  }
  EXPECT_GT(mixes, 20);
  EXPECT_GT(compared, 150);
  EXPECT_GT(unitFlows, 2);
  EXPECT_GT(shownAgain, 0);
}

}  // namespace

namespace {

// With "Evaluate density" ticked, every change of Solution 2's
// concentration evaluates its density from the tables and writes it, over
// a density typed before, as a window where none was typed shows it; a
// density typed after the concentration stands until the concentration
// changes again. With the box clear, a typed density always stands. The
// issue's case (NaCl, 1.2 typed, then 2 M) and others, in both languages.
struct Density2Case {
  const char* name;
  const char* molarity1;
  const char* volume1;
  const char* typedDensity;
  const char* concentration2;
  const char* amountBox;
  const char* amount2;
};
const Density2Case kDensity2Cases[] = {
    {"issue", "1", "0.1", "1.2", "2", "Text13", "0.1"},
    {"by_mass", "0.5", "0.2", "1.3", "3", "Text12", "0.05"},
    {"dilute", "2", "0.05", "1.01", "0.5", "Text13", "0.25"},
};
class MixerDensity : public testing::TestWithParam<std::tuple<Density2Case, const char*>> {};
TEST_P(MixerDensity, EvaluatedOnEveryChangeOfTheConcentration) {
  const auto& [p, language] = GetParam();
  const char* const mix[] = {"Text12", "Text13", "Text14", "Text16", "Text17", "Text18", "Text19"};
  for (const bool evaluate : {true, false}) {
    Tab t(language, evaluate), fresh(language, evaluate);
    for (Tab* w : {&t, &fresh})
      w->enter({{"Text1", "NaCl"}, {"molarity", p.molarity1}, {"volum", p.volume1}});
    t.enter({{"Text14", p.typedDensity}, {"Text15", p.concentration2}, {p.amountBox, p.amount2}});
    if (evaluate) {
      fresh.enter({{"Text15", p.concentration2}, {p.amountBox, p.amount2}});
      EXPECT_NE(t.at("Text14"), p.typedDensity);
      for (const char* box : mix) EXPECT_EQ(t.at(box), fresh.at(box)) << box;
    } else {
      EXPECT_EQ(t.at("Text14"), p.typedDensity);
    }
    // Typed after the concentration, the density stands.
    t.retype("Text14", p.typedDensity);
    t.retype(p.amountBox, p.amount2);
    EXPECT_EQ(t.at("Text14"), p.typedDensity) << evaluate;
    // The concentration changed again: evaluated again where ticked.
    t.retype("Text15", p.concentration2);
    t.retype(p.amountBox, p.amount2);
    if (evaluate)
      for (const char* box : mix) EXPECT_EQ(t.at(box), fresh.at(box)) << box << " again";
    else
      EXPECT_EQ(t.at("Text14"), p.typedDensity);
    EXPECT_TRUE(t.app.messages().empty());
  }
}
INSTANTIATE_TEST_SUITE_P(Table, MixerDensity,
                         testing::Combine(testing::ValuesIn(kDensity2Cases),
                                          testing::Values("eng", "ita")),
                         [](const auto& i) {
                           return std::string(std::get<0>(i.param).name) + "_" +
                                  std::get<1>(i.param);
                         });

// A value shown again after the dilution's results leave takes its box's
// own pattern in the unit shown now: the solution's mass, worked out in
// kg before the Calculate and shown in g when the results leave, is the
// text a window in g shows for it (259.64211, not the 259.64 of
// "0.25964" kg). Issue's values and others, in both languages.
struct ShownAgain {
  const char* name;
  const char* molarity;
  const char* volume;
  const char* finalConc;
  const char* finalConcAgain;
};
const ShownAgain kShownAgain[] = {
    {"issue", "1", "0.25", "0.1", "0.05"},
    {"two_molar", "2", "0.4", "0.3", "0.2"},
    {"small", "0.3", "0.015", "0.1", "0.05"},
};
class ResultsLeave : public testing::TestWithParam<std::tuple<ShownAgain, const char*>> {};
TEST_P(ResultsLeave, IntoTheBoxsOwnPatternInTheUnitNow) {
  const auto& [p, language] = GetParam();
  Tab t(language, true), fresh(language, true);
  t.enter({{"Text1", "NaCl"}, {"molarity", p.molarity}, {"volum", p.volume}, {"Text9", p.finalConc}});
  t.click("Command1");
  ASSERT_TRUE(t.app.messages().empty());
  for (const char* option : {"Option2", "Option4", "Option1", "Option3", "Option4"}) t.click(option);
  t.retype("Text9", p.finalConcAgain);
  fresh.click("Option4");
  fresh.enter({{"Text1", "NaCl"}, {"molarity", p.molarity}, {"volum", p.volume}});
  for (const char* box : {"mass2", "Text3", "Text11"})
    EXPECT_EQ(t.at(box), fresh.at("mass2")) << box;
}
INSTANTIATE_TEST_SUITE_P(Table, ResultsLeave,
                         testing::Combine(testing::ValuesIn(kShownAgain),
                                          testing::Values("eng", "ita")),
                         [](const auto& i) {
                           return std::string(std::get<0>(i.param).name) + "_" +
                                  std::get<1>(i.param);
                         });

}  // namespace
