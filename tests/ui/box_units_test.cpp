// A box takes its own unit however it is written, as its caption or its
// unit option shows it at that moment; another scale of the same quantity
// is refused naming the unit the box is in, another quantity naming the
// unit written. A refusal quotes the piece that came in, with any control
// or invisible character shown by its code.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <string>

#include "app_driver.h"
#include "ui/number_box.h"

namespace {

using ionvestra::test::TabDriver;

struct UnitPaste {
  const char* name;
  const char* form;
  int tab;
  const char* option;  // clicked first, or nullptr
  const char* box;
  const char* pasted;
  const char* shown;    // the box's text after, or nullptr where refused
  const char* message;  // a piece of the message, where refused
};

const UnitPaste kPastes[] = {
    {"titration_ml", "Form1", 3, nullptr, "Text30", "25 ml", "25", nullptr},
    {"titration_mL", "Form1", 3, nullptr, "Text30", "25 mL", "25", nullptr},
    {"titration_cm3", "Form1", 3, nullptr, "Text30", "25 cm³", "25", nullptr},
    {"titration_litres", "Form1", 3, nullptr, "Text30", "0.025 L", nullptr, "box is in mL"},
    {"titration_grams", "Form1", 3, nullptr, "Text30", "25 g", nullptr, "\"g\" measures another"},
    {"titration_molar", "Form1", 3, nullptr, "Text28", "0.1 M", "0.1", nullptr},
    {"titration_mol_per_l", "Form1", 3, nullptr, "Text28", "0.1 mol L⁻¹", "0.1", nullptr},
    {"titration_mol_dot_l", "Form1", 3, nullptr, "Text28", "0.1 mol·L⁻¹", "0.1", nullptr},
    {"titration_mol_dm3", "Form1", 3, nullptr, "Text28", "0.1 mol/dm³", "0.1", nullptr},
    {"titration_millimolar", "Form1", 3, nullptr, "Text28", "10 mM", nullptr,
     "box is in mol/L"},
    {"percent_blank", "Form3", 5, nullptr, "wsuw", "37 %", "37", nullptr},
    {"percent_close", "Form3", 5, nullptr, "wsuw", "10%", "10", nullptr},
    {"percent_w_w", "Form3", 5, nullptr, "wsuw", "10 % w/w", "10", nullptr},
    {"volume_litres", "Form3", 5, "Option1", "volum", "25 L", "25", nullptr},
    {"volume_l", "Form3", 5, "Option1", "volum", "25 l", "25", nullptr},
    {"volume_ml_in_litres", "Form3", 5, "Option1", "volum", "250 mL", nullptr,
     "box is in L"},
    {"volume_millilitres", "Form3", 5, "Option2", "volum", "25 mL", "25", nullptr},
    {"volume_ml", "Form3", 5, "Option2", "volum", "25 ml", "25", nullptr},
    {"volume_l_in_ml", "Form3", 5, "Option2", "volum", "1 L", nullptr, "box is in mL"},
    {"mass_kg_in_g", "Form3", 5, "Option4", "mass", "1 kg", nullptr, "box is in g"},
    {"mass_g", "Form3", 5, "Option4", "mass", "1 g", "1", nullptr},
    {"buffer_strong", "Form3", 6, nullptr, "Text42", "0.01 mol/L", "0.01", nullptr},
    {"buffer_strong_m", "Form3", 6, nullptr, "Text42", "0.01 M", "0.01", nullptr},
    {"buffer_volume_ml", "Form3", 6, "Option6", "Text34", "250 mL", "250", nullptr},
    {"buffer_volume_l", "Form3", 6, "Option5", "Text34", "250 mL", nullptr, "box is in L"},
    {"density_g_ml", "Form3", 5, nullptr, "density", "1.2 g/mL", "1.2", nullptr},
    {"density_g_cm3", "Form3", 5, nullptr, "density", "1.2 g/cm³", "1.2", nullptr},
    {"density_g_ml_lower", "Form3", 5, nullptr, "density", "1.2 g/ml", "1.2", nullptr},
    {"density_kg_m3", "Form3", 5, nullptr, "density", "1200 kg/m³", nullptr, "box is in g/mL"},
    {"density_moles", "Form3", 5, nullptr, "density", "1 mol", nullptr, "\"mol\" measures another"},
    // A kilogram a litre is a gram a millilitre.
    {"density_kg_l", "Form3", 5, nullptr, "density", "1.2 kg/L", "1.2", nullptr},
    {"density_kg_dm3", "Form3", 5, nullptr, "density", "1.2 kg/dm³", "1.2", nullptr},
    // mol/L however it is written; its other scales named as the box's own.
    {"titration_mmol_ml", "Form1", 3, nullptr, "Text28", "0.1 mmol/mL", "0.1", nullptr},
    {"titration_kmol_m3", "Form1", 3, nullptr, "Text28", "0.1 kmol/m³", "0.1", nullptr},
    {"titration_micromolar", "Form1", 3, nullptr, "Text28", "1 µM", nullptr,
     "This box is in mol/L"},
    {"titration_nanomolar", "Form1", 3, nullptr, "Text28", "2 nM", nullptr,
     "This box is in mol/L"},
    {"titration_mmol_l", "Form1", 3, nullptr, "Text28", "1 mmol/L", nullptr,
     "This box is in mol/L"},
    {"titration_mol_ml", "Form1", 3, nullptr, "Text28", "1 mol/mL", nullptr,
     "This box is in mol/L"},
    {"titration_mol_m3", "Form1", 3, nullptr, "Text28", "5 mol/m³", nullptr,
     "This box is in mol/L"},
    // A box whose caption shows "M" names its unit as mol/L.
    {"buffer_stock_micromolar", "Form3", 6, nullptr, "Text26", "1 µM", nullptr,
     "This box is in mol/L"},
    // The units no caption shows: the final concentrations' mol/L, the
    // molar mass's g/mol.
    {"buffer_final_acid_molar", "Form3", 6, nullptr, "Text36", "0.1 M", "0.1", nullptr},
    {"buffer_final_base_molar", "Form3", 6, nullptr, "Text37", "0.1 mol/L", "0.1", nullptr},
    {"buffer_final_millimolar", "Form3", 6, nullptr, "Text37", "10 mM", nullptr,
     "This box is in mol/L"},
    {"molar_mass", "Form3", 5, nullptr, "PesoMolare", "58.44 g/mol", "58.44", nullptr},
    // The solute's mass is in the grams its caption shows, whichever unit
    // the solution's mass beside it is in: "5 kg" was taken as 5 g.
    {"solute_mass_kg_beside_kg", "Form3", 5, "Option3", "mass", "5 kg", nullptr, "box is in g"},
    {"solute_mass_g_beside_kg", "Form3", 5, "Option3", "mass", "5 g", "5", nullptr},
    {"solution_mass_kg", "Form3", 5, "Option3", "mass2", "5 kg", "5", nullptr},
    {"solution_mass_g_in_kg", "Form3", 5, "Option3", "mass2", "5 g", nullptr, "box is in kg"},
};

class BoxUnits : public testing::TestWithParam<UnitPaste> {};

TEST_P(BoxUnits, OwnUnitInEveryWritingOthersNamed) {
  const UnitPaste& c = GetParam();
  TabDriver t(QString::fromLatin1(c.form), c.tab);
  if (c.option != nullptr) t.click(QString::fromLatin1(c.option));
  auto* box = t.app.get<QLineEdit>(QString::fromLatin1(c.form), QString::fromLatin1(c.box));
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->setText(QString());
  t.app.messages().clear();
  ionvestra::test::pasteByKeys(box, QString::fromUtf8(c.pasted));
  if (c.shown != nullptr) {
    EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
    EXPECT_TRUE(t.app.messages().empty()) << t.app.messages().texts().front().toStdString();
    return;
  }
  EXPECT_EQ(box->text(), QString());
  ASSERT_EQ(t.app.messages().texts().size(), 1u);
  EXPECT_TRUE(t.app.messages().texts().front().contains(QString::fromUtf8(c.message)))
      << t.app.messages().texts().front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pastes, BoxUnits, testing::ValuesIn(kPastes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoxUnits, ItalianNamesTheUnitTheBoxIsIn) {
  TabDriver t(QStringLiteral("Form1"), 3, "ita");
  auto* box = t.app.get<QLineEdit>(QStringLiteral("Form1"), QStringLiteral("Text30"));
  box->setText(QString());
  t.app.messages().clear();
  ionvestra::test::pasteByKeys(box, QStringLiteral("1 L"));
  ASSERT_EQ(t.app.messages().texts().size(), 1u);
  EXPECT_TRUE(t.app.messages().texts().front().contains(QStringLiteral("questa casella è in mL")) ||
              t.app.messages().texts().front().contains(QStringLiteral("Questa casella è in mL")))
      << t.app.messages().texts().front().toStdString();
}

// The message quotes what came in, not what the box would have held with
// it, and shows a character no one can see by its code.
TEST(RefusalQuotes, ThePieceThatCameInVisibly) {
  TabDriver t(QStringLiteral("Form1"), 3);
  auto* box = t.app.get<QLineEdit>(QStringLiteral("Form1"), QStringLiteral("Text28"));
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("1/2"), QStringLiteral("\"1/2\"")},
      {QStringLiteral("abc"), QStringLiteral("\"abc\"")},
      {QStringLiteral("a\u0001b"), QStringLiteral("\"aU+0001b\"")},
      {QStringLiteral("x\u001b[31m"), QStringLiteral("\"xU+001B[")},
      {QStringLiteral("x\u007f"), QStringLiteral("\"xU+007F\"")},
      {QStringLiteral("x\u0085y"), QStringLiteral("\"xU+0085y\"")},
      {QStringLiteral("x\u2028y"), QStringLiteral("\"xU+2028y\"")},
      {QStringLiteral("\ufeffabc"), QStringLiteral("abc\"")},
  };
  for (const auto& [pasted, quote] : cases) {
    box->setText(QStringLiteral("0.2"));
    t.app.messages().clear();
    ionvestra::test::pasteByKeys(box, pasted);
    EXPECT_EQ(box->text(), QStringLiteral("0.2"));
    ASSERT_EQ(t.app.messages().texts().size(), 1u) << pasted.toStdString();
    const QString message = t.app.messages().texts().front();
    EXPECT_TRUE(message.contains(quote)) << message.toStdString() << " | " << quote.toStdString();
    for (QChar ch : message)
      EXPECT_FALSE(ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format ||
                   ch.category() == QChar::Separator_Line)
          << message.toStdString();
  }
}

