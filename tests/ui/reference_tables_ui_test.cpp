#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app_driver.h"
#include "tables/builtin_tables.h"
#include "ui/controls.h"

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

// --- the data files as the test reads them ---------------------------------

// The lines of a data file: CR, LF and CR LF each end one; a last line
// without an end still counts.
std::vector<std::string> fileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char ch = bytes[i];
    if (ch != '\r' && ch != '\n') {
      line += ch;
      open = true;
      continue;
    }
    lines.push_back(line);
    line.clear();
    open = false;
    if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
  }
  if (open) lines.push_back(line);
  return lines;
}

bool blank(std::string_view line) {
  return line.find_first_not_of(" \t\v\f") == std::string_view::npos;
}

// Whether `key` and `width` characters of its value after "=" stand in
// `line`.
bool holds(std::string_view line, std::string_view key, std::size_t width) {
  const auto at = line.find(key);
  return at != std::string_view::npos && at + key.size() + 1 + width <= line.size();
}

QString screenText(const std::string& bytes) {
  const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
  const QString utf8 = QString::fromUtf8(raw);
  return utf8.toUtf8() == raw ? utf8 : QString::fromLatin1(raw);
}

enum class Kind { Pk, Salt };

struct Row {
  QString text;
  bool pickable = false;
  std::string pk1;  // the pK1 text of the line, when it has one
};

// One list: its header, then a row per line of the file (at most 32,767);
// a blank line, or one longer than 1,024 bytes whose record does not stand
// whole before that, is a row with no text that cannot be picked.
std::vector<Row> listRows(const char* header, Kind kind, const std::string& bytes) {
  std::vector<Row> rows{{QString::fromLatin1(header), true, {}}};
  const auto lines = fileLines(bytes);
  for (std::size_t r = 0; r < lines.size() && r < 32767; ++r) {
    std::string line = lines[r];
    if (line.size() > 1024) {
      line.resize(1024);
      bool whole = holds(line, "pk1", 5) && holds(line, "pk2", 5) && holds(line, "pk3", 5) &&
                   holds(line, "pk4", 5);
      if (kind == Kind::Salt) whole = whole && holds(line, "pksp", 6);
      if (!whole) line.clear();
    }
    if (blank(line)) {
      rows.push_back({});
      continue;
    }
    Row row{{}, true, {}};
    const auto pk1 = line.find("pk1");
    if (pk1 != std::string::npos && pk1 + 4 < line.size()) row.pk1 = line.substr(pk1 + 4, 5);
    if (kind == Kind::Pk) {
      row.text = screenText(line.substr(0, std::min(pk1, line.size())));
    } else if (const auto pksp = line.find("pksp"); pksp != std::string::npos && pksp >= 2) {
      row.text = screenText(line.substr(0, pksp - 2));
    }
    rows.push_back(row);
  }
  return rows;
}

std::string joined(std::span<const std::string_view> lines) {
  std::string bytes;
  for (const auto line : lines) (bytes += line) += '\n';
  return bytes;
}

// --- the cases --------------------------------------------------------------

const std::string kAcetic = "Acetic CH3COOH pk1=4.756 pk2=0.000 pk3=0.000 pk4=0.000";
const std::string kCitric = "Citric pk1=3.128 pk2=4.761 pk3=6.396 pk4=0.000";
const std::string kAmmonia = "Ammonia NH3 pk1=4.745 pk2=0.000 pk3=0.000 pk4=0.000";
const std::string kPyridine = "Pyridine pk1=8,767";  // a decimal comma
const std::string kAgCl = "AgCl 1 pksp=9.7447 pk1=-9.000 pk2=0.000 pk3=0.000 pk4=0.000";
const std::string kCuBr = "CuBr 1 pksp=7.2007";

std::string ended(const std::vector<std::string>& lines, const char* end, bool lastEnded = true) {
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i)
    bytes += lines[i] + (i + 1 < lines.size() || lastEnded ? end : "");
  return bytes;
}

struct FileCase {
  const char* name;
  // The files' bytes; none stands for no file, which the built-in lines
  // stand in for.
  std::optional<std::string> acids, bases, salts;
};

