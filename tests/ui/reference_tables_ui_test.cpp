#include "app_driver.h"

#include <QComboBox>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

using ionvestra::test::AppDriver;

struct LanguageCase {
  const char* name;
  const char* settings;
  const char* electronegativityCaption;
};
constexpr LanguageCase kLanguages[] = {{"english", "eng\r\n", "Electronegativity"},
                                       {"italian", "ita\r\n", "Elettronegatività"}};

class StartedProgram : public testing::TestWithParam<LanguageCase> {};

// Clicking a cell of the running program's Periodic Table shows that
// element's fields, whichever the language; only the captions change.
TEST_P(StartedProgram, CellClickShowsTheElement) {
  AppDriver app;
  app.writeFile("Ionvestra.ini", GetParam().settings);
  app.start();
  app.selectTab("Form1", 8);
  app.click("Form4", "Elemento(25)");
  EXPECT_EQ(app.text("Form4", "ElemInfo(2)"), "Fe");
  EXPECT_EQ(app.text("Form4", "ElemInfo(3)"), "Iron");
  EXPECT_EQ(app.text("Form4", "ElemInfo(12)"), "ancient");
  EXPECT_EQ(app.text("Form4", "Label13"), QString::fromUtf8(GetParam().electronegativityCaption));
  EXPECT_TRUE(app.messages().empty());
}

// Every list that exists when its window is set up holds its header and
// every row, in both languages; a data file alone makes its table.
TEST_P(StartedProgram, ListsHoldHeaderAndRows) {
  AppDriver app;
  app.writeFile("Ionvestra.ini", GetParam().settings);
  app.writeFile("pkb.txt", "Ammonia NH3 pk1=4,745\r\nPyridine pk1=8.767\r\n");
  app.start();
  app.mouseMoveOverTabs("Form1");  // sets Form3 up
  struct Expect {
    const char* form;
    const char* list;
    int count;
  };
  const Expect lists[] = {
      {"Form1", "Acidi", 53},     {"Form1", "selAcido", 53},  {"Form1", "selAcido2", 53},
      {"Form1", "selAcido3", 53}, {"Form1", "Basi", 3},       {"Form1", "selBase", 3},
      {"Form1", "selBase2", 3},   {"Form1", "selBase3", 3},   {"Form3", "selAcido", 53},
      {"Form3", "selAcido2", 53}, {"Form3", "selAcido3", 53}, {"Form3", "selBase", 3},
      {"Form3", "selBase2", 3},   {"Form3", "selBase3", 3},   {"Form4", "selSale", 144},
  };
  int checked = 0;
  for (const auto& e : lists) {
    auto* list = app.window(e.form)->findChild<QComboBox*>(e.list);
    if (list == nullptr) continue;  // that calculator's tab is not built yet
    EXPECT_EQ(list->count(), e.count) << e.form << " " << e.list;
    ++checked;
  }
  EXPECT_GT(checked, 0);
  EXPECT_EQ(app.program().tables().bases.rows[1][1], "4.745");
  EXPECT_EQ(app.program().tables().acids.count(), 52);
  EXPECT_EQ(app.program().tables().salts.count(), 143);
}

INSTANTIATE_TEST_SUITE_P(Table, StartedProgram, testing::ValuesIn(kLanguages),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