// A blank before the "e" of an exponent, as printed tables set it.
TEST(RefusalQuotes, ExponentAfterABlankIsRead) {
  TabDriver t(QStringLiteral("Form1"), 3);
  auto* box = t.app.get<QLineEdit>(QStringLiteral("Form1"), QStringLiteral("Text28"));
  for (const char* pasted : {"1.8 E-5", "5 e-3"}) {
    box->setText(QString());
    t.app.messages().clear();
    ionvestra::test::pasteByKeys(box, QString::fromLatin1(pasted));
    EXPECT_TRUE(t.app.messages().empty()) << pasted;
    EXPECT_EQ(box->text(), QString::fromLatin1(pasted).remove(u' ').toLower()) << pasted;
  }
}

// Typing is judged at the caret: a key that more typing there can make
// one number of stays; one dropped says why at the box, and leaves the
// text, the caret, the selection and the undo and redo history as they
// were.
TEST(TypingAtTheCaret, KeptWhereTypingMoreMakesANumber) {
  TabDriver t(QStringLiteral("Form1"), 3);
  auto* box = t.app.get<QLineEdit>(QStringLiteral("Form1"), QStringLiteral("Text28"));
  box->setFocus();
  box->setText(QString());
  QTest::keyClicks(box, QStringLiteral("5e-3"));
  box->setCursorPosition(1);
  QTest::keyClicks(box, QStringLiteral(".5"));
  EXPECT_EQ(box->text(), QStringLiteral("5.5e-3"));
  box->setText(QString());
  QTest::keyClicks(box, QStringLiteral("5.e-3"));
  EXPECT_EQ(box->text(), QStringLiteral("5.e-3"));
  box->setCursorPosition(2);
  QTest::keyClicks(box, QStringLiteral("5"));
  EXPECT_EQ(box->text(), QStringLiteral("5.5e-3"));
}