std::vector<FileCase> fileCases() {
  std::vector<FileCase> cases;
  cases.push_back({"built_in", {}, {}, {}});
  for (const auto& [name, end] : {std::pair{"lf", "\n"}, {"crlf", "\r\n"}, {"cr", "\r"}}) {
    cases.push_back({name, ended({kAcetic, "", kCitric}, end), ended({kAmmonia, kPyridine}, end),
                     ended({kAgCl, " ", kCuBr}, end)});
  }
  cases.push_back({"no_final_end", ended({kAcetic, kCitric}, "\r\n", false),
                   ended({kAmmonia, kPyridine}, "\n", false), ended({kAgCl, kCuBr}, "\r", false)});
  cases.push_back({"empty", std::string(), std::string(), std::string()});
  cases.push_back(
      {"only_blank_lines", std::string("\n \r\n\t\r\n"), std::string("\r\r"), std::string("  ")});
  // Blank lines at either end, white space of several kinds, line ends of
  // every kind in one file.
  cases.push_back({"mixed", "\r\n  \n" + kAcetic + "\r" + "\t\v\r\n" + kCitric + "\n\n",
                   "\n" + kAmmonia + "\r\n\f\r" + kPyridine, "\r\n" + kAgCl + "\n \n" + kCuBr});
  // Longer than 1,024 bytes: cut before its record ends (blank), or after.
  const std::string tail(1100, 'x');
  cases.push_back({"long_lines", ended({"Long " + tail + " pk1=5.000", kAcetic + " " + tail}, "\n"),
                   ended({kAmmonia + tail, "Long " + tail + " pk1=5.000 pk2=0.000"}, "\r\n"),
                   ended({kAgCl + " " + tail, "Long 1 pksp=" + tail}, "\n")});
  // Accented names written in a Windows code page, or in UTF-8.
  cases.push_back({"latin1", ended({"Acido ac\xe9tico pk1=4.756", kCitric}, "\r\n"),
                   ended({"Anilina \xe0 pk1=9.400"}, "\r\n"),
                   ended({"\xc0gI 1 pksp=16.08"}, "\n")});
  cases.push_back({"utf8",
                   ended({"\xc3\x81"
                          "cido ac\xc3\xa9tico pk1=4.756",
                          kCitric},
                         "\r\n"),
                   ended({"Anilina \xc3\xa0 pk1=9.400"}, "\n"),
                   ended({"\xc3\x80gI 1 pksp=16.08"}, "\r")});
  return cases;
}

QStringList textsOf(const QComboBox* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts.push_back(list->itemText(i));
  return texts;
}

// The rows a list of the data files should hold, by its name; none for a
// list of another kind.
std::optional<std::vector<Row>> expectedRows(const QComboBox* list, const FileCase& c) {
  const QString name = list->objectName();
  if (name.startsWith(QLatin1String("Acid")) || name.startsWith(QLatin1String("selAcido")))
    return listRows("Select Acid", Kind::Pk,
                    c.acids ? *c.acids : joined(ionvestra::app::builtinAcidLines()));
  if (name.startsWith(QLatin1String("Basi")) || name.startsWith(QLatin1String("selBase")))
    return listRows("Select Base", Kind::Pk,
                    c.bases ? *c.bases : joined(ionvestra::app::builtinBaseLines()));
  if (name == QLatin1String("selSale"))
    return listRows("Select Electrolyte", Kind::Salt,
                    c.salts ? *c.salts : joined(ionvestra::app::builtinSaltLines()));
  return std::nullopt;
}

struct ListCase {
  FileCase files;
  const char* language;
};

std::vector<ListCase> listCases() {
  std::vector<ListCase> cases;
  for (const auto& files : fileCases())
    for (const char* language : {"eng", "ita"}) cases.push_back({files, language});
  return cases;
}

class DataFileLists : public testing::TestWithParam<ListCase> {};

