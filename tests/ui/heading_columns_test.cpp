// Every heading row as a user reads it: each heading stands over its own
// column. The headings are measured in their ink, as the label paints
// itself, so a caption whose runs of blanks are wider or narrower in this
// font than in the design's is caught wherever it drifts.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <string>
#include <vector>

#include "app_driver.h"

namespace {

using ionvestra::test::AppDriver;

struct Span {
  qreal left = 0, right = 0;
  [[nodiscard]] qreal centre() const { return (left + right) / 2; }
};

// The headings of a caption as painted: runs of inked pixel columns, a run
// ending where more than two blanks' width of clear columns follow. In
// the window's pixels.
std::vector<Span> inkedHeadings(QWidget* caption) {
  const QImage image = caption->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  const int gap = int(2 * QFontMetricsF(caption->font()).horizontalAdvance(u' ') * ratio) + 1;
  const qreal origin = caption->mapTo(caption->window(), QPoint(0, 0)).x();
  std::vector<Span> spans;
  int clear = gap + 1;
  for (int x = 0; x < image.width(); ++x) {
    bool inked = false;
    for (int y = 0; y < image.height() && !inked; ++y)
      inked = image.pixelColor(x, y).lightness() < 140;
    if (!inked) {
      ++clear;
      continue;
    }
    if (clear > gap) spans.push_back({origin + x / ratio, 0});
    spans.back().right = origin + (x + 1) / ratio;
    clear = 0;
  }
  return spans;
}

Span spanOf(const QWidget* w) {
  const qreal left = w->mapTo(w->window(), QPoint(0, 0)).x();
  return {left, left + w->width()};
}

// Each heading's centre lies within its column; `columns` are the controls
// under the headings, left to right, one per heading.
void expectOverColumns(AppDriver& app, const QString& form, const QString& label,
                       const std::vector<QString>& columns, const std::string& where) {
  QWidget* caption = app.control(form, label);
  ASSERT_NE(caption, nullptr) << where;
  const std::vector<Span> headings = inkedHeadings(caption);
  ASSERT_EQ(headings.size(), columns.size()) << where << " " << label.toStdString();
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const QWidget* column = app.control(form, columns[k]);
    ASSERT_NE(column, nullptr) << where;
    ASSERT_TRUE(column->isVisibleTo(column->window())) << where << " " << columns[k].toStdString();
    const Span box = spanOf(column);
    const qreal centre = headings[k].centre();
    EXPECT_TRUE(centre >= box.left && centre <= box.right)
        << where << " " << label.toStdString() << " heading " << k << " centred at " << centre
        << ", its column " << columns[k].toStdString() << " spans " << box.left << ".."
        << box.right;
  }
}

QString indexed(const char* array, int i) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i);
}

// The columns of the Titration results for an acid giving up `protons`:
// the initial point, the equivalence points shown, the final point.
std::vector<QString> titrationColumns(int protons) {
  std::vector<QString> columns;
  for (int j = 0; j <= protons; ++j) columns.push_back(indexed("Text31", j));
  columns.push_back(indexed("Text31", 5));
  return columns;
}

class HeadingColumns : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    app.writeFile("Ionvestra.ini", std::string(GetParam()) + "\r\n");
    app.start();
  }
  AppDriver app;
};

// "final" used to stand over the 4th equivalence point of a tetraprotic
// acid, leaving the real final column without a heading, and to float
// over empty space with fewer protons.
TEST_P(HeadingColumns, TitrationResultsForEveryAcidType) {
  const QString F = QStringLiteral("Form1");
  app.selectTab(F, 3);
  expectOverColumns(app, F, QStringLiteral("Label70"), titrationColumns(1), "as started");
  static const char* const types[] = {"H1", "H2", "H3", "H4"};
  for (const char* analyte : {"titrAcido", "titrBase", "titrAcido"}) {
    app.click(F, QString::fromLatin1(analyte));
    for (int protons : {4, 1, 3, 2}) {
      app.click(F, QString::fromLatin1(types[protons - 1]));
      const std::string where =
          std::string(GetParam()) + " " + analyte + " H" + std::to_string(protons);
      expectOverColumns(app, F, QStringLiteral("Label70"), titrationColumns(protons), where);
    }
  }
}

TEST_P(HeadingColumns, BalanceSpeciesColumns) {
  const QString F = QStringLiteral("Form1");
  app.selectTab(F, 4);
  const std::vector<QString> reactants = {QStringLiteral("R1"), QStringLiteral("Rpm(0)"),
                                          QStringLiteral("RW(0)"), QStringLiteral("Rmoli(0)")};
  const std::vector<QString> products = {QStringLiteral("P1"), QStringLiteral("Ppm(0)"),
                                         QStringLiteral("PW(0)"), QStringLiteral("Pmoli(0)")};
  for (const char* label : {"Label41", "Label50"})
    expectOverColumns(app, F, QString::fromLatin1(label), reactants, GetParam());
  for (const char* label : {"Label51", "Label60"})
    expectOverColumns(app, F, QString::fromLatin1(label), products, GetParam());
}

// The ampholytes' caption heads their three columns as one: it is centred
// over the middle one.
TEST_P(HeadingColumns, HydrolysisAmpholytes) {
  const QString F = QStringLiteral("Form1");
  app.selectTab(F, 1);
  QWidget* caption = app.control(F, QStringLiteral("Label62"));
  ASSERT_NE(caption, nullptr);
  const std::vector<Span> ink = inkedHeadings(caption);
  ASSERT_FALSE(ink.empty());
  const qreal centre = (ink.front().left + ink.back().right) / 2;
  const Span middle = {spanOf(app.control(F, QStringLiteral("H2Ameno"))).left,
                       spanOf(app.control(F, QStringLiteral("Image6"))).right};
  EXPECT_GE(centre, middle.left) << GetParam();
  EXPECT_LE(centre, middle.right) << GetParam();
}

TEST_P(HeadingColumns, SolubilityIonicStrength) {
  app.selectTab(QStringLiteral("Form1"), 7);
  expectOverColumns(app, QStringLiteral("Form4"), QStringLiteral("Label23"),
                    {QStringLiteral("Text4")}, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Language, HeadingColumns, testing::Values("eng", "ita"),
                         [](const auto& i) { return std::string(i.param); });

}  // namespace