struct Dropped {
  const char* start;
  int caret;
  int selectionLength;  // selected from the caret, or 0
  const char* key;
  const char* english;
  const char* italian;
};
const Dropped kDropped[] = {
    {"12.5", 1, 0, ".", "A number holds one decimal point.",
     "Un numero ha un solo separatore decimale."},
    {"1.5e-3", 6, 0, "e", "A number holds one power of ten", "Un numero ha una sola potenza"},
    {"1.5e-3", 6, 0, "-", "A sign goes at the start", "Un segno va all'inizio"},
    {"0.25", 1, 2, "a", "does not take \"a\"", "non prende \"a\""},
};

TEST(TypingAtTheCaret, DroppedKeySaysWhyAtTheBoxAndLeavesNothing) {
  for (const char* language : {"eng", "ita"}) {
    TabDriver t(QStringLiteral("Form1"), 3, language);
    auto* box = t.app.get<ionvestra::app::TextBox>(QStringLiteral("Form1"), QStringLiteral("Text28"));
    box->setFocus();
    for (const Dropped& d : kDropped) {
      SCOPED_TRACE(std::string(language) + " " + d.start + " + " + d.key);
      box->setText(QString::fromLatin1(d.start));
      QTest::keyClick(box, Qt::Key_End);
      QTest::keyClicks(box, QStringLiteral("0"));  // a step to redo
      box->undo();
      ASSERT_TRUE(box->isRedoAvailable());
      if (d.selectionLength > 0)
        box->setSelection(d.caret, d.selectionLength);
      else
        box->setCursorPosition(d.caret);
      const QString text = box->text();
      const int caret = box->cursorPosition();
      const QString selected = box->selectedText();
      t.app.messages().clear();
      QTest::keyClicks(box, QString::fromLatin1(d.key));
      EXPECT_EQ(box->text(), text);
      EXPECT_EQ(box->cursorPosition(), caret);
      EXPECT_EQ(box->selectedText(), selected);
      EXPECT_TRUE(box->isRedoAvailable());
      EXPECT_TRUE(t.app.messages().empty());  // no message box
      const QString why = box->droppedKeyHint();
      EXPECT_TRUE(why.contains(QString::fromUtf8(std::string(language) == "eng" ? d.english
                                                                               : d.italian)))
          << why.toStdString();
      EXPECT_TRUE(QToolTip::isVisible());
      EXPECT_EQ(QToolTip::text(), why);
      // Gone at the next key.
      QTest::keyClick(box, Qt::Key_Right);
      EXPECT_TRUE(box->droppedKeyHint().isEmpty());
      // Undo still takes back the typing before, and the text is whole.
      box->redo();
      EXPECT_EQ(box->text(), QString::fromLatin1(d.start) + u'0');
    }
  }
}

}  // namespace

