// Long pastes into the boxes that turn commas into points. The Buffer
// boxes and the Solubility pK boxes turned the first comma into a point
// and set the text, which ran the same change handler again: one nested
// call per comma, each laying out the whole text. 10,000 pasted commas
// overflowed the stack; 100 kB froze the program for seconds. Every comma
// now goes in one write: the box's text changes twice, the paste and the
// write, whatever it holds.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <string>

#include "app_driver.h"

namespace {

using ionvestra::test::TabDriver;

struct PastedBox {
  const char* name;
  const char* form;
  int tab;
  const char* option;  // clicked first, where the box waits for it
  const char* box;
};
constexpr PastedBox kBoxes[] = {
    {"buffer_amount", "Form3", 6, nullptr, "Text26"},
    {"buffer_ph", "Form3", 6, nullptr, "Text35"},
    {"buffer_add", "Form3", 6, nullptr, "Text42"},
    {"buffer_pk", "Form3", 6, nullptr, "logr3(1)"},
    {"buffer_mantissa", "Form3", 6, nullptr, "kappa(2)"},
    {"buffer_power", "Form3", 6, nullptr, "esp3(1)"},
    {"solubility_pksp", "Form4", 7, nullptr, "logr3(0)"},
    {"solubility_pka", "Form4", 7, "idrolisi", "logr3(2)"},
    {"solubility_mantissa", "Form4", 7, nullptr, "kappa(0)"},
    {"acidbase_pk", "Form1", 0, nullptr, "Text5"},
    {"hydrolysis_pk", "Form1", 1, nullptr, "logr(0)"},
    {"titration_power", "Form1", 3, nullptr, "esp2(1)"},
    {"titration_pk", "Form1", 3, nullptr, "logr2(1)"},
    {"mixture_mantissa", "Form3", 2, nullptr, "cappa(5)"},
};

// 100 kB of what a careless paste brings: numbers with decimal commas,
// letters, signs, blanks.
QString mixedText() {
  QString text;
  while (text.size() < 100'000) text += QStringLiteral("3,14e-2 ab,c;-,9 x,,1 ");
  return text;
}

class PastedCommas : public testing::TestWithParam<PastedBox> {};
TEST_P(PastedCommas, AllBecomePointsInOneWrite) {
  const PastedBox& p = GetParam();
  const QString commas(30'000, u',');
  for (const QString& pasted : {commas, mixedText()}) {
    TabDriver t(QString::fromLatin1(p.form), p.tab);
    if (p.option != nullptr) t.click(p.option);
    auto* box = t.app.get<QLineEdit>(QString::fromLatin1(p.form), QString::fromLatin1(p.box));
    ASSERT_NE(box, nullptr);
    int changes = 0;
    QObject::connect(box, &QLineEdit::textChanged, [&changes] { ++changes; });
    t.paste(p.box, pasted, /*replace=*/true);
    // A box holds its maximum length of a longer paste (32,767 characters).
    QString points = pasted.left(box->maxLength());
    points.replace(u',', u'.');
    EXPECT_TRUE(box->text() == points) << pasted.size();
    EXPECT_EQ(changes, 2) << pasted.size();
    EXPECT_TRUE(t.app.messages().empty());
  }
}
INSTANTIATE_TEST_SUITE_P(Table, PastedCommas, testing::ValuesIn(kBoxes),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
