// A row tried as a user tries it, against what the same text pasted
// gives: a power box left half typed, a power written as a PDF leaves it
// ("10-5"), and a mantissa typed on into its power, each with the row it
// should end as.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "app_driver.h"
#include "ui/controls.h"

namespace {

using ionvestra::app::TextBox;
using ionvestra::test::TabDriver;
using ionvestra::test::typeAsKeyboard;

struct Row {
  const char* mantissa;
  const char* power;
  const char* pK;
};

// pH Acid-Base's K row and Titration's, each beside what it needs to
// calculate, and the tab's Calculate.
struct Place {
  int tab;
  Row row;
  std::vector<std::pair<const char*, const char*>> before;
  const char* calculate;
};
const Place kPlaces[] = {
    {0, {"Text3", "Text4", "Text5"}, {{"Text1", "1"}, {"Text2", "-1"}}, "Command1"},
    {3,
     {"cappa(1)", "esp2(1)", "logr2(1)"},
     {{"Text28", "0.1"}, {"Text29", "0.1"}, {"Text30", "25"}},
     "Command8"}};

std::vector<QString> rowText(TabDriver& t, const Row& r) {
  return {t.text(r.mantissa), t.text(r.power), t.text(r.pK)};
}

std::string shown(const std::vector<QString>& row) {
  std::string s;
  for (const QString& x : row) s += (s.empty() ? "" : " | ") + x.toStdString();
  return s;
}

// A power box left at "10^-", "1e-", "10^" or "1e": the gate keeps the
// keys, as the text may still become a power, but the pK beside showed
// the power 10 (or 1), and Calculate worked with 1.8e10 (a strong acid)
// without a word. Neither the text typed nor its paste means 10: the pK
// stays unworked and Calculate says that the power is unfinished.
TEST(HalfTypedPower, IsNeverReadAsItsLeadingNumber) {
  for (const Place& place : kPlaces) {
    TabDriver t(QStringLiteral("Form1"), place.tab, "eng");
    for (const char* half : {"10^-", "1e-", "10^", "1e", "10^(-"}) {
      const std::string trace = "tab " + std::to_string(place.tab) + " \"" + half + "\"";
      for (const char* box : {place.row.mantissa, place.row.power, place.row.pK}) t.set(box, "");
      for (const auto& [box, text] : place.before) t.type(box, text);
      t.type(place.row.mantissa, "1.8");
      typeAsKeyboard(
          t.app.get<TextBox>(QStringLiteral("Form1"), QString::fromLatin1(place.row.power)),
          QString::fromUtf8(half));
      const auto row = rowText(t, place.row);
      EXPECT_EQ(row[1], QString::fromUtf8(half)) << trace;
      // 1.8 beside the power 10 or 1: a pK of -10.26 or -1.26.
      EXPECT_FALSE(row[2].startsWith(QStringLiteral("-10.")) ||
                   row[2].startsWith(QStringLiteral("-1.2")))
          << trace << ": " << shown(row);
      t.app.messages().clear();
      t.click(place.calculate);
      ASSERT_FALSE(t.app.messages().empty())
          << trace << " calculated: " << shown(rowText(t, place.row));
      const QString said = t.app.messages().records().back().text;
      EXPECT_TRUE(said.contains(QStringLiteral("is not a finished number")) &&
                  said.contains(u'"' + QString::fromUtf8(half) + u'"'))
          << trace << ": " << said.toStdString();
      auto* power =
          t.app.get<TextBox>(QStringLiteral("Form1"), QString::fromLatin1(place.row.power));
      EXPECT_EQ(power->window()->focusWidget(), power) << trace;
      // Finished, the power is read and the row calculates.
      typeAsKeyboard(
          power, std::string(half).ends_with("(-") ? QStringLiteral("5)") : QStringLiteral("5"));
      EXPECT_FALSE(t.text(place.row.pK).isEmpty()) << trace << ": " << shown(rowText(t, place.row));
      t.app.messages().clear();
      t.click(place.calculate);
      for (const auto& said : t.app.messages().records())
        EXPECT_FALSE(said.text.contains(QStringLiteral("is not a finished number")))
            << trace << ": " << said.text.toStdString();
    }
  }
}

// "10-5", as a page's superscript comes pasted without it, is -5 in a
// power box pasted; typed, the "-" was dropped ("A sign goes at the
// start...") and the box ended as 10, a pK of -10.26 beside 1.8. Every
// sign of times a number is read with stands before its "10" there
// ("X10^-5" and "∙10^-5" pasted were refused as words).
TEST(TypedPower, TenDashFiveEndsAsPasted) {
  for (const Place& place : kPlaces) {
    TabDriver t(QStringLiteral("Form1"), place.tab, "eng");
    for (const char* written : {"10-5", "10\u22125", "x10-5", "X10^-5", "X10-5", "\u221910^-5",
                                "\u00b710\u207b\u2075", "\u22c5 10^-5"}) {
      const std::string trace = "tab " + std::to_string(place.tab) + " \"" + written + "\"";
      for (const char* box : {place.row.mantissa, place.row.power, place.row.pK}) t.set(box, "");
      t.type(place.row.mantissa, "1.8");
      t.paste(place.row.power, QString::fromUtf8(written));
      const auto pasted = rowText(t, place.row);
      for (const char* box : {place.row.mantissa, place.row.power, place.row.pK}) t.set(box, "");
      t.type(place.row.mantissa, "1.8");
      typeAsKeyboard(
          t.app.get<TextBox>(QStringLiteral("Form1"), QString::fromLatin1(place.row.power)),
          QString::fromUtf8(written));
      const auto typed = rowText(t, place.row);
      EXPECT_EQ(pasted[1], QStringLiteral("-5")) << trace;
      EXPECT_EQ(shown(typed), shown(pasted)) << trace;
    }
  }
}

// "1.8e-5" typed into a mantissa moves on at its "e" (or any sign of
// times a paste reads before a power: "×", "x", "X", "·", "∙", "*") and
// ends as 1.8 and -5, as pasted; the pK typed was worked out from the
// power box (4.74) and pasted from the mantissa (4.745): the same text,
// two rows. Typed on from the mantissa, the power is the mantissa's text.
// ("1.8X10^-5" and "1.8·10⁻⁵" typed stopped at 1.8, the power empty.)
TEST(TypedMantissa, WithItsPowerEndsAsTheRowPasted) {
  for (const Place& place : kPlaces) {
    TabDriver t(QStringLiteral("Form1"), place.tab, "eng");
    for (const char* written : {"1.8e-5", "1.8E-5", "1.8\u00d710\u207b\u2075", "1.8x10^-5",
                                "1.8*10^-5", "6.2e-8", "1.8X10^-5", "1.8 X 10^-5",
                                "1.8\u00b710\u207b\u2075", "1.8\u221910^-5", "1.8\u22c510^-5"}) {
      const std::string trace = "tab " + std::to_string(place.tab) + " \"" + written + "\"";
      for (const char* box : {place.row.mantissa, place.row.power, place.row.pK}) t.set(box, "");
      t.paste(place.row.mantissa, QString::fromUtf8(written));
      const auto pasted = rowText(t, place.row);
      for (const char* box : {place.row.mantissa, place.row.power, place.row.pK}) t.set(box, "");
      typeAsKeyboard(
          t.app.get<TextBox>(QStringLiteral("Form1"), QString::fromLatin1(place.row.mantissa)),
          QString::fromUtf8(written));
      EXPECT_EQ(shown(rowText(t, place.row)), shown(pasted)) << trace;
    }
  }
}

}  // namespace