namespace {

// The program's own insertion and paste are read as Ctrl+V reads a
// paste: whole, before anything is cut; refused with one message; a
// mantissa and its power split in one undo step.
TEST(ProgramInsertion, ReadAsCtrlV) {
  TabDriver t(QStringLiteral("Form1"), 3);
  auto* box = t.app.get<QLineEdit>(QStringLiteral("Form1"), QStringLiteral("Text28"));
  const QString longNumber = QStringLiteral("5.") + QString(40000, u'0') + QStringLiteral("e-3");
  for (const bool byPaste : {false, true}) {
    SCOPED_TRACE(byPaste ? "paste()" : "insert()");
    box->setText(QString());
    t.app.messages().clear();
    if (byPaste) {
      QGuiApplication::clipboard()->setText(longNumber);
      box->paste();
    } else {
      box->insert(longNumber);
    }
    EXPECT_EQ(box->text(), QStringLiteral("5e-3"));
    EXPECT_TRUE(t.app.messages().empty());
    box->setText(QStringLiteral("0.2"));
    box->setCursorPosition(3);
    if (byPaste) {
      QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
      box->paste();
    } else {
      box->insert(QStringLiteral("abc"));
    }
    EXPECT_EQ(box->text(), QStringLiteral("0.2"));
    EXPECT_EQ(t.app.messages().texts().size(), 1u);
  }
}

}  // namespace

