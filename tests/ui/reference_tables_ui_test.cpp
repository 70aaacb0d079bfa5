#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QString>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "app_driver.h"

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

// Every list of the program, each calculator's tab reached as a user
// reaches it, so that its lists are built.
std::vector<QComboBox*> everyList(AppDriver& app) {
  for (int tab : {0, 1, 3, 2}) app.selectTab("Form1", tab);
  for (int tab : {4, 6, 7}) app.selectTab("Form3", tab);
  std::vector<QComboBox*> lists;
  for (const char* form : {"Form1", "Form3", "Form4"})
    for (QComboBox* list : app.window(form)->findChildren<QComboBox*>()) lists.push_back(list);
  return lists;
}

std::string nameOf(const QComboBox* list) {
  return list->window()->objectName().toStdString() + " " + list->objectName().toStdString();
}

// Text typed into a list's edit field picks nothing and runs nothing, even
// the exact text of an item: Enter, or the focus leaving the field, picked
// the item it matched ("Acetic CH3COOH " filled acetic acid's constants),
// and a typed beginning was completed to an item's text.
TEST(EditableList, TypedTextPicksNothing) {
  AppDriver app;
  app.start();
  int editable = 0;
  for (QComboBox* list : everyList(app)) {
    QLineEdit* field = list->lineEdit();
    if (field == nullptr || list->count() < 2) continue;
    ++editable;
    const int index = list->currentIndex();
    QSignalSpy picks(list, &QComboBox::activated);
    for (const QString& typed : {list->itemText(1), list->itemText(1).left(3)}) {
      field->selectAll();
      QTest::keyClicks(list, typed);
      EXPECT_EQ(field->text(), typed) << nameOf(list);  // nothing completed
      QTest::keyClick(list, Qt::Key_Return);
      emit field->editingFinished();  // as when the focus leaves the field
      EXPECT_EQ(picks.count(), 0) << nameOf(list);
      EXPECT_EQ(list->currentIndex(), index) << nameOf(list);
      EXPECT_EQ(field->text(), typed) << nameOf(list);
    }
  }
  // Both lists of pH Acid-Base, four of Titration, six of pH Mixture and
  // Buffers, and the Concentration tab's solute picker.
  EXPECT_EQ(editable, 13);
  EXPECT_EQ(app.text("Form1", "Text5"), "");
  EXPECT_TRUE(app.messages().empty());
}

// Blank lines in the data files: at the start, between entries (two in a
// row, one of blanks), at the end, with Windows and Unix line ends. Each
// keeps its blank item, so every entry after it stays at the item of its
// line and picks its own type and constants; the blank item itself cannot
// be picked, by a click in the drop-down or by the arrow keys.
constexpr const char* kAcidsWithBlankLines =
    "\r\n"
    "Acetic CH3COOH pk1=4.756 pk2=0.000 pk3=0.000 pk4=0.000\r\n"
    "\r\n"
    "  \r\n"
    "Carbonic H2CO3 pk1=6.367 pk2=10.25 pk3=0.000 pk4=0.000\r\n"
    "Citric pk1=3.128 pk2=4.761 pk3=6.396 pk4=0.000\r\n"
    "\t\r\n"
    "Pyrophosphoric H4P2O7 pk1=0.921 pk2=2.310 pk3=6.602 pk4=9.319\r\n"
    "\r\n";
constexpr const char* kBasesWithBlankLines = "\nAmmonia NH3 pk1=4.745\n\nPyridine pk1=8.767\n\n";
constexpr const char* kSaltsWithBlankLines =
    "\nAgCl 1 pksp=9.7447 pk1=-9.000 pk2=0.000 pk3=0.000 pk4=0.000\n \nCuBr 1 pksp=7.2007\n";

void startWithBlankLines(AppDriver& app) {
  app.writeFile("pka.txt", kAcidsWithBlankLines);
  app.writeFile("pkb.txt", kBasesWithBlankLines);
  app.writeFile("pksp.txt", kSaltsWithBlankLines);
  app.start();
}

struct ListedEntry {
  int item;
  const char* type;  // the type option it selects
  const char* pK1;   // what the K1 row's pK box then shows
};

