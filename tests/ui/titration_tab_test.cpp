// The Titration tab driven through its real widgets.
#include "titration/titration_tab.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/forms.h"
#include "app_driver.h"
#include "titration/titration_plot.h"
#include "titration/titration_text.h"
#include "ui/boxes.h"

namespace {

using ionvestra::test::AppDriver;

const QString F = QStringLiteral("Form1");

QString indexed(const char* array, int i) {
  return QStringLiteral("%1(%2)").arg(array).arg(i);
}

struct Tab : ionvestra::test::TabDriver {
  explicit Tab(const char* language = nullptr)
      : TabDriver(F, 3, language,
                  {{"pka.txt",
                    "Acetic CH3COOH pk1=4.756 pk2=0.000 pk3=0.000 pk4=0.000\r\n"
                    "Sulfuric H2SO4 pk1=-3.00 pk2=1.959 pk3=0.000 pk4=0.000\r\n"},
                   {"pkb.txt", "Ammonia NH3 pk1=4.745 pk2=0.000 pk3=0.000 pk4=0.000\r\n"}}) {}

  const ionvestra::titration::TitrationTab& tab() { return *app.program().form1().titrationTab; }
  // Pixels of the curve's colour in the picture.
  int curvePixels() {
    auto* plot = app.get<ionvestra::titration::TitrationPlot>(F, QStringLiteral("Picture1"));
    const QImage& image = plot->image();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor px = image.pixelColor(x, y);
        if (px.red() > 200 && px.green() < 120 && px.blue() < 120) ++n;
      }
    return n;
  }
  // Pixels of any drawing, the frame and its captions included.
  int inkPixels() {
    auto* plot = app.get<ionvestra::titration::TitrationPlot>(F, QStringLiteral("Picture1"));
    const QImage& image = plot->image();
    const QColor background = image.pixelColor(image.width() - 1, 0);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) != background) ++n;
    return n;
  }
};

TEST(TitrationTab, CalculateWritesKeyPointsAndDrawsTheCurve) {
  Tab t;
  t.type("Text28", "0,1");  // the comma key already types a point
  t.type("Text29", "0.1");
  t.type(indexed("cappa", 1), "1.8");
  t.type(indexed("esp2", 1), "-5");
  EXPECT_EQ(t.text(indexed("logr2", 1)), "4.74");  // the power box rewrites with two decimals
  t.click("Command8");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text28"), "0.1");
  EXPECT_EQ(t.text(indexed("Text31", 0)), "2.875");
  EXPECT_EQ(t.text(indexed("Text31", 1)), "8.722");
  EXPECT_EQ(t.text(indexed("Text31", 5)), "12.523");
  EXPECT_EQ(t.text(indexed("Text32", 0)), "0");
  EXPECT_EQ(t.text(indexed("Text32", 1)), "100");
  EXPECT_EQ(t.text(indexed("Text32", 5)), "200");
  EXPECT_EQ(t.tab().curve().points, 100);
  EXPECT_GT(t.curvePixels(), 100);
}

// The plot's geometry: x runs from -0.1 Vmax to Vmax, pH from 16 down to -2
// over the whole picture; the equivalence tick stands at its volume under
// the x axis, the pH ticks left of the y axis, and the curve ends inside.
TEST(TitrationTab, PlotTicksStandAtTheirVolumeAndPh) {
  Tab t;
  t.type("Text28", "0.1");
  t.type("Text29", "0.1");
  t.click("Command8");  // strong acid by strong base: Vmax 200 mL, one tick at 100
  ASSERT_EQ(t.text(indexed("Text32", 1)), "100");
  auto* plot = t.app.get<ionvestra::titration::TitrationPlot>(F, QStringLiteral("Picture1"));
  const QImage& image = plot->image();
  const qreal ratio = image.devicePixelRatio();  // the screen's; device pixels rounded up
  ASSERT_EQ(image.size(), QSize(int(std::ceil(plot->width() * ratio)),
                                int(std::ceil(plot->height() * ratio))));
  const auto column = [&](double ml) { return (ml + 20) / 220 * image.width(); };
  const auto row = [&](double pH) { return (16 - pH) / 18 * image.height(); };
  const auto inkNear = [&](double x, double y) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const QPoint p(int(x) + dx, int(y) + dy);
        if (image.rect().contains(p) && image.pixelColor(p).lightness() < 128) return true;
      }
    return false;
  };
  EXPECT_TRUE(inkNear(column(100), row(-0.25)));  // the equivalence tick
  EXPECT_FALSE(inkNear(column(50), row(-0.25)));  // nothing where no tick is
  for (int pH : {1, 7, 14}) EXPECT_TRUE(inkNear(column(-2), row(pH))) << pH;
  EXPECT_FALSE(inkNear(column(-2), row(7.5)));
  // "mL" and "titrant" end inside the picture: no ink at its right edge
  // below the x axis.
  for (int y = int(row(0)) + 2; y < image.height(); ++y)
    for (int x = image.width() - 2; x < image.width(); ++x)
      EXPECT_GE(image.pixelColor(x, y).lightness(), 128) << x << "," << y;
  // The curve's last point (0.99 Vmax) lies inside the picture.
  EXPECT_LT(column(198), image.width() - 1);
  EXPECT_GT(t.curvePixels(), 100);
  // The x axis runs under every point of the curve (it used to stop at
  // 0.9 Vmax, the curve going on alone to 0.99 Vmax), and "mL" labels its
  // end: it starts under the axis, not past it.
  const auto grey = [&](int x, int y) {
    const QColor px = image.pixelColor(x, y);
    return px.lightness() < 160 && std::abs(px.red() - px.blue()) < 40;
  };
  int axisEnd = -1, curveEnd = -1, labelStart = image.width();
  for (int x = 0; x < image.width(); ++x) {
    for (int y = int(row(0)) - 1; y <= int(row(0)) + 1; ++y)
      if (grey(x, y)) axisEnd = x;
    for (int y = 0; y < image.height(); ++y) {
      const QColor px = image.pixelColor(x, y);
      if (px.red() > 200 && px.green() < 120 && px.blue() < 120) curveEnd = x;
    }
  }
  for (int x = int(column(150)); x < image.width() && labelStart == image.width(); ++x)
    for (int y = int(row(0)) + 2; y < int(row(-0.6)); ++y)
      if (grey(x, y)) labelStart = x;
  EXPECT_GE(axisEnd, curveEnd);
  EXPECT_LT(labelStart, axisEnd);
}

// A volume longer than its box shows its beginning, the right-aligned box
// notwithstanding.
TEST(TitrationTab, LongVolumeShowsItsBeginning) {
  Tab t;
  t.type("Text28", "0.1");
  t.type("Text29", "0.3");
  t.type(indexed("cappa", 1), "1.8");
  t.type(indexed("esp2", 1), "-5");
  t.click("Command8");
  auto* box = t.app.get<QLineEdit>(F, indexed("Text32", 1));
  ASSERT_TRUE(box->text().startsWith(QStringLiteral("33.333"))) << box->text().toStdString();
  EXPECT_EQ(box->cursorPosition(), 0);
}