namespace {

// The Calculator's volume option "m" with its raised 3 is the cubic
// metre: "2 m³" there was refused as no part of a number.
TEST(BoxUnits, CalculatorVolumeInCubicMetres) {
  TabDriver t(QStringLiteral("Form1"), 4);
  t.type("R1", "H2O");
  t.app.dblClick(QStringLiteral("Form1"), QStringLiteral("Rmoli(0)"));
  struct Case {
    const char *option, *box, *pasted, *shown, *message;
  };
  for (const Case& c : {Case{"mcubi", "Text4", "2 m³", "2", nullptr},
                        Case{"mcubi", "Text4", "2 m3", "2", nullptr},
                        Case{"mcubi2", "Text6", "2 m³", "2", nullptr},
                        Case{"mcubi", "Text4", "2 L", nullptr, "box is in m³"},
                        Case{"litri", "Text4", "2 L", "2", nullptr}}) {
    SCOPED_TRACE(std::string(c.option) + " " + c.pasted);
    t.app.click(QStringLiteral("Form2"), QString::fromLatin1(c.option));
    auto* box = t.app.get<QLineEdit>(QStringLiteral("Form2"), QString::fromLatin1(c.box));
    box->setFocus();
    box->setText(QString());
    t.app.messages().clear();
    ionvestra::test::pasteByKeys(box, QString::fromUtf8(c.pasted));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.shown != nullptr ? c.shown : ""));
    if (c.message == nullptr) {
      EXPECT_TRUE(t.app.messages().empty());
    } else {
      ASSERT_EQ(t.app.messages().texts().size(), 1u);
      EXPECT_TRUE(t.app.messages().texts().front().contains(QString::fromUtf8(c.message)))
          << t.app.messages().texts().front().toStdString();
    }
  }
}

}  // namespace