TEST(BlankDataLine, KeepsItsPlaceAndPicksNothing) {
  AppDriver app;
  startWithBlankLines(app);
  const struct {
    const char* list;
    int count;
    std::vector<int> blank;
    std::vector<ListedEntry> entries;
  } kLists[] = {
      {"Acidi",
       10,
       {1, 3, 4, 7, 9},
       {{2, "monop", "4.756"}, {5, "dip", "6.367"}, {6, "trip", "3.128"}, {8, "tetrap", "0.921"}}},
      {"Basi", 6, {1, 3, 5}, {{2, "monop", "4.745"}, {4, "monop", "8.767"}}},
  };
  for (const auto& l : kLists) {
    auto* list = app.get<QComboBox>("Form1", l.list);
    ASSERT_EQ(list->count(), l.count) << l.list;
    for (int item = 0; item < list->count(); ++item) {
      const bool blank = std::find(l.blank.begin(), l.blank.end(), item) != l.blank.end();
      EXPECT_EQ(list->itemText(item).isEmpty(), blank) << l.list << " " << item;
      EXPECT_EQ(bool(list->model()->flags(list->model()->index(item, 0)) & Qt::ItemIsEnabled),
                !blank)
          << l.list << " " << item;
    }
    // Item by item from the header, as the Down key goes: each entry picks
    // its own type and K1; the blank items are passed over.
    app.pick("Form1", l.list, 0);
    for (const ListedEntry& e : l.entries) {
      QTest::keyClick(list, Qt::Key_Down);
      EXPECT_EQ(list->currentIndex(), e.item) << l.list;
      EXPECT_TRUE(app.get<QAbstractButton>("Form1", e.type)->isChecked())
          << l.list << " " << e.item;
      EXPECT_EQ(app.text("Form1", "Text5"), e.pK1) << l.list << " " << e.item;
    }
    // A click on a blank item in the drop-down picks nothing.
    QSignalSpy picks(list, &QComboBox::activated);
    for (const int item : l.blank) {
      list->showPopup();
      QAbstractItemView* view = list->view();
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                        view->visualRect(view->model()->index(item, 0)).center());
      list->hidePopup();
    }
    EXPECT_EQ(picks.count(), 0) << l.list;
    EXPECT_EQ(app.text("Form1", "Text5"), l.entries.back().pK1) << l.list;
  }
  app.selectTab("Form1", 7);
  auto* salts = app.window("Form4")->findChild<QComboBox*>("selSale");
  ASSERT_NE(salts, nullptr);
  ASSERT_EQ(salts->count(), 5);
  for (int item = 0; item < salts->count(); ++item)
    EXPECT_EQ(bool(salts->model()->flags(salts->model()->index(item, 0)) & Qt::ItemIsEnabled),
              item != 1 && item != 3)
        << item;
  EXPECT_EQ(salts->itemText(4), "CuBr ");
  EXPECT_TRUE(app.messages().empty());
}

// A base file saved with CR line ends alone, as old Mac editors write it,
// gives every base (it gave the first alone); a line cut at the longest a
// line is read, its "pk1" past the cut, is a blank item that cannot be
// picked, not a nameless base.
TEST(BlankDataLine, CrLineEndsAndACutRecord) {
  AppDriver app;
  app.writeFile("pkb.txt",
                "Ammonia NH3 pk1=4.745 pk2=0.000 pk3=0.000 pk4=0.000\r"
                "Long " +
                    std::string(1100, 'x') +
                    " pk1=5.000\r"
                    "Pyridine pk1=8.767 pk2=0.000 pk3=0.000 pk4=0.000\r");
  app.start();
  auto* list = app.get<QComboBox>("Form1", "Basi");
  ASSERT_EQ(list->count(), 4);
  for (int item = 0; item < list->count(); ++item)
    EXPECT_EQ(bool(list->model()->flags(list->model()->index(item, 0)) & Qt::ItemIsEnabled),
              item != 2)
        << item;
  EXPECT_EQ(list->itemText(2), "");
  EXPECT_EQ(list->itemText(3), "Pyridine ");
  app.pick("Form1", "Basi", 1);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->currentIndex(), 3);
  EXPECT_EQ(app.text("Form1", "Text5"), "8.767");
  EXPECT_TRUE(app.messages().empty());
}