// A volume of thousandths of a millilitre has more digits than the box
// has room for at the page's size: it shows as many as fit at the pH
// row's font (at a smaller one, six, before), all fifteen in its tip;
// the next ordinary volume has no tip.
TEST(TitrationTab, TinyVolumeReadsAtThePhRowsFont) {
  Tab t;
  auto* box = t.app.get<QLineEdit>(F, indexed("Text32", 1));
  auto* pH = t.app.get<QLineEdit>(F, indexed("Text31", 1));
  t.type("Text28", "0.0001");
  t.type("Text29", "3");
  t.click("Command8");
  EXPECT_TRUE(box->text().startsWith(QStringLiteral("0.0033"))) << box->text().toStdString();
  EXPECT_EQ(box->toolTip(), QStringLiteral("0.00333333333333333"));
  EXPECT_EQ(box->font(), pH->font());
  t.set("Text28", "0.1");
  t.set("Text29", "0.1");
  t.click("Command8");
  ASSERT_EQ(box->text(), QStringLiteral("100"));
  EXPECT_EQ(box->toolTip(), QString());
  EXPECT_EQ(box->font(), pH->font());
}

TEST(TitrationTab, BaseAnalyteByDiproticAcid) {
  Tab t;
  t.app.setText(F, "Text30", QStringLiteral("50"));
  t.type(indexed("cappa", 1), "1.8");
  t.click("titrBase");
  EXPECT_TRUE(t.selected("titrAcido2"));
  EXPECT_TRUE(t.text(indexed("cappa", 1)).isEmpty());  // every constant box emptied
  EXPECT_TRUE(t.text(indexed("logr2", 1)).isEmpty());
  EXPECT_EQ(t.text("Text30"), "50");  // the volume stays
  t.app.setText(F, "Text30", QStringLiteral("100"));
  EXPECT_TRUE(t.shown(indexed("cappa", 0)));
  EXPECT_FALSE(t.shown(indexed("cappa", 1)));
  EXPECT_EQ(t.text("Label71"), "Cb =                  mol/L");
  t.click("H2");
  EXPECT_TRUE(t.shown(indexed("cappa", 7)));
  EXPECT_TRUE(t.shown(indexed("Text31", 2)));
  EXPECT_FALSE(t.shown(indexed("Text31", 3)));
  t.type("Text28", "0.1");
  t.type("Text29", "5e-2");
  t.type(indexed("logr2", 6), "6.367");  // Ka1 4.3e-7
  t.type(indexed("cappa", 7), "5");
  t.type(indexed("esp2", 7), "-11");
  t.click("Command8");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text(indexed("Text32", 1)), "100");
  EXPECT_EQ(t.text(indexed("Text32", 2)), "200");
  EXPECT_EQ(t.text(indexed("Text32", 5)), "300");
  EXPECT_EQ(t.text(indexed("Text31", 0)), "13.000");
  EXPECT_EQ(t.text(indexed("Text31", 2)).left(3), "8.3");
}

TEST(TitrationTab, ResultsKeepTheRegionalSeparator) {
  Tab t;
  ionvestra::app::setRegionalDecimalSeparator(',');
  t.type("Text28", "0.1");
  t.type("Text29", "0.3");
  t.click("Command8");
  ionvestra::app::setRegionalDecimalSeparator('.');
  EXPECT_EQ(t.text(indexed("Text31", 0)), "1,000");
  EXPECT_TRUE(t.text(indexed("Text32", 1)).startsWith(QStringLiteral("33,3333")));
  EXPECT_EQ(t.app.get<QLineEdit>(F, indexed("Text32", 1))->toolTip(),
            QStringLiteral("33,3333333333333"));
}