namespace {

// A sign alone has always read as 0 to what follows its box: a pK of "-"
// gives 1.000 and +00, a power of "-" beside 1.8 the pK of 1.8; only
// Calculate asks for the number to be finished.
TEST(SignAlone, ReadsAsZeroBesideAndIsNamedByCalculate) {
  struct Case {
    int tab;
    Row row;
    const char* command;
  };
  const Case cases[] = {{0, {"Text3", "Text4", "Text5"}, "Command1"},
                        {1, {"bas(0)", "esp(0)", "logr(0)"}, "Command17"},
                        {3, {"cappa(1)", "esp2(1)", "logr2(1)"}, "Command8"}};
  for (const Case& c : cases) {
    for (const char* language : {"eng", "ita"}) {
      TabDriver t(QStringLiteral("Form1"), c.tab, language);
      const std::string trace = "tab " + std::to_string(c.tab) + " " + language;
      t.type(c.row.pK, "-");
      EXPECT_EQ(shown(rowText(t, c.row)), "1.000 | +00 | -") << trace;
      t.app.messages().clear();
      t.click(c.command);
      ASSERT_FALSE(t.app.messages().empty()) << trace;
      EXPECT_TRUE(t.app.messages().records().back().text.startsWith(QStringLiteral("\"-\" ")))
          << trace;
      for (const char* box : {c.row.mantissa, c.row.power, c.row.pK}) t.set(box, "");
      t.type(c.row.mantissa, "1.8");
      t.type(c.row.power, "-");
      EXPECT_TRUE(t.text(c.row.pK).startsWith(QStringLiteral("-0.2"))) << trace << ": "
                                                                      << shown(rowText(t, c.row));
    }
  }
}

}  // namespace