// Every list of the acids, the bases and the salts holds, row by row, the
// header and one row per line of its file, with the text and the
// pickability the file gives it; picking an acid on pH Acid-Base writes
// its pK1.
TEST_P(DataFileLists, FollowTheirFileRowByRow) {
  const auto& c = GetParam();
  AppDriver app;
  app.writeFile("Ionvestra.ini", std::string(c.language) + "\r\n");
  if (c.files.acids) app.writeFile("pka.txt", *c.files.acids);
  if (c.files.bases) app.writeFile("pkb.txt", *c.files.bases);
  if (c.files.salts) app.writeFile("pksp.txt", *c.files.salts);
  app.start();
  int checked = 0;
  for (QComboBox* list : everyList(app)) {
    const auto rows = expectedRows(list, c.files);
    if (!rows) continue;
    ++checked;
    ASSERT_EQ(list->count(), static_cast<int>(rows->size())) << nameOf(list);
    for (int i = 0; i < list->count(); ++i) {
      const Row& row = (*rows)[static_cast<std::size_t>(i)];
      EXPECT_EQ(list->itemText(i), row.text) << nameOf(list) << " row " << i;
      EXPECT_EQ(pickable(list, i), row.pickable) << nameOf(list) << " row " << i;
    }
    if (list->objectName() != QLatin1String("Acidi")) continue;
    for (int i = 1; i < list->count(); ++i) {
      const Row& row = (*rows)[static_cast<std::size_t>(i)];
      if (!row.pickable || row.pk1.empty()) continue;
      app.pick("Form1", "Acidi", i);
      EXPECT_EQ(list->currentText(), row.text) << i;
      EXPECT_EQ(app.text("Form1", "Text5"), QString::fromLatin1(row.pk1).replace(',', '.')) << i;
    }
  }
  // Four acid and four base lists on the first window, three of each on
  // the second, the salts'.
  EXPECT_EQ(checked, 15);
  EXPECT_TRUE(app.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DataFileLists, testing::ValuesIn(listCases()), [](const auto& i) {
  return std::string(i.param.files.name) + "_" + i.param.language;
});

// A file of more lines than a list may hold: the first 32,767 make its
// rows, every other one blank; the keys, the wheel and typing pass over
// the greyed rows of so long a list too, to its last row.
TEST(DataFileLists, HoldNoMoreThanTheirBound) {
  std::string acids;
  for (int r = 0; r < 32770; ++r)
    acids += r % 2 == 0 ? "  \r\n" : "A" + std::to_string(r) + " pk1=4.756\r\n";
  AppDriver app;
  app.writeFile("pka.txt", acids);
  app.start();
  const auto rows = listRows("Select Acid", Kind::Pk, acids);
  ASSERT_EQ(rows.size(), 32768u);
  for (const char* name : {"Acidi", "selAcido3"}) {
    auto* list = app.get<QComboBox>("Form1", name);
    ASSERT_EQ(list->count(), 32768) << name;
    for (int i = 0; i < list->count(); ++i) {
      const Row& row = rows[static_cast<std::size_t>(i)];
      ASSERT_EQ(list->itemText(i), row.text) << name << " row " << i;
      ASSERT_EQ(pickable(list, i), row.pickable) << name << " row " << i;
    }
  }
  // Home and End move on a list without an edit field.
  auto* list = app.get<QComboBox>("Form1", "selAcido");
  list->setCurrentIndex(0);
  QTest::keyClick(list, Qt::Key_End);
  EXPECT_EQ(list->currentIndex(), 32766);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->currentIndex(), 32766);
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(list->currentIndex(), 32764);
  QTest::keyClick(list, Qt::Key_Home);
  EXPECT_EQ(list->currentIndex(), 0);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->currentIndex(), 2);
  list = app.get<QComboBox>("Form1", "Acidi");
  list->showPopup();
  QTest::qWait(20);  // the drop-down laid out, as by the time a key is pressed
  QTest::keyClick(list->view(), Qt::Key_End);
  EXPECT_EQ(list->view()->currentIndex().row(), 32766);
  QTest::keyClick(list->view(), Qt::Key_Return);
  EXPECT_EQ(list->currentIndex(), 32766);
  EXPECT_EQ(list->currentText(), "A32765 ");
  EXPECT_EQ(app.text("Form1", "Text5"), "4.756");
  EXPECT_TRUE(app.messages().empty());
}