// Values at the edges of a double, under a decimal comma too: right where
// the model defines them, else refused as a whole, never a message beside
// shown pH values (1e100 mol/L showed -47.628 and 59.222 with "no pH").
struct EdgeCase {
  const char* name;
  const char* analyte;
  const char* titrant;
  const char* ka1;  // mantissa & power of Ka1, Ka2; "" for a strong acid
  const char* ka2;
  std::array<const char*, 4> pH;  // start, 1st, 2nd equivalence, final
  const char* message;            // nullptr: none
};
// clang-format off
const EdgeCase kEdges[] = {
  {"strong_1e24_by_3e24", "1e24", "3e24", "", "", {"-24,000", "7,000", nullptr, "37,778"}, nullptr},
  {"ka2_1e300_after_1e_minus_5", "0.1", "0.1", "1e-5", "1e300",
   {"0,699", "1,301", "7,000", "12,398"}, nullptr},
  {"weak_acid_1e100", "1e100", "1e100", "1.8e-5", "",
   {"-47,628", "59,222", nullptr, "113,523"}, nullptr},
  // [H+] at the final point below a double's normal range: its pH from
  // [OH-] (it was refused as out of range, and before as too large).
  {"strong_1e300", "1e300", "1e300", "", "", {"-300,000", "7,000", nullptr, "313,523"}, nullptr},
  {"weak_1e300", "1e300", "1e300", "1e-300", "", {"0,000", nullptr, nullptr, "313,523"}, nullptr},
  // Refused as too large past about 1e146 mol/L, where the stand-in for
  // the strong base stayed strong no more.
  {"weak_acid_1e150", "1e150", "1e150", "1.8e-5", "",
   {"-72,628", "84,222", nullptr, "163,523"}, nullptr},
};
// clang-format on
class TitrationEdges : public testing::TestWithParam<EdgeCase> {};
TEST_P(TitrationEdges, RightOrRefusedAsAWhole) {
  const auto& p = GetParam();
  Tab t("eng");
  ionvestra::app::setRegionalDecimalSeparator(',');
  const bool diprotic = *p.ka2 != 0;
  if (diprotic) t.click("H2");
  const auto row = [&](int i, const char* k) {
    if (!*k) return;
    const std::string text(k);
    const auto e = text.find('e');
    t.type(indexed("cappa", i), QString::fromStdString(text.substr(0, e)));
    t.type(indexed("esp2", i), QString::fromStdString(text.substr(e + 1)));
  };
  row(1, p.ka1);
  row(2, p.ka2);
  t.set("Text28", p.analyte);
  t.set("Text29", p.titrant);
  t.click("Command8");
  ionvestra::app::setRegionalDecimalSeparator('.');
  const int boxes[] = {0, 1, 2, 5};
  for (int i = 0; i < 4; ++i) {
    if (!p.pH[i]) continue;
    EXPECT_EQ(t.text(indexed("Text31", boxes[i])), p.pH[i]) << boxes[i];
  }
  if (p.message) {
    ASSERT_EQ(t.app.messages().texts().size(), 1u);
    EXPECT_EQ(t.app.messages().texts().front(), QString::fromUtf8(p.message));
    for (int j = 0; j < 6; ++j) EXPECT_TRUE(t.text(indexed("Text31", j)).isEmpty()) << j;
    EXPECT_EQ(t.curvePixels(), 0);
  } else {
    EXPECT_TRUE(t.app.messages().empty());
    EXPECT_GT(t.curvePixels(), 100);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, TitrationEdges, testing::ValuesIn(kEdges),
                         [](const auto& i) { return std::string(i.param.name); });

// k·V·Ca0 overflowed on the way to volumes of 1000 and 2000 mL: the
// titration was refused as "out of the range".
TEST(TitrationTab, VolumesAtTheTopOfADouble) {
  Tab t("eng");
  t.set("Text28", "1e308");
  t.set("Text29", "1e308");
  t.set("Text30", "1000");
  t.click("Command8");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text32(1)"), "1000");
  EXPECT_EQ(t.text("Text32(5)"), "2000");
  EXPECT_EQ(t.text("Text31(0)"), "-308.000");
  EXPECT_EQ(t.text("Text31(1)"), "7.000");
  EXPECT_GT(t.curvePixels(), 100);
}

// The range a message names, "about A to B" or "da circa A a B".
std::pair<double, double> namedRange(const std::string& message) {
  static const QRegularExpression range(
      QStringLiteral(R"((?:about|da circa) (\d\.\de-?\d+) (?:to|a) (\d\.\de-?\d+))"));
  const auto m = range.match(QString::fromStdString(message));
  EXPECT_TRUE(m.hasMatch()) << message;
  return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

// Every analyte volume and every concentration inside the range its
// message names is computed, never refused with that message: the ends
// named, the doubles next to them inside, and values spread evenly in the
// logarithm between (the volume's ends were rounded outward, so that
// 2.22e-305 and 1.8e308 mL, inside the range named, were refused).
TEST(TitrationTab, EveryValueInsideANamedRangeComputes) {
  using ionvestra::titration::Error;
  using ionvestra::titration::messageText;
  std::mt19937_64 rng(1808);
  for (const char* language : {"eng", "ita"}) {
    const bool english = std::string(language) == "eng";
    Tab t(language);
    const auto valuesIn = [&](std::pair<double, double> r) {
      std::vector<double> v = {r.first, r.second, std::nextafter(r.first, r.second),
                               std::nextafter(r.second, r.first)};
      std::uniform_real_distribution<double> logs(std::log10(r.first), std::log10(r.second));
      for (int i = 0; i < 12; ++i)
        v.push_back(std::clamp(std::pow(10.0, logs(rng)), r.first, r.second));
      return v;
    };
    const auto written = [](double v) {
      char buf[40];
      return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    };
    // Computed: the pH boxes filled, and no message but the notice that
    // a curve of such volumes cannot be drawn, its values calculated.
    const QString curveNotice =
        QString::fromUtf8(messageText(Error::CurveOutOfRange).pick(english));
    const auto computes = [&](const std::string& what) {
      t.app.messages().clear();
      t.click("Command8");
      for (const auto& m : t.app.messages().records())
        EXPECT_EQ(m.text, curveNotice) << language << " " << what;
      EXPECT_FALSE(t.text("Text31(0)").isEmpty()) << language << " " << what;
    };
    for (const Error e : {Error::VolumeOutOfRange, Error::VolumeTooLarge}) {
      for (const double ml : valuesIn(namedRange(messageText(e).pick(english)))) {
        // Titrant volumes a tenth or ten times the analyte's keep every
        // volume of the titration inside the range as well.
        t.set("Text28", "0.1");
        t.set("Text29", ml < 1 ? "0.01" : "1");
        t.set("Text30", written(ml).c_str());
        computes("volume " + written(ml));
      }
    }
    for (const Error e : {Error::ConcentrationOutOfRange, Error::ConcentrationTooLarge}) {
      for (const double c : valuesIn(namedRange(messageText(e).pick(english)))) {
        t.set("Text28", written(c).c_str());
        t.set("Text29", written(c).c_str());
        t.set("Text30", "100");
        computes("concentration " + written(c));
      }
    }
  }
}

struct MessageCase {
  const char* name;
  const char* language;
  const char* analyte;
  const char* titrant;
  const char* volume;
  bool diprotic;
  const char* message;
};
// clang-format off
const MessageCase kMessages[] = {
  {"concentration_en", "eng", "",    "0.1", "100", false,
   "Initial Concentration of Analyte and Tritant can't be null or negative"},
  {"concentration_it", "ita", "0.1", "-1",  "100", false,
   "La concentrazione iniziale dell'Analita e del Titolante non può essere nulla o negativa"},
  {"volume_en",        "eng", "0.1", "0.1", "",    false,
   "Enter Volume of the solution to be titolated (Analyte)"},
  {"volume_it",        "ita", "0.1", "0.1", "0",   false,
   "Inserisci il Volume della soluzione da titolare (Analita)"},
  {"ka2_missing_en",   "eng", "0.1", "0.1", "100", true,
   "Enter ionization constants of the weak acid (ka1 - ka2)."},
  {"ka2_missing_it",   "ita", "0.1", "0.1", "100", true,
   "Inserisci le costanti di ionizzazione dell'acido debole (ka1 - ka2)."},
  // A pasted 1e400 was "null or negative", and the volume "Enter Volume".
  {"concentration_too_large_en", "eng", "1e400", "0.1", "100", false,
   "A concentration or a constant is too large to calculate with: it is out of the range this "
     "program can calculate with (about 2.3e-308 to 1.7e308). Check the values entered!"},
  {"concentration_too_large_it", "ita", "0.1", "1e400", "100", false,
   "Una concentrazione o una costante è troppo grande per il calcolo: è fuori dall'intervallo "
   "con cui il programma può calcolare (da circa 2.3e-308 a 1.7e308). Controlla i valori "
   "inseriti!"},
  {"volume_too_large_en", "eng", "0.1", "0.1", "1e400", false,
   "The Volume of the Analyte is too large to calculate with: it is out of the range this "
   "program can calculate with (about 2.3e-305 to 1.7e308 mL). Check the value entered!"},
  {"volume_too_large_it", "ita", "0.1", "0.1", "1e400", false,
   "Il Volume dell'Analita è troppo grande per il calcolo: è fuori dall'intervallo con cui il "
   "programma può calcolare (da circa 2.3e-305 a 1.7e308 mL). Controlla il valore inserito!"},
  // An equivalence volume beyond a double's range: nothing can be shown,
  // and the message names the volumes (it said "no pH").
  {"titrant_volume_en", "eng", "1e308", "0.1", "100", false,
   "The volumes of Titrant are out of the range this program can calculate with (about "
   "2.3e-305 to 1.7e308 mL). Check the concentrations entered!"},
  {"titrant_volume_it", "ita", "0.1", "3e-308", "100", false,
   "I volumi di Titolante sono fuori dall'intervallo con cui il programma può calcolare (da "
   "circa 2.3e-305 a 1.7e308 mL). Controlla le concentrazioni inserite!"},
  // Below a double's normal range a concentration was computed with
  // (1e-310) or called null (1e-400): refused as such a constant is.
  {"below_the_normal_range_en", "eng", "1e-310", "0.1", "100", false,
   "A concentration is out of the range this program can calculate with (about 2.3e-308 to "
   "1.7e308). Check the concentrations entered!"},
  {"below_a_double_it", "ita", "0.1", "1e-400", "100", false,
   "Una concentrazione è fuori dall'intervallo con cui il programma può calcolare (da circa "
   "2.3e-308 a 1.7e308). Controlla le concentrazioni inserite!"},
  // An analyte volume whose litres a double holds with lost digits: 7e-321
  // mL gave an equivalence of 4.94066E-21 mL for 7E-21, with no message;
  // 1e-400 read as 0 and was asked for again.
  {"analyte_volume_below_normal_en", "eng", "0.1", "0.1", "7e-321", false,
   "The Volume of the Analyte is out of the range this program can calculate with (about "
   "2.3e-305 to 1.7e308 mL). Check the value entered!"},
  {"analyte_volume_below_normal_it", "ita", "0.1", "0.1", "2.2e-305", false,
   "Il Volume dell'Analita è fuori dall'intervallo con cui il programma può calcolare (da "
   "circa 2.3e-305 a 1.7e308 mL). Controlla il valore inserito!"},
  {"analyte_volume_below_a_double_en", "eng", "0.1", "0.1", "1e-400", false,
   "The Volume of the Analyte is out of the range this program can calculate with (about "
   "2.3e-305 to 1.7e308 mL). Check the value entered!"},
};
// clang-format on

class TitrationMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(TitrationMessages, FailedCheckShowsItsMessageAndLeavesResultsEmpty) {
  const auto& p = GetParam();
  Tab t(p.language);
  // A first, good press leaves a drawing behind.
  t.type("Text28", "0.1");
  t.type("Text29", "0.1");
  t.click("Command8");
  ASSERT_GT(t.curvePixels(), 0);
  t.app.setText(F, "Text28", QString::fromUtf8(p.analyte));
  t.app.setText(F, "Text29", QString::fromUtf8(p.titrant));
  t.app.setText(F, "Text30", QString::fromUtf8(p.volume));
  if (p.diprotic) {
    t.click("H2");
    t.type(indexed("cappa", 1), "4.3");
    t.type(indexed("esp2", 1), "-7");
  }
  t.click("Command8");
  ASSERT_EQ(t.app.messages().texts().size(), 1u);
  EXPECT_EQ(t.app.messages().texts().front(), QString::fromUtf8(p.message));
  for (int j = 0; j < 6; ++j) EXPECT_TRUE(t.text(indexed("Text31", j)).isEmpty());
  EXPECT_TRUE(t.text(indexed("Text32", 1)).isEmpty());
  // Whichever check fails, the earlier curve goes: a refused concentration
  // or volume used to leave it. Nothing else is drawn either: with an
  // infinite final volume the frame's captions were piled in a corner.
  EXPECT_EQ(t.curvePixels(), 0);
  EXPECT_EQ(t.inkPixels(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TitrationMessages, testing::ValuesIn(kMessages),
                         [](const auto& i) { return std::string(i.param.name); });

// A pasted negative Ka gave pH 19.539 at the start; 1e-400 and 1e999
// were taken as a strong acid.
struct RefusedConstantCase {
  const char* name;
  const char* language;
  const char* mantissa;
  const char* power;
  const char* message;
};
// clang-format off
const RefusedConstantCase kRefusedConstants[] = {
  {"negative_en", "eng", "-1.8", "-5",
   "A constant of ionization can't be negative. Check the constants entered!"},
  {"negative_it", "ita", "-1.8", "-5",
   "Una costante di ionizzazione non può essere negativa. Controlla le costanti inserite!"},
  {"too_small_en", "eng", "1", "-400",
   "A constant is out of the range this program can calculate with (about 2.3e-308 to 1.7e308). "
   "Check the constants entered!"},
  {"too_large_it", "ita", "1", "999",
   "Una costante è fuori dall'intervallo con cui il programma può calcolare (da circa 2.3e-308 a "
   "1.7e308). Controlla le costanti inserite!"},
};
// clang-format on
class TitrationRefusedConstant : public testing::TestWithParam<RefusedConstantCase> {};
TEST_P(TitrationRefusedConstant, ShowsItsMessageAndNoPh) {
  const auto& p = GetParam();
  Tab t(p.language);
  t.type("Text28", "0.1");
  t.type("Text29", "0.1");
  t.app.setText(F, "Text30", QStringLiteral("100"));
  t.app.setText(F, indexed("cappa", 1), QString::fromUtf8(p.mantissa));
  t.app.setText(F, indexed("esp2", 1), QString::fromUtf8(p.power));
  t.click("Command8");
  ASSERT_EQ(t.app.messages().texts().size(), 1u);
  EXPECT_EQ(t.app.messages().texts().front(), QString::fromUtf8(p.message));
  for (int j = 0; j < 6; ++j) EXPECT_TRUE(t.text(indexed("Text31", j)).isEmpty());
}
INSTANTIATE_TEST_SUITE_P(Table, TitrationRefusedConstant, testing::ValuesIn(kRefusedConstants),
                         [](const auto& i) { return std::string(i.param.name); });

// A key in any power or pK box rewrote every row: a list's "4.756" became
// "4.76", and 1.8e-05 typed beside its pK "4.745" became 1.799e-05, in
// rows the user did not touch.
TEST(TitrationTab, AKeyInOneRowKeepsTheOtherRowsConstants) {
  Tab t;
  t.app.pick(F, "selAcido2", 1);  // acetic acid, pK 4.756
  t.type(indexed("cappa", 0), "1.8");
  t.type(indexed("esp2", 0), "-5");
  EXPECT_EQ(t.text(indexed("logr2", 0)), "4.74");
  t.type(indexed("esp2", 5), "-5");
  t.type(indexed("logr2", 5), "4");
  EXPECT_EQ(t.text(indexed("logr2", 1)), "4.756");
  EXPECT_EQ(t.text(indexed("cappa", 1)), "1.754");
  EXPECT_EQ(t.text(indexed("cappa", 0)), "1.8");
  EXPECT_EQ(t.text(indexed("esp2", 0)), "-5");
  EXPECT_EQ(t.text(indexed("logr2", 0)), "4.74");
  // The typed row itself follows its pK.
  EXPECT_EQ(t.text(indexed("cappa", 5)), "1.000");
  EXPECT_EQ(t.text(indexed("esp2", 5)), "-04");
}

TEST(TitrationTab, AcidListFillsRowsAndType) {
  Tab t;
  t.app.pick(F, "selAcido2", 2);  // pK1 -3.00, pK2 1.959
  EXPECT_TRUE(t.selected("H2"));
  EXPECT_EQ(t.text(indexed("cappa", 1)), "1.000");
  EXPECT_EQ(t.text(indexed("esp2", 1)), "+03");
  EXPECT_EQ(t.text(indexed("logr2", 1)), "-3.00");
  EXPECT_EQ(t.text(indexed("cappa", 2)), "1.099");
  EXPECT_EQ(t.text(indexed("esp2", 2)), "-02");
  EXPECT_EQ(
      t.text("Label70"),
      QString::fromUtf8(" initial       1°          2°                                  final"));
  t.app.pick(F, "selAcido2", 1);  // acetic: back to HA, row 2 emptied but its power kept
  EXPECT_TRUE(t.selected("H1"));
  EXPECT_EQ(t.text(indexed("cappa", 1)), "1.754");
  EXPECT_EQ(t.text(indexed("esp2", 1)), "-05");
  EXPECT_TRUE(t.text(indexed("cappa", 2)).isEmpty());
  EXPECT_EQ(t.text(indexed("esp2", 2)), "-02");
}

TEST(TitrationTab, HelpTextInTheStartLanguageAndItsToggle) {
  Tab t("ita");
  EXPECT_FALSE(t.shown("Text33"));
  EXPECT_TRUE(t.text("Text33").contains(QStringLiteral("Titolazione Acido-Base")));
  t.click("Image12");
  EXPECT_TRUE(t.shown("Text33"));
  t.click("Image12");
  EXPECT_FALSE(t.shown("Text33"));
  t.click("Image12");
  t.click("Text33");
  EXPECT_FALSE(t.shown("Text33"));
  EXPECT_EQ(
      t.text("Label70"),
      QString::fromUtf8("iniziale       1°                                              finale"));
}

}  // namespace

namespace {
// A volume box's text read as a claim: the number it reads as, and half a
// unit of its last written digit, a whole number's trailing zeros counted
// as written ("1428570" claims 1428570 +- 0.5).
struct Claim {
  double value = 0;
  double halfUnit = 0;
};
Claim claimOf(const QString& text) {
  const qsizetype e = text.indexOf(u'E');
  const QString mantissa = e < 0 ? text : text.left(e);
  const int exponent = e < 0 ? 0 : text.mid(e + 1).toInt();
  const qsizetype point = mantissa.indexOf(u'.');
  const int decimals = point < 0 ? 0 : int(mantissa.size() - point - 1);
  return {text.toDouble(), 0.5 * std::pow(10.0, exponent - decimals)};
}

// Titrations whose volumes run to millions of millilitres and far beyond:
// each volume box reads as its volume, k V Ca / Cb (acid analyte) or
// V Cb / ((n + 1 - k) Ca) (base analyte), to within its last written
// digit: 1428571.43 mL read "1428570", 123456790 mL "123457000", zeros
// that are no digits of the volume. Six significant digits, as before.
struct HugeVolumeCase {
  const char* analyte;
  const char* titrant;
  const char* volume;
  bool baseAnalyte;
  bool diprotic;
};
// clang-format off
const HugeVolumeCase kHugeVolumes[] = {
  {"0.1",  "7e-6",      "100",    false, false},  // 1428571.43 mL
  {"1",    "0.00081",   "100",    false, false},  // 123456.79 mL, and its final point
  {"0.1",  "8.1e-8",    "1000",   false, false},  // 1234567901 mL
  {"0.3",  "7e-7",      "100",    false, true},
  {"0.1",  "3e-12",     "250",    true,  false},
  {"0.5",  "1.7e-9",    "33.3",   true,  true},
  {"0.1",  "1e-40",     "100",    false, false},
  {"0.2",  "3e-300",    "100",    false, false},
  {"0.1",  "0.1",       "1.1e12", false, false},
  {"0.1",  "0.1",       "999999.7", false, false},  // rounds to a million
};
// clang-format on

TEST(TitrationVolumes, HugeVolumesReadAsTheNumberTheyAre) {
  for (const HugeVolumeCase& p : kHugeVolumes) {
    Tab t;
    if (p.baseAnalyte) t.click("titrBase");
    if (p.diprotic) {
      t.click("H2");
      const int first = p.baseAnalyte ? 6 : 1;
      t.type(indexed("cappa", first), "4.3");
      t.type(indexed("esp2", first), "-7");
      t.type(indexed("cappa", first + 1), "5");
      t.type(indexed("esp2", first + 1), "-11");
    }
    t.type("Text28", p.analyte);
    t.type("Text29", p.titrant);
    t.set("Text30", p.volume);
    t.click("Command8");
    const double analyte = std::atof(p.analyte), titrant = std::atof(p.titrant);
    const double v = std::atof(p.volume);
    const int n = p.diprotic ? 2 : 1;
    for (int k : {1, 2, 5}) {
      if (k > n && k != 5) continue;
      double ml = 0;
      if (!p.baseAnalyte)
        ml = (k == 5 ? n + 1 : k) * v * analyte / titrant;
      else
        ml = k == 5 ? (n + 1) * v * analyte / (n * titrant) : v * analyte / ((n + 1 - k) * titrant);
      const QString shown = t.text(indexed("Text32", k));
      const Claim c = claimOf(shown);
      EXPECT_LE(std::abs(c.value - ml), c.halfUnit * (1 + 1e-9))
          << p.titrant << " box " << k << ": \"" << shown.toStdString() << "\" for " << ml;
      // Right to six significant digits, as an ordinary volume: in the box,
      // or where the box holds fewer at the pH row's font, in its tip.
      const QString tip = t.app.get<QLineEdit>(F, indexed("Text32", k))->toolTip();
      const Claim six = claimOf(tip.isEmpty() ? shown : tip);
      EXPECT_LE(std::abs(six.value - ml), 5e-6 * ml) << tip.toStdString();
      EXPECT_LE(std::abs(six.value - ml), six.halfUnit * (1 + 1e-9)) << tip.toStdString();
    }
  }
}

// A curve whose volumes lie beyond single precision, as it is drawn, is
// not drawn: a message says so, the key values and the frame stay, and no
// line crosses the plot (one ran from its corner through the middle).
struct CurveRefusalCase {
  const char* name;
  const char* language;
  const char* titrant;
  const char* volume;  // the equivalence volume shown
  const char* message;
};
// clang-format off
const CurveRefusalCase kCurveRefusals[] = {
  {"huge_en", "eng", "1e-40", "1E+41",
   "The titration curve cannot be drawn: its final volume of Titrant is out of the range the "
   "drawing can show (about 1.2e-33 to 3.4e38 mL). The pH values and the volumes shown are "
   "calculated."},
  {"huge_it", "ita", "1e-40", "1E+41",
   "La curva di titolazione non può essere disegnata: il suo volume finale di Titolante è "
   "fuori dall'intervallo che il disegno può mostrare (da circa 1.2e-33 a 3.4e38 mL). I "
   "valori di pH e i volumi mostrati sono calcolati."},
  {"tiny_en", "eng", "1e40", "1E-39",
   "The titration curve cannot be drawn: its final volume of Titrant is out of the range the "
   "drawing can show (about 1.2e-33 to 3.4e38 mL). The pH values and the volumes shown are "
   "calculated."},
  // The final volume shown, 1.11E-33 mL, lay inside the range the message
  // named ("about 1.2e-35 to 3.4e38 mL"): it named the first curve step's.
  {"named_range_en", "eng", "1.8e34", "5.555556E-34",
   "The titration curve cannot be drawn: its final volume of Titrant is out of the range the "
   "drawing can show (about 1.2e-33 to 3.4e38 mL). The pH values and the volumes shown are "
   "calculated."},
  {"tiny_it", "ita", "1e40", "1E-39",
   "La curva di titolazione non può essere disegnata: il suo volume finale di Titolante è "
   "fuori dall'intervallo che il disegno può mostrare (da circa 1.2e-33 a 3.4e38 mL). I "
   "valori di pH e i volumi mostrati sono calcolati."},
};
// clang-format on

class CurveRefusals : public testing::TestWithParam<CurveRefusalCase> {};

TEST_P(CurveRefusals, CurveLeftOutWithItsMessageKeyValuesStay) {
  const auto& p = GetParam();
  Tab t(p.language);
  t.type("Text28", "0.1");
  t.type("Text29", p.titrant);
  t.click("Command8");
  ASSERT_EQ(t.app.messages().texts().size(), 1u);
  EXPECT_EQ(t.app.messages().texts().front(), QString::fromUtf8(p.message));
  // The final volume shown lies outside the range the message names.
  const QRegularExpression named(
      QStringLiteral("(\\d[.\\d]*e[-+]?\\d+) (?:to|a) (\\d[.\\d]*e[-+]?\\d+) mL"));
  const QRegularExpressionMatch range = named.match(t.app.messages().texts().front());
  ASSERT_TRUE(range.hasMatch());
  const double finalMl = ionvestra::app::readText(t.text(indexed("Text32", 5)));
  EXPECT_TRUE(finalMl < range.captured(1).toDouble() || finalMl > range.captured(2).toDouble())
      << finalMl;
  for (int j : {0, 1, 5}) EXPECT_FALSE(t.text(indexed("Text31", j)).isEmpty()) << j;
  EXPECT_EQ(t.text(indexed("Text32", 1)), QString::fromLatin1(p.volume));
  EXPECT_EQ(t.tab().curve().points, 0);
  EXPECT_EQ(t.curvePixels(), 0);
  EXPECT_GT(t.inkPixels(), 0);  // the frame
  // Nothing inside the plot: right of the pH ticks, between pH 1 and 14.
  auto* plot = t.app.get<ionvestra::titration::TitrationPlot>(F, QStringLiteral("Picture1"));
  const QImage& image = plot->image();
  const QColor background = image.pixelColor(image.width() - 1, 0);
  int inside = 0;
  for (int y = int(image.height() * 2.5 / 18); y < int(image.height() * 14.5 / 18); ++y)
    for (int x = int(image.width() * 0.15 / 1.1); x < image.width(); ++x)
      if (image.pixelColor(x, y) != background) ++inside;
  EXPECT_EQ(inside, 0);
}
INSTANTIATE_TEST_SUITE_P(Table, CurveRefusals, testing::ValuesIn(kCurveRefusals),
                         [](const auto& i) { return std::string(i.param.name); });
}  // namespace

namespace {

using ionvestra::app::TextBox;

// A titration typed into the tab: the acid's type, the analyte's kind,
// the two concentrations; every acid step's constant 10^-(3k).
struct Titration {
  const char* name;
  int protons;
  bool baseAnalyte;
  const char* analyte;  // mol/L
  const char* titrant;  // mol/L
  const char* analyteMl = "100";
  int pkStep = 3;  // the acid's steps pK 3, 6, 9, 12; or 1, 2, 3, 4
};

void enter(Tab& t, const Titration& p) {
  t.click(p.baseAnalyte ? "titrBase" : "titrAcido");
  t.click(QStringLiteral("H%1").arg(p.protons));
  if (p.protons > 1)
    for (int k = 1; k <= p.protons; ++k) {
      const int row = p.baseAnalyte ? k + 5 : k;
      t.set(indexed("cappa", row), "1");
      t.set(indexed("esp2", row), QString::number(-p.pkStep * k));
    }
  t.set("Text28", p.analyte);
  t.set("Text29", p.titrant);
  t.set("Text30", p.analyteMl);
  t.click("Command8");
}

// The titrant volumes in mL, [k] of the k-th equivalence point and [5]
// the final one, from the amounts of acid and base in long double.
std::array<long double, 6> referenceVolumes(const Titration& p) {
  const long double analyteMl = std::strtold(p.analyteMl, nullptr);
  const long double a = std::strtold(p.analyte, nullptr), b = std::strtold(p.titrant, nullptr);
  const int n = p.protons;
  std::array<long double, 6> ml{};
  for (int k = 1; k <= 5; ++k) {
    if (k > n && k < 5) continue;
    // Moles of titrant per mole of analyte at the point, over the titrant's strength.
    const long double per =
        p.baseAnalyte ? (k == 5 ? (n + 1.0L) / n : 1.0L / (n + 1 - k)) : (k == 5 ? n + 1 : k);
    ml[static_cast<std::size_t>(k)] = analyteMl * a * per / b;
  }
  return ml;
}

// Titrations whose volumes run from thousandths of a millilitre to 1e306
// in either notation, for the volume row and the plot.
// clang-format off
const Titration kTitrations[] = {
  {"ordinary_1", 1, false, "0.1", "0.1"},
  {"ordinary_4", 4, false, "0.1", "0.1"},
  {"thirds", 1, false, "0.1", "0.3"},
  {"thousandths_3", 3, false, "0.0001", "3"},
  {"millions", 1, false, "1", "1.2e-5"},
  // "133333333.33" under the last tick, the unit "mL" drawn over it.
  {"hundred_millions_4", 4, false, "1", "3e-6"},
  {"hundred_millions_1", 1, false, "1", "7.5e-7"},
  {"fifteen_digits_3", 3, false, "1", "3e-14"},
  {"exponent_2", 2, false, "1", "7e-31"},
  {"tiny_2", 2, false, "1e-30", "3"},
  {"huge_3", 3, false, "3e30", "7e-5"},
  {"base_analyte_huge_2", 2, true, "7", "3e-9"},
  {"base_analyte_huge_4", 4, true, "7", "3e-14"},
  {"base_analyte_tiny_4", 4, true, "3e-20", "7"},
  // Labels that ran together: "2500" and "3333.33" read "25003333.33";
  // "33333.33" and "50000"; three of millions of mL over one another.
  {"base_by_tetraprotic", 4, true, "0.1", "0.001"},
  {"base_by_triprotic", 3, true, "0.1", "0.0001"},
  {"five_molar_millions_4", 4, true, "5", "1e-4"},
  // To 1e8 mL: "mL" moved above the axis was drawn over the curve.
  {"base_to_1e8_4", 4, true, "5", "5e-6"},
  {"five_molar_acid_4", 4, false, "5", "5"},
  // Curves that end below the axis or near it, where "mL" and "titrant"
  // stood: a strong acid, and a tetraprotic one of pK 1 to 4, at 5 mol/L.
  {"strong_acid_ends_below_the_axis", 1, true, "5", "5"},
  {"tetraprotic_5M_millions", 4, true, "5", "5", "1e7", 1},
  {"tetraprotic_to_1e8", 4, true, "5", "0.5", "1e7", 1},
  {"tetraprotic_dilute", 4, true, "0.1", "0.001", "100", 1},
};
// clang-format on

// Half a unit of a text's last written digit, a whole number's trailing
// zeros counted as written ("1428570" claims 1428570 +- 0.5).
long double halfUnitOf(const QString& text) {
  const qsizetype e = text.indexOf(u'E');
  const QString mantissa = e < 0 ? text : text.left(e);
  const int exponent = e < 0 ? 0 : text.mid(e + 1).toInt();
  const qsizetype point = mantissa.indexOf(u'.');
  const int decimals = point < 0 ? 0 : int(mantissa.size() - point - 1);
  return 0.5L * std::pow(10.0L, exponent - decimals);
}

// Six significant digits of a volume in either form, as printf writes
// them: "8.33333E+06", "8333333", "0.00333333".
std::vector<QString> sixDigitTexts(long double ml) {
  std::vector<QString> texts;
  std::array<char, 64> buf{};
  std::snprintf(buf.data(), buf.size(), "%.5LE", ml);
  texts.push_back(QString::fromLatin1(buf.data()));
  const int exponent = static_cast<int>(std::floor(std::log10(ml)));
  if (exponent >= -4 && exponent < 15) {
    std::snprintf(buf.data(), buf.size(), "%.*Lf", std::max(0, 5 - exponent), ml);
    texts.push_back(QString::fromLatin1(buf.data()));
  }
  return texts;
}

// Every volume box shown of the titration just calculated, against
// volumes worked out in the test: at the pH row's font and whole in its
// box; right to half a unit of its last digit; right to six significant
// digits wherever six fit the box in either form (1428571.43 mL showed
// "1.43E+06" where "1428571" fitted); its tip the volume to fifteen
// digits where the box shows it otherwise.
void checkVolumeRow(Tab& t, int protons, const std::array<long double, 6>& ref,
                    const std::string& where) {
  for (int k = 1; k <= 5; ++k) {
    if (k > protons && k < 5) continue;
    const auto* box = t.app.get<TextBox>(F, indexed("Text32", k));
    const auto* pH = t.app.get<TextBox>(F, indexed("Text31", k));
    const QString text = box->text();
    const long double want = ref[static_cast<std::size_t>(k)];
    const std::string at = where + " " + indexed("Text32", k).toStdString() + " \"" +
                           text.toStdString() + "\" for " +
                           std::to_string(static_cast<double>(want));
    ASSERT_FALSE(text.isEmpty()) << at;
    EXPECT_EQ(box->font(), pH->font()) << at;
    EXPECT_EQ(box->textMargins(), pH->textMargins()) << at;
    EXPECT_TRUE(box->holdsWhole(text)) << at;
    // The program's volume is a double: a few units of its last bit.
    const long double slack = 4e-16L * want;
    const long double shown = std::strtold(text.toStdString().c_str(), nullptr);
    EXPECT_LE(std::fabs(shown - want), halfUnitOf(text) + slack) << at;
    bool sixFit = false;
    for (const QString& six : sixDigitTexts(want)) sixFit = sixFit || box->holdsWhole(six);
    if (sixFit) {
      const long double sixth = std::pow(10.0L, std::floor(std::log10(want)) - 5);
      EXPECT_LE(std::fabs(shown - want), 0.5L * sixth + slack) << at << ": six digits fit";
    }
    const QString tip = box->toolTip();
    if (!tip.isEmpty()) {
      const long double full = std::strtold(tip.toStdString().c_str(), nullptr);
      EXPECT_LE(std::fabs(full - want), halfUnitOf(tip) + slack) << at << " tip " << tip.toStdString();
      const long double fifteenth = std::pow(10.0L, std::floor(std::log10(want)) - 14);
      EXPECT_LE(std::fabs(full - want), 0.5L * fifteenth + slack)
          << at << " tip " << tip.toStdString();
    } else {
      // No tip: the box shows the volume to fifteen digits.
      EXPECT_LE(std::fabs(shown - want), 5e-15L * want + slack) << at << " has no tip";
    }
  }
}

// The volume row at the pH row's font, inside its boxes, in the plain
// and the exponent form: "8.33333E+06" was drawn at 6 pt beside 8.25 pt
// pHs, from the box's left border. Each shows as many of its digits as
// its box holds at that font, every one of them right.
class VolumeRow : public testing::TestWithParam<Titration> {};
TEST_P(VolumeRow, AtThePhRowsFontWholeAndRight) {
  const auto& p = GetParam();
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    enter(t, p);
    ASSERT_TRUE(t.app.messages().empty()) << t.app.messages().texts().front().toStdString();
    checkVolumeRow(t, p.protons, referenceVolumes(p), p.name + std::string(" ") + language);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, VolumeRow, testing::ValuesIn(kTitrations),
                         [](const auto& i) { return std::string(i.param.name); });

// The plot of the titration just calculated, as drawn and as grabbed:
//  - every label under a tick reads as that tick's volume, in order, and
//    stands apart from the next, a clear column of pixels between them
//    ("2500" and "3333.33" were drawn as "25003333.33"); a label may be
//    left out, its tick stays;
//  - "mL" and "titrant" lie inside the picture, apart from each other and
//    from every label, and no pixel of the curve lies within a pixel of
//    them (drawn over the curve where it ran low at its end).
void checkPlot(Tab& t, int protons, const std::array<long double, 6>& ref,
               const std::string& where) {
  auto* plot = t.app.get<ionvestra::titration::TitrationPlot>(F, QStringLiteral("Picture1"));
  const auto texts = plot->texts();
  ASSERT_GE(texts.size(), 6u) << where;
  ASSERT_LE(texts.size(), static_cast<std::size_t>(3 + protons + 2)) << where;
  const auto& ml = texts[texts.size() - 2];
  const auto& titrant = texts.back();
  ASSERT_EQ(ml.text, QStringLiteral("mL")) << where;
  ASSERT_EQ(titrant.text, QStringLiteral("titrant")) << where;
  const QImage& image = plot->image();
  const qreal ratio = image.devicePixelRatio();
  const QColor background = image.pixelColor(image.width() - 1, 0);
  const auto device = [ratio](const QRectF& r) {
    return QRectF(r.topLeft() * ratio, r.size() * ratio).toAlignedRect();
  };
  const QRectF picture(QPointF(0, 0), QSizeF(plot->size()));
  int lastTick = 0;
  for (std::size_t i = 3; i + 2 < texts.size(); ++i) {
    const auto& label = texts[i];
    const std::string at = where + " label \"" + label.text.toStdString() + "\"";
    EXPECT_TRUE(picture.contains(label.rect)) << at;
    QString written = label.text;
    written.replace(u',', u'.');
    const long double value = std::strtold(written.toStdString().c_str(), nullptr);
    int tick = 0;
    for (int k = lastTick + 1; k <= protons && tick == 0; ++k) {
      const long double want = ref[static_cast<std::size_t>(k)];
      if (std::fabs(value - want) <= halfUnitOf(written) + 4e-16L * want) tick = k;
    }
    EXPECT_NE(tick, 0) << at << " reads as no volume after tick " << lastTick;
    lastTick = std::max(lastTick, tick);
    for (const auto* caption : {&ml, &titrant})
      EXPECT_FALSE(caption->rect.intersects(label.rect))
          << where << " " << caption->text.toStdString() << " over " << label.text.toStdString();
    if (i == 3) continue;
    const auto& before = texts[i - 1];
    EXPECT_GT(label.rect.left(), before.rect.right())
        << at << " runs into \"" << before.text.toStdString() << "\"";
    // In the grab: a column with no ink between the two, over the
    // labels' letters (below where the ticks end).
    const QRect a = device(before.rect), b = device(label.rect);
    bool apart = false;
    for (int x = a.right() - 1; x <= b.left() + 1 && !apart; ++x) {
      bool clear = true;
      for (int y = a.top() + int(2 * ratio); y < a.bottom() && clear; ++y)
        clear = !image.rect().contains(x, y) || image.pixelColor(x, y) == background;
      apart = clear;
    }
    EXPECT_TRUE(apart) << at << " touches \"" << before.text.toStdString() << "\" in the grab";
  }
  EXPECT_FALSE(ml.rect.intersects(titrant.rect)) << where;
  for (const auto* caption : {&ml, &titrant}) {
    EXPECT_TRUE(picture.contains(caption->rect)) << where << " " << caption->text.toStdString();
    const QRect r = device(caption->rect.adjusted(-1, -1, 1, 1)).intersected(image.rect());
    int curve = 0, ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor px = image.pixelColor(x, y);
        curve += px.red() > 200 && px.green() < 120 && px.blue() < 120;
        ink += px != background;
      }
    EXPECT_EQ(curve, 0) << where << " the curve crosses " << caption->text.toStdString();
    EXPECT_GT(ink, 5) << where << " " << caption->text.toStdString() << " is not drawn";
  }
}

// The plot as drawn at any volume and scale (ctest runs this at scale 2
// too).
class PlotCaptions : public testing::TestWithParam<Titration> {};
TEST_P(PlotCaptions, NeverOverATickLabel) {
  const auto& p = GetParam();
  Tab t("eng");
  enter(t, p);
  ASSERT_TRUE(t.app.messages().empty()) << t.app.messages().texts().front().toStdString();
  checkPlot(t, p.protons, referenceVolumes(p), p.name);
}
INSTANTIATE_TEST_SUITE_P(Table, PlotCaptions, testing::ValuesIn(kTitrations),
                         [](const auto& i) { return std::string(i.param.name); });

// Random titrations from one seed, their first equivalence volume from a
// millionth of a millilitre to a million litres: every volume box and the
// plot as above, in both languages (ctest runs this at scale 2 and on a
// small screen too).
TEST(TitrationTab, PlotAndVolumesOfRandomTitrations) {
  std::mt19937 random(60);
  std::uniform_int_distribution<int> protonsOf(1, 4);
  std::uniform_int_distribution<int> kindOf(0, 1);
  std::uniform_real_distribution<double> uniform(0, 1);
  const auto text = [](double v) {
    std::array<char, 32> buf{};
    std::snprintf(buf.data(), buf.size(), "%.4g", v);
    return std::string(buf.data());
  };
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    for (int i = 0; i < 40; ++i) {
      const int protons = protonsOf(random);
      const bool baseAnalyte = kindOf(random) == 1;
      const std::string analyteMl = text(std::pow(10.0, uniform(random) * 3));  // 1 to 1000
      const double firstMl = std::pow(10.0, -6 + 18 * uniform(random));
      // Moles of titrant per mole of analyte at the first point.
      const double per = baseAnalyte ? 1.0 / protons : 1.0;
      // The titrant's strength from 1e-6 to 5 mol/L, the analyte's to match,
      // kept within 1e-12 to 10 mol/L.
      double titrant = std::pow(10.0, -6 + 6.7 * uniform(random));
      double analyte = firstMl * titrant / (per * std::atof(analyteMl.c_str()));
      if (analyte > 10) titrant *= 10 / analyte, analyte = 10;
      if (analyte < 1e-12) titrant *= 1e-12 / analyte, analyte = 1e-12;
      const std::string a = text(analyte), b = text(titrant);
      const Titration p{"random", protons, baseAnalyte, a.c_str(), b.c_str(), analyteMl.c_str()};
      enter(t, p);
      const std::string where = std::string(language) + " #" + std::to_string(i) + " H" +
                                std::to_string(protons) + (baseAnalyte ? " base " : " acid ") +
                                a + " by " + b + " in " + analyteMl + " mL";
      ASSERT_TRUE(t.app.messages().empty())
          << where << ": " << t.app.messages().texts().front().toStdString();
      const auto ref = referenceVolumes(p);
      checkVolumeRow(t, protons, ref, where);
      checkPlot(t, protons, ref, where);
    }
  }
}

// [H+] past the largest double at the start (a tetraprotic acid of 1e308
// mol/L, every constant 1.7e308): the pH fits its box and is shown, with
// every other and the curve, and no message (refused as a whole before).
// Reference: the balance in 30-digit arithmetic, pH -308.265.
TEST(TitrationTab, PhPastTheLargestDoubleIsShown) {
  Tab t("eng");
  t.click("H4");
  for (int k = 1; k <= 4; ++k) {
    t.type(indexed("cappa", k), "1.7");
    t.type(indexed("esp2", k), "308");
  }
  t.set("Text28", "1e308");
  t.set("Text29", "1e308");
  t.click("Command8");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text(indexed("Text31", 0)), "-308.265");
  auto* box = t.app.get<TextBox>(F, indexed("Text31", 0));
  EXPECT_TRUE(box->holdsWhole(box->text()));
  for (int j = 1; j <= 5; ++j) EXPECT_FALSE(t.text(indexed("Text31", j)).isEmpty()) << j;
  EXPECT_GT(t.curvePixels(), 100);
}

// Significant digits a volume box shows: 15 where its text reads as the
// volume itself (1000 shows all its digits as "1000").
int digitsShown(const QString& text, long double want) {
  QString mantissa = text.left(text.indexOf(u'E') < 0 ? text.size() : text.indexOf(u'E'));
  mantissa.remove(u'.').remove(u'-');
  while (mantissa.startsWith(u'0')) mantissa.remove(0, 1);
  const long double shown = std::strtold(text.toStdString().c_str(), nullptr);
  if (std::fabs(shown - want) <= 4e-16L * want) return 15;
  return static_cast<int>(mantissa.size());
}

// Where the volume row shows six significant digits when three or four
// equivalence points share it, as the README names the limits: volumes of
// thirds (1/3, 2/3, 4/3, 5/3 of a power of ten), which no shorter text
// writes whole, from 1e-7 mL to 1e12 mL, with the windows at full size.
// Below the lower limit the plain form needs more zeros than the box
// holds, from the upper one more whole digits; the exponent form, longer,
// holds fewer.
struct VolumeLimits {
  int protons;
  long double lowest, highest;  // six digits within [lowest, highest)
};
constexpr VolumeLimits kVolumeLimits[] = {{3, 0.001L, 1e9L}, {4, 0.1L, 1e8L}};

TEST(TitrationTab, SixDigitVolumesWithinTheReadmesLimits) {
  for (const VolumeLimits& limits : kVolumeLimits) {
    Tab t("eng");
    for (int e = -6; e <= 12; ++e) {
      const std::string analyteMl = "1e" + std::to_string(e);
      enter(t, {"limits", limits.protons, false, "1", "3", analyteMl.c_str()});
      ASSERT_TRUE(t.app.messages().empty()) << analyteMl;
      for (int k = 1; k <= 5; ++k) {
        if (k > limits.protons && k < 5) continue;
        const int thirds = k == 5 ? limits.protons + 1 : k;
        if (thirds % 3 == 0) continue;  // a whole power of ten
        const long double want = thirds * std::pow(10.0L, e) / 3;
        const QString text = t.text(indexed("Text32", k));
        const bool inside = want >= limits.lowest && want < limits.highest;
        const int digits = digitsShown(text, want);
        EXPECT_EQ(digits >= 6, inside) << limits.protons << " points, " << static_cast<double>(want)
                                       << " mL shows \"" << text.toStdString() << "\"";
      }
    }
  }
}

}  // namespace