namespace {

// The mixer's Solution 2 concentration is in the unit of the kind its list
// shows, not the volume's "L" whose caption stands beside it on the same
// row: "0.1 M" was refused there as another quantity, "0.5 L" taken as a
// concentration of 0.5. The Buffer's "C acid" and "C base" name no unit:
// "base" was taken as the first box's unit.
struct KindPaste {
  int kind;  // the item of Combo2
  const char* pasted;
  const char* shown;    // nullptr: refused
  const char* message;  // a piece of the message, where refused
};
const KindPaste kKindPastes[] = {
    {0, "0.1 M", "0.1", nullptr},       {0, "0.1 mol/L", "0.1", nullptr},
    {0, "0.1 mol L⁻¹", "0.1", nullptr}, {0, "0.5 L", nullptr, "box is in mol/L"},
    {0, "50 g/L", nullptr, "in mol/L"}, {1, "50 g/L", "50", nullptr},
    {1, "0.1 M", nullptr, "in g/L"},    {2, "10 %", "10", nullptr},
    {2, "10 % w/w", "10", nullptr},     {2, "0.5 L", nullptr, "in %"},
    {3, "0.1 mol/kg", "0.1", nullptr},  {4, "0.1", "0.1", nullptr},
};

TEST(BoxUnits, MixerSolution2InItsKindsUnit) {
  for (const char* language : {"eng", "ita"}) {
    TabDriver t(QStringLiteral("Form3"), 5, language);
    t.type("Text1", "NaCl");
    t.type("molarity", "1");
    t.type("volum", "1");
    auto* box = t.app.get<QLineEdit>(QStringLiteral("Form3"), QStringLiteral("Text15"));
    ASSERT_NE(box, nullptr);
    for (const KindPaste& k : kKindPastes) {
      SCOPED_TRACE(std::string(language) + " kind " + std::to_string(k.kind) + " " + k.pasted);
      t.app.pick(QStringLiteral("Form3"), QStringLiteral("Combo2"), k.kind);
      box->setFocus();
      box->setText(QString());
      t.app.messages().clear();
      ionvestra::test::pasteByKeys(box, QString::fromUtf8(k.pasted));
      if (k.shown != nullptr) {
        EXPECT_EQ(box->text(), QString::fromUtf8(k.shown));
        continue;
      }
      EXPECT_EQ(box->text(), QString());
      ASSERT_FALSE(t.app.messages().empty());
      // The unit is named alike in both languages.
      EXPECT_TRUE(
          t.app.messages().texts().front().contains(QString::fromUtf8(k.message).section(u' ', -1)))
          << t.app.messages().texts().front().toStdString();
    }
  }
}

TEST(BoxUnits, BufferFinalConcentrationsTakeNoWordOfTheirNeighbours) {
  TabDriver t(QStringLiteral("Form3"), 6);
  for (const char* name : {"Text36", "Text37"}) {
    SCOPED_TRACE(name);
    auto* box = t.app.get<QLineEdit>(QStringLiteral("Form3"), QString::fromLatin1(name));
    box->setFocus();
    box->setText(QString());
    t.app.messages().clear();
    ionvestra::test::pasteByKeys(box, QStringLiteral("0.1 base"));
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(t.app.messages().texts().size(), 1u);
    box->setText(QString());
    ionvestra::test::pasteByKeys(box, QStringLiteral("0.1"));
    EXPECT_EQ(box->text(), QStringLiteral("0.1"));
  }
}

// The line edit's redo of a paste that typing followed leaves the caret
// one past the end of the text, where a key typed went in after a blank
// it made up ("3.5 5", then dropped as no number): the key goes at the end.
TEST(TypingAtTheCaret, AfterARedoTheKeyGoesAtTheEnd) {
  TabDriver t(QStringLiteral("Form1"), 3);
  auto* box = t.app.get<QLineEdit>(QStringLiteral("Form1"), QStringLiteral("Text28"));
  box->setFocus();
  box->setText(QString());
  ionvestra::test::pasteByKeys(box, QStringLiteral("3.5"));
  QTest::keyClicks(box, QStringLiteral("12"));
  for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Z, Qt::Key_Y})
    QTest::keyClick(box, key, Qt::ControlModifier);
  ASSERT_EQ(box->text(), QStringLiteral("3.5"));
  QTest::keyClicks(box, QStringLiteral("5"));
  EXPECT_EQ(box->text(), QStringLiteral("3.55"));
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box->text(), QStringLiteral("3.5"));
}