bool pickable(const QComboBox* list, int item) {
  return bool(list->model()->flags(list->model()->index(item, 0)) & Qt::ItemIsEnabled);
}

void wheel(QComboBox* list, int steps) {
  const QPointF at = list->rect().center();
  QWheelEvent e(at, list->mapToGlobal(at), {}, {0, -120 * steps}, Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(list, &e);
}

// Every list the data files fill, its blank and cut rows greyed: no way
// the user moves through a list lands on one. The arrow keys, the wheel and
// a typed first letter on the list, the arrow keys and Enter in its
// drop-down, a click there; each way that moves lands on a row that can be
// picked, and only such a row is reported picked.
TEST(BlankDataLine, NoKeyWheelOrTypingLandsOnIt) {
  AppDriver app;
  startWithBlankLines(app);
  // Letters typed within this interval make one search ("AC"), not two:
  // each letter here is a search of its own.
  QStyleHints* hints = QGuiApplication::styleHints();
  const int interval = hints->keyboardInputInterval();
  hints->setKeyboardInputInterval(0);
  int greyedLists = 0;
  int typedLists = 0;
  for (QComboBox* list : everyList(app)) {
    std::vector<int> greyed;
    for (int item = 0; item < list->count(); ++item)
      if (!pickable(list, item)) greyed.push_back(item);
    if (greyed.empty()) continue;
    ++greyedLists;
    QSignalSpy picks(list, &QComboBox::activated);
    const auto expectPickable = [&](const char* how, int from) {
      EXPECT_TRUE(list->currentIndex() < 0 || pickable(list, list->currentIndex()))
          << nameOf(list) << " " << how << " from " << from << " to " << list->currentIndex();
    };
    for (int from = 0; from < list->count(); ++from) {
      if (!pickable(list, from)) continue;
      for (const auto key : {Qt::Key_Up, Qt::Key_Down}) {
        app.pick(list->window()->objectName(), list->objectName(), from);
        QTest::keyClick(list, key);
        expectPickable(key == Qt::Key_Up ? "Up" : "Down", from);
      }
      for (const int steps : {1, -1}) {
        app.pick(list->window()->objectName(), list->objectName(), from);
        wheel(list, steps);
        expectPickable("wheel", from);
      }
      // In the drop-down: the keys move its cursor, Enter picks.
      for (const auto key : {Qt::Key_Up, Qt::Key_Down}) {
        app.pick(list->window()->objectName(), list->objectName(), from);
        list->showPopup();
        QTest::keyClick(list->view(), key);
        picks.clear();
        QTest::keyClick(list->view(), Qt::Key_Return);
        list->hidePopup();
        expectPickable("drop-down", from);
        for (const auto& pick : picks)
          EXPECT_TRUE(pickable(list, pick.at(0).toInt())) << nameOf(list);
      }
    }
    // A typed letter goes to the next row that begins with it (a list
    // with an edit field takes it as text, which picks nothing).
    if (list->lineEdit() == nullptr) {
      ++typedLists;
      for (int from = 0; from < list->count(); ++from) {
        if (!pickable(list, from)) continue;
        for (int item = 0; item < list->count(); ++item) {
          const QString first = list->itemText(item).left(1);
          if (first.isEmpty() || first == QStringLiteral(" ")) continue;
          app.pick(list->window()->objectName(), list->objectName(), from);
          QTest::qWait(2);
          QTest::keyClicks(list, first);
          expectPickable("typing", from);
          EXPECT_EQ(list->itemText(list->currentIndex()).left(1), first) << nameOf(list);
        }
      }
    }
    // A click on a greyed row picks nothing.
    picks.clear();
    for (const int item : greyed) {
      list->showPopup();
      QAbstractItemView* view = list->view();
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                        view->visualRect(view->model()->index(item, 0)).center());
      list->hidePopup();
    }
    EXPECT_EQ(picks.count(), 0) << nameOf(list);
  }
  hints->setKeyboardInputInterval(interval);
  // Every acid and base list, the salts' list.
  EXPECT_GE(greyedLists, 15);
  EXPECT_GE(typedLists, 1);
  EXPECT_TRUE(app.messages().empty());
}

}  // namespace
