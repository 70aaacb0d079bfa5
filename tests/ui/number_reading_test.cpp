// The reading of a text for a number box needs no widget: given the box's
// text, the piece that comes in, the box's unit and its room, it says what
// the box then holds or why it refuses, in both languages. A box on the
// screen takes just that, in the unit its caption shows: the gate adds the
// unit and the message box, nothing of its own.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app_driver.h"
#include "ui/number_reading.h"

namespace {

using ionvestra::app::droppedKeyReason;
using ionvestra::app::powerWritten;
using ionvestra::app::readIncomingText;
using ionvestra::app::signOrPointAlone;
using ionvestra::app::unfinishedText;
using ionvestra::app::unitInBrackets;
using ionvestra::app::unitInCaption;
using ionvestra::test::TabDriver;

struct ReadCase {
  const char* name;
  const char* before;
  const char* incoming;
  int at, length;
  const char* unit;
  int room;
  const char* taken;    // the box's whole text, or nullptr where refused
  const char* english;  // a piece of the refusal
  const char* italian;
};

const ReadCase kReads[] = {
    {"thousands_and_decimal_comma", "", "1 234,5", 0, 0, "", 40, "1234.5", nullptr, nullptr},
    {"times_ten_superscript", "", "1.8×10⁻⁵", 0, 0, "", 40, "1.8e-5", nullptr, nullptr},
    {"typeset_minus", "", "−0.1", 0, 0, "", 40, "-0.1", nullptr, nullptr},
    {"own_unit_lower_case", "", "25 ml", 0, 0, "mL", 40, "25", nullptr, nullptr},
    {"molar_as_mol_per_litre", "", "0.1 M", 0, 0, "mol/L", 40, "0.1", nullptr, nullptr},
    {"blank_text", "", "   ", 0, 0, "", 40, "", nullptr, nullptr},
    {"piece_after_the_point", "1.", "5", 2, 0, "", 40, "1.5", nullptr, nullptr},
    {"over_a_selection", "123", "9", 1, 1, "", 40, "193", nullptr, nullptr},
    {"zeros_cut_to_fit", "", "5.0000000", 0, 0, "", 3, "5", nullptr, nullptr},
    {"other_scale", "", "250 mL", 0, 0, "L", 40, nullptr, "This box is in L",
     "Questa casella è in L"},
    {"other_quantity", "", "25 g", 0, 0, "mL", 40, nullptr, "\"g\" measures another",
     "\"g\" misura un'altra"},
    {"words", "", "abc", 0, 0, "", 40, nullptr, "\"abc\" is no part", "\"abc\" non ne fa parte"},
    {"two_numbers", "", "12\n34", 0, 0, "", 40, nullptr, "more than one number",
     "più di un numero"},
    {"thousands_after_the_own_point", "1.000", ".000", 5, 0, "", 40, nullptr,
     "cannot be read", "non si può leggere"},
    {"too_long", "", "123456", 0, 0, "", 3, nullptr, "at most 3 characters",
     "al massimo 3 caratteri"},
};

class NumberReading : public testing::TestWithParam<ReadCase> {};

TEST_P(NumberReading, NeedsNoWidget) {
  const ReadCase& c = GetParam();
  const auto read = readIncomingText(QString::fromUtf8(c.before), QString::fromUtf8(c.incoming),
                                     c.at, c.length, QString::fromUtf8(c.unit), c.room);
  if (c.taken != nullptr) {
    ASSERT_TRUE(read.text.has_value()) << read.refusal.english;
    EXPECT_EQ(*read.text, QString::fromUtf8(c.taken));
    return;
  }
  EXPECT_FALSE(read.text.has_value()) << read.text->toStdString();
  EXPECT_NE(read.refusal.english.find(c.english), std::string::npos) << read.refusal.english;
  EXPECT_NE(read.refusal.italian.find(c.italian), std::string::npos) << read.refusal.italian;
}

INSTANTIATE_TEST_SUITE_P(Table, NumberReading, testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumberReading, CaptionsAndPowersAsTheyRead) {
  EXPECT_EQ(unitInCaption(QStringLiteral("V=   mL")), QStringLiteral("mL"));
  EXPECT_EQ(unitInCaption(QStringLiteral("mol/L of strong")), QStringLiteral("mol/L"));
  EXPECT_EQ(unitInCaption(QStringLiteral("K  =")), QString());
  EXPECT_EQ(unitInBrackets(QStringLiteral("(formula)   (g/mol)   (g)   (mol)"), 2),
            QStringLiteral("g"));
  EXPECT_EQ(unitInBrackets(QStringLiteral("(1)   (2)"), 1), QString());
  for (const char* power : {"-5", "1e-5", "10^-5", "E-5", "×10⁻⁵", "−5", "10-5"})
    EXPECT_EQ(powerWritten(QString::fromUtf8(power)), QStringLiteral("-5")) << power;
  for (const char* notPower : {"1.8e-5", "2.5", "2^3", "abc"})
    EXPECT_EQ(powerWritten(QString::fromUtf8(notPower)), std::nullopt) << notPower;
  // On the way to a number, and not yet one: never read as its leading
  // number.
  for (const char* half : {"1e-", "10^-", "10^", "×10⁻", "-"})
    EXPECT_TRUE(unfinishedText(QString::fromUtf8(half), QString(), true)) << half;
  for (const char* done : {"-5", "1e-5", "10^-5", "", "2.5"})
    EXPECT_FALSE(unfinishedText(QString::fromUtf8(done), QString(), true)) << done;
  for (const char* half : {"1.8e", "1e-", "-", "."})
    EXPECT_TRUE(unfinishedText(QString::fromUtf8(half), QStringLiteral("mL"), false)) << half;
  for (const char* done : {"25", "25 ml", "1.8e-5", "abc"})
    EXPECT_FALSE(unfinishedText(QString::fromUtf8(done), QStringLiteral("mL"), false)) << done;
  EXPECT_TRUE(signOrPointAlone(QStringLiteral(" -. ")));
  EXPECT_FALSE(signOrPointAlone(QStringLiteral("-5")));
  EXPECT_EQ(droppedKeyReason(u'.', QStringLiteral("1.2."), false, false, true),
            QStringLiteral("A number holds one decimal point."));
  EXPECT_EQ(droppedKeyReason(u'a', QStringLiteral("1a"), true, false, false),
            QStringLiteral("Questa casella non prende \"a\": prende un numero."));
}

// Texts a chemist pastes, in pieces put together from a fixed seed.
std::vector<QString> pastedTexts() {
  const char* const pieces[] = {"1",  "25", "0.1", "1,5", "1 234", "e-5", "×10⁻⁵", "−",  " ",
                                "mL", "L",  "M",   "g",   "mol/L", "%",   "abc",   "\n", "/2"};
  std::vector<QString> texts = {QStringLiteral("25 ml"),    QStringLiteral("0.025 L"),
                                QStringLiteral("0.1 M"),    QStringLiteral("1,5"),
                                QStringLiteral("1.8×10⁻⁵"), QStringLiteral("abc"),
                                QStringLiteral("12\n34"),   QStringLiteral("1/2")};
  std::mt19937 random(70);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  for (int n = 0; n < 40; ++n) {
    QString text;
    for (int k = 1 + n % 3; k > 0; --k) text += QString::fromUtf8(pieces[piece(random)]);
    texts.push_back(text);
  }
  return texts;
}

struct ShownBox {
  const char* form;
  int tab;
  const char* box;
  const char* unit;  // as its caption shows it
};

// Pasted into a box on the screen, each text ends as the reading says, in
// the unit the box's caption shows, with its refusal word for word.
TEST(NumberReading, ABoxOnTheScreenTakesWhatTheReadingSays) {
  const ShownBox boxes[] = {{"Form1", 3, "Text30", "mL"},
                            {"Form1", 3, "Text28", "mol/L"},
                            {"Form3", 5, "wsuw", "%"},
                            {"Form3", 5, "density", "g/mL"}};
  const auto texts = pastedTexts();
  for (const ShownBox& b : boxes) {
    TabDriver t(QString::fromLatin1(b.form), b.tab);
    auto* box = t.app.get<QLineEdit>(QString::fromLatin1(b.form), QString::fromLatin1(b.box));
    ASSERT_NE(box, nullptr) << b.box;
    box->setFocus();
    for (const QString& text : texts) {
      box->setText(QString());
      t.app.messages().clear();
      const auto read =
          readIncomingText(QString(), text, 0, 0, QString::fromUtf8(b.unit), box->maxLength());
      ionvestra::test::pasteByKeys(box, text);
      const std::string what = std::string(b.box) + " <- \"" + text.toStdString() + "\"";
      EXPECT_EQ(box->text(), read.text.value_or(QString())) << what;
      if (read.text) {
        EXPECT_TRUE(t.app.messages().empty()) << what;
      } else {
        ASSERT_EQ(t.app.messages().texts().size(), 1u) << what;
        EXPECT_EQ(t.app.messages().texts().front(), QString::fromStdString(read.refusal.english))
            << what;
      }
    }
  }
}

// A power box takes what powerWritten reads, and says why where it reads
// no power.
TEST(NumberReading, APowerBoxTakesWhatItsReadingSays) {
  TabDriver t(QStringLiteral("Form1"), 0);
  auto* box = t.app.get<QLineEdit>(QStringLiteral("Form1"), QStringLiteral("Text4"));
  ASSERT_NE(box, nullptr);
  box->setFocus();
  std::vector<QString> texts = pastedTexts();
  for (const char* power : {"-5", "1e-5", "10^-5", "E-5", "×10⁻⁵", "−5", "10-5", "1.000", "2^3"})
    texts.push_back(QString::fromUtf8(power));
  for (const QString& text : texts) {
    box->setText(QString());
    t.app.messages().clear();
    ionvestra::test::pasteByKeys(box, text);
    const auto power = powerWritten(text);
    EXPECT_EQ(box->text(), power.value_or(QString())) << text.toStdString();
    EXPECT_EQ(t.app.messages().empty(), power.has_value()) << text.toStdString();
  }
}

}  // namespace