// The keys that move by a page or to an end, on the list and in its
// drop-down, from every row that can be picked, land on one that can; only
// such a row is reported picked.
TEST(DataFileLists, PageAndEndKeysPassOverGreyedRows) {
  AppDriver app;
  for (const auto& files : fileCases()) {
    if (std::string_view(files.name) != "mixed") continue;
    app.writeFile("pka.txt", *files.acids);
    app.writeFile("pkb.txt", *files.bases);
    app.writeFile("pksp.txt", *files.salts);
  }
  app.start();
  int greyedLists = 0;
  for (QComboBox* list : everyList(app)) {
    if (!expectedRows(list, {})) continue;
    bool greyed = false;
    for (int i = 0; i < list->count(); ++i) greyed = greyed || !pickable(list, i);
    if (!greyed) continue;
    ++greyedLists;
    QSignalSpy picks(list, &QComboBox::activated);
    const QString form = list->window()->objectName();
    int last = list->count() - 1;
    while (!pickable(list, last)) --last;
    for (int from = 0; from < list->count(); ++from) {
      if (!pickable(list, from)) continue;
      for (const auto key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End}) {
        app.pick(form, list->objectName(), from);
        QTest::keyClick(list, key);
        EXPECT_TRUE(pickable(list, list->currentIndex())) << nameOf(list) << " " << key;
        app.pick(form, list->objectName(), from);
        list->showPopup();
        QTest::keyClick(list->view(), key);
        // Each list is shorter than a page: a page down goes to its last
        // row that can be picked, as End does, whatever stands after it.
        // A blank last line of the file stopped End there, which then did
        // nothing at all.
        const bool down = key == Qt::Key_PageDown || key == Qt::Key_End;
        EXPECT_EQ(list->view()->currentIndex().row(), down ? last : 0)
            << nameOf(list) << " " << key;
        picks.clear();
        QTest::keyClick(list->view(), Qt::Key_Return);
        list->hidePopup();
        EXPECT_TRUE(pickable(list, list->currentIndex())) << nameOf(list) << " " << key;
        for (const auto& pick : picks) EXPECT_TRUE(pickable(list, pick.at(0).toInt()));
      }
    }
  }
  EXPECT_EQ(greyedLists, 15);
  EXPECT_TRUE(app.messages().empty());
}

// Switching the language, with a list's drop-down open or after picking,
// changes no list: each keeps its rows, its picked row and the text shown.
TEST(DataFileLists, KeepTheirRowsAndPickAcrossALanguageSwitch) {
  AppDriver app;
  app.start();
  const auto lists = everyList(app);
  struct Seen {
    QStringList texts;
    int index;
    QString text;
  };
  std::vector<Seen> before;
  for (QComboBox* list : lists) {
    if (list->count() > 3) app.pick(list->window()->objectName(), list->objectName(), 3);
    before.push_back({textsOf(list), list->currentIndex(), list->currentText()});
  }
  const auto unchanged = [&](const char* when) {
    for (std::size_t k = 0; k < lists.size(); ++k) {
      EXPECT_EQ(textsOf(lists[k]), before[k].texts) << nameOf(lists[k]) << " " << when;
      EXPECT_EQ(lists[k]->currentIndex(), before[k].index) << nameOf(lists[k]) << " " << when;
      EXPECT_EQ(lists[k]->currentText(), before[k].text) << nameOf(lists[k]) << " " << when;
    }
  };
  auto* open = app.get<QComboBox>("Form1", "Acidi");
  open->showPopup();
  app.click("Form4", "ita");
  unchanged("in Italian");
  EXPECT_EQ(open->view()->currentIndex().row(), 3);
  open->hidePopup();
  app.click("Form4", "eng");
  unchanged("in English again");
  EXPECT_TRUE(app.messages().empty());
}

// The rows of a list, as the toolkit's checker of item models sees them
// through every call the program and the toolkit make on a list; a change
// to the picked row shows in the list and in its edit field.
TEST(DataFileLists, ModelKeepsTheToolkitsRules) {
  for (const bool editable : {false, true}) {
    ionvestra::app::ListBox list;
    if (editable) list.makeEditable();
    QAbstractItemModelTester tester(list.model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    const std::array<int, 2> greyed{1, 3};
    list.addItemsQuietly({"Select Acid", "", "Acetic ", " "}, greyed);
    list.addItem(QStringLiteral("Formic "), 42);
    list.insertItem(0, QStringLiteral("Boric "));
    list.setItemData(2, QColor(128, 128, 128), Qt::ForegroundRole);
    list.setItemData(2, QVariant(), Qt::ForegroundRole);
    list.setListIndex(3);
    EXPECT_EQ(list.currentText(), "Acetic ");
    list.setItemText(3, QStringLiteral("Acetic CH3COOH "));
    EXPECT_EQ(list.currentText(), "Acetic CH3COOH ");
    if (editable) {
      EXPECT_EQ(list.lineEdit()->text(), "Acetic CH3COOH ");
    }
    list.removeItem(0);
    EXPECT_EQ(list.currentIndex(), 2);
    EXPECT_EQ(list.currentText(), "Acetic CH3COOH ");
    list.setItemUnpickable(4);
    list.removeItem(2);
    // The picked row gone, the row now in its place shows.
    EXPECT_EQ(list.currentText(), list.itemText(list.currentIndex()));
    list.clear();
    EXPECT_EQ(list.count(), 0);
    list.addItemsQuietly({});
    list.addItemsQuietly({"Select Acid", "Acetic "});
    EXPECT_EQ(list.count(), 2);
  }
}

}  // namespace