// A digit the dilution's final concentration drops before a molar mass
// is given is dropped by the tab's own rule, which says why in its
// message: the tip beside the box said it takes no "5", a number.
TEST(TypingAtTheCaret, ADigitTheTabRefusesGetsItsMessageAlone) {
  for (const char* language : {"eng", "ita"}) {
    SCOPED_TRACE(language);
    TabDriver t(QStringLiteral("Form3"), 5, language);
    auto* box =
        t.app.get<ionvestra::app::TextBox>(QStringLiteral("Form3"), QStringLiteral("Text9"));
    box->setFocus();
    t.app.messages().clear();
    QTest::keyClicks(box, QStringLiteral("5"));
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(t.app.messages().texts().size(), 1u);
    EXPECT_TRUE(box->droppedKeyHint().isEmpty()) << box->droppedKeyHint().toStdString();
    // A letter is still told at the box.
    t.app.type(QStringLiteral("Form3"), QStringLiteral("Text1"), QStringLiteral("NaCl"));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("a"));
    EXPECT_FALSE(box->droppedKeyHint().isEmpty());
  }
}

}  // namespace

namespace {

// The ionic strength set is in mol/L, as the one worked out beside it.
TEST(BoxUnits, IonicStrengthSetInMolPerLitre) {
  struct Case {
    const char* form;
    int tab;
    const char* box;
  };
  for (const Case& c : {Case{"Form3", 6, "Text41"}, Case{"Form4", 7, "Text1"}}) {
    SCOPED_TRACE(c.form);
    TabDriver t(QString::fromLatin1(c.form), c.tab);
    t.click(QStringLiteral("forzaIonica"));
    t.click(QStringLiteral("forceIS"));
    auto* box = t.app.get<QLineEdit>(QString::fromLatin1(c.form), QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr);
    for (const char* pasted : {"0.1 M", "0.1 mol/L", "0.1"}) {
      box->setFocus();
      box->setText(QString());
      t.app.messages().clear();
      ionvestra::test::pasteByKeys(box, QString::fromUtf8(pasted));
      EXPECT_EQ(box->text(), QStringLiteral("0.1")) << pasted;
      EXPECT_TRUE(t.app.messages().empty()) << pasted;
    }
  }
}

// A power box takes "10-5", as a page's lost superscript leaves it, as it
// takes "x10-5": the power -5.
TEST(BoxUnits, PowerBoxTakesTenAndItsExponentWithoutTheSuperscript) {
  TabDriver t(QStringLiteral("Form1"), 3);
  auto* power = t.app.get<QLineEdit>(QStringLiteral("Form1"), QStringLiteral("esp2(1)"));
  ASSERT_NE(power, nullptr);
  for (const char* pasted : {"10-5", "x10-5", "10\u22125", "10^-5", "1e-5"}) {
    power->setFocus();
    power->setText(QString());
    t.app.messages().clear();
    ionvestra::test::pasteByKeys(power, QString::fromUtf8(pasted));
    EXPECT_EQ(power->text(), QStringLiteral("-5")) << pasted;
    EXPECT_TRUE(t.app.messages().empty()) << pasted;
  }
  // A range stays refused where a number goes.
  auto* mantissa = t.app.get<QLineEdit>(QStringLiteral("Form1"), QStringLiteral("Text28"));
  mantissa->setFocus();
  mantissa->setText(QString());
  t.app.messages().clear();
  ionvestra::test::pasteByKeys(mantissa, QStringLiteral("10-5"));
  EXPECT_EQ(mantissa->text(), QString());
  ASSERT_EQ(t.app.messages().texts().size(), 1u);
  EXPECT_TRUE(t.app.messages().texts().front().startsWith(QStringLiteral("A minus")))
      << t.app.messages().texts().front().toStdString();
}

}  // namespace

namespace {

// A word the program shows in place of a number goes whole at a deletion:
// a letter taken out of "uncalculable" left a word no one can read.
TEST(TypingAtTheCaret, ADeletionTakesTheProgramsWordWhole) {
  TabDriver t(QStringLiteral("Form3"), 5);
  t.type("Text1", "NaCl");
  t.type("wsuw", "100");
  auto* box = t.app.get<QLineEdit>(QStringLiteral("Form3"), QStringLiteral("molality"));
  ASSERT_EQ(box->text(), QStringLiteral("uncalculable"));
  box->setFocus();
  box->setCursorPosition(6);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), QString());
}

}  // namespace
