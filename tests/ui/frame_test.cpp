// The three windows behind one tab strip, start-up, settings and closing.
#include "app/forms.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "app_driver.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ionvestra::app::MainWindow;
using ionvestra::test::AppDriver;

int tabOf(AppDriver& app, const char* form) {
  return qobject_cast<MainWindow*>(app.window(form))->SSTab1->Tab();
}

TEST(Startup, Form1ShowsBalanceAndForm3WaitsForFirstTouch) {
  AppDriver app;
  app.start();
  auto& p = app.program();
  EXPECT_TRUE(p.isSetUp("Form1"));
  EXPECT_TRUE(p.isSetUp("Form4"));
  EXPECT_FALSE(p.isSetUp("Form3"));
  EXPECT_FALSE(p.isSetUp("Form2"));
  EXPECT_FALSE(p.isSetUp("UserForm1"));
  EXPECT_TRUE(p.form1().isVisible());
  EXPECT_FALSE(p.form4().isVisible());
  EXPECT_EQ(tabOf(app, "Form1"), 4);
  EXPECT_EQ(tabOf(app, "Form4"), 9);
  EXPECT_EQ(p.form1().windowTitle(), "Ionvestra by Marzobellin");
  EXPECT_EQ(app.text("Form1", "SSTab1.tab(6)"), "Buffers");
  EXPECT_EQ(app.text("Form4", "SSTab1.tab(6)"), "Buffer");
  // Form1's own design caption of tab 1 carries a trailing blank.
  EXPECT_EQ(app.text("Form1", "SSTab1.tab(1)"), "pH Hydrolysis ");
  EXPECT_EQ(app.text("Form4", "SSTab1.tab(1)"), "pH Hydrolysis");
  EXPECT_EQ(app.readFile("Ionvestra.ini"), "eng\r\n");
  EXPECT_TRUE(app.messages().empty());
}

// Start-up builds only what it shows: Form1's Balance page and Form4's
// About tab. The other pages of both windows are built when first chosen,
// and then look as if they had been built with their window: captions of
// the start-up language and lists filled from the loaded tables.
struct LatePageCase {
  const char* form;
  const char* language;
  int tab;
  const char* control;  // a frame or a label
  const char* caption;
  const char* list;  // an acid list, or the salt list
};

class StartupLatePage : public ::testing::TestWithParam<LatePageCase> {};

TEST_P(StartupLatePage, IsBuiltWhenFirstChosenAsAtStart) {
  const auto& c = GetParam();
  AppDriver app;
  app.writeFile("Ionvestra.ini", std::string(c.language) + "\r\n");
  app.start();
  auto& program = app.program();
  MainWindow& window = c.form == std::string("Form1") ? static_cast<MainWindow&>(program.form1())
                                                      : static_cast<MainWindow&>(program.form4());
  QWidget* page = window.SSTab1->page(c.tab);
  EXPECT_TRUE(page->findChildren<QWidget*>().isEmpty());

  window.SSTab1->header(c.tab)->click();
  QWidget* control = page->findChild<QWidget*>(QString::fromLatin1(c.control));
  ASSERT_NE(control, nullptr);
  const auto* frame = qobject_cast<QGroupBox*>(control);
  EXPECT_EQ(frame != nullptr ? frame->title() : qobject_cast<QLabel*>(control)->text(),
            QString::fromUtf8(c.caption));
  if (c.list == nullptr) return;
  auto* list = page->findChild<QComboBox*>(QString::fromLatin1(c.list));
  ASSERT_NE(list, nullptr);
  const bool salts = c.list == std::string("selSale");
  const int items = (salts ? program.tables().salts.count() : program.tables().acids.count()) + 1;
  EXPECT_EQ(list->count(), items);
  // Touching the window by name again builds nothing twice.
  app.selectTab(c.form, c.tab);
  EXPECT_EQ(list->count(), items);
  EXPECT_EQ(page->findChildren<QWidget*>(QString::fromLatin1(c.control)).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartupLatePage,
    ::testing::Values(
        LatePageCase{"Form1", "eng", 0, "Frame2", "1 - Select Acid or Base", "Acidi"},
        LatePageCase{"Form1", "ita", 0, "Frame2", "1 - Scegli Acido o Base", "Acidi"},
        LatePageCase{"Form1", "eng", 1, "Frame6", "1 - Select type of salt", "selAcido"},
        LatePageCase{"Form1", "ita", 1, "Frame6", "1 - Seleziona il tipo di Sale", "selAcido"},
        LatePageCase{"Form1", "eng", 3, "Frame17", "1 - Select type of Acid", "selAcido2"},
        LatePageCase{"Form1", "ita", 3, "Frame17", "1 - Seleziona il tipo di Acido", "selAcido3"},
        LatePageCase{"Form4", "eng", 7, "Frame36", "1 - Select type of Eelectrolyte", "selSale"},
        LatePageCase{"Form4", "ita", 7, "Frame36", "1 - Seleziona il tipo di Elettrolita",
                     "selSale"},
        LatePageCase{"Form4", "eng", 8, "Label3", "Atomic number", nullptr},
        LatePageCase{"Form4", "ita", 8, "Label3", "Numero Atomico", nullptr}));

// The language chosen on the About tab takes effect at the next start:
// pages built after the choice still get the start-up's texts.
// A box's edit menu, which the toolkit words by itself, follows the
// language chosen, now and after a change on the Ionvestra tab.
TEST(Language, EditMenuOfABoxFollowsIt) {
  const auto texts = [](QWidget* box) {
    QStringList out;
    QMenu* menu = nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(box)) menu = line->createStandardContextMenu();
    if (auto* text = qobject_cast<QTextEdit*>(box)) menu = text->createStandardContextMenu();
    if (menu == nullptr) return out;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) out << a->text().section(QLatin1Char('\t'), 0, 0);
    delete menu;
    return out;
  };
  AppDriver app;
  app.start();
  QWidget* box = app.program().form1().findChild<QLineEdit*>("RW(0)");
  ASSERT_NE(box, nullptr);
  const QStringList english = {"&Undo",  "&Redo",  "Cu&t",      "&Copy",
                               "&Paste", "Delete", "Select All"};
  EXPECT_EQ(texts(box), english);
  app.program().form4().ita->click();
  EXPECT_EQ(texts(box), (QStringList{"&Annulla", "&Ripeti", "&Taglia", "&Copia", "&Incolla",
                                     "Elimina", "Seleziona tutto"}));
  app.program().form4().eng->click();
  EXPECT_EQ(texts(box), english);
}

TEST(Startup, LatePagesKeepTheStartUpLanguage) {
  AppDriver english;
  english.start();
  const QString startUpHelp = english.text("Form1", "Text33");
  ASSERT_FALSE(startUpHelp.isEmpty());

  AppDriver app;
  app.start();
  auto& form4 = app.program().form4();
  form4.ita->click();
  ASSERT_FALSE(app.program().english());

  auto& form1 = app.program().form1();
  form1.SSTab1->header(3)->click();
  auto* help = form1.SSTab1->page(3)->findChild<QTextEdit*>("Text33");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->toPlainText(), startUpHelp);

  form4.SSTab1->header(7)->click();
  auto* salts = form4.SSTab1->page(7)->findChild<QComboBox*>("selSale");
  ASSERT_NE(salts, nullptr);
  EXPECT_EQ(salts->isEditable() ? salts->currentText() : salts->placeholderText(),
            "Select Electrolyte");
}

TEST(Startup, FirstMouseMoveOverForm1SetsUpForm3AndAlignsWindows) {
  AppDriver app;
  app.start();
  app.program().form1().move(120, 90);
  app.mouseMoveOverTabs("Form1");
  ASSERT_TRUE(app.program().isSetUp("Form3"));
  EXPECT_EQ(app.program().form3().Left(), app.program().form1().Left());
  EXPECT_EQ(app.program().form4().Top(), app.program().form1().Top());
  EXPECT_EQ(tabOf(app, "Form3"), 5);
}

TEST(TabSwitching, OwnTabOnlyChangesThePage) {
  AppDriver app;
  app.start();
  app.selectTab("Form1", 0);
  EXPECT_EQ(tabOf(app, "Form1"), 0);
  EXPECT_TRUE(app.program().form1().isVisible());
  EXPECT_FALSE(app.program().isSetUp("Form3"));
}

TEST(TabSwitching, ForeignTabsShowTheirWindowAndHideTheOthers) {
  AppDriver app;
  app.start();
  auto& p = app.program();
  app.selectTab("Form1", 7);
  EXPECT_TRUE(p.form4().isVisible());
  EXPECT_EQ(tabOf(app, "Form4"), 7);
  EXPECT_FALSE(p.form1().isVisible());
  // Hiding Form3 touched it.
  EXPECT_TRUE(p.isSetUp("Form3"));
  EXPECT_FALSE(p.form3().isVisible());

  app.selectTab("Form4", 2);
  EXPECT_TRUE(p.form3().isVisible());
  EXPECT_EQ(tabOf(app, "Form3"), 2);
  EXPECT_FALSE(p.form4().isVisible());
  EXPECT_FALSE(p.form1().isVisible());

  app.selectTab("Form3", 0);
  EXPECT_TRUE(p.form1().isVisible());
  EXPECT_EQ(tabOf(app, "Form1"), 0);
  EXPECT_FALSE(p.form3().isVisible());
  // A hidden window keeps the tab it switched to.
  EXPECT_EQ(tabOf(app, "Form4"), 2);
}

TEST(TabSwitching, MouseMoveOverAControlDoesNotAlign) {
  AppDriver app;
  app.start();
  auto* eng = app.control("Form4", "eng");
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), eng->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(eng, &move);
  EXPECT_FALSE(app.program().isSetUp("Form3"));
}

struct SettingsCase {
  const char* name;
  const char* ini;  // nullptr: no file
  bool english;
  const char* itaCaption;
  const char* engCaption;
};
const SettingsCase kSettings[] = {
    {"missing", nullptr, true, "Italian", "English"},
    {"eng", "eng\r\n", true, "Italian", "English"},
    {"ita_with_more_lines", "ita\r\nmore\r\n", false, "Italiano", "Inglese"},
    {"ita_lf", "ita\n", false, "Italiano", "Inglese"},
    {"capital", "Ita\n", true, "Italian", "English"},
    {"blank_after", "ita \n", true, "Italian", "English"},
    {"empty", "", true, "Italian", "English"},
};
class Settings : public testing::TestWithParam<SettingsCase> {};
TEST_P(Settings, SelectLanguageAndAreWrittenOnceAtExit) {
  const auto& c = GetParam();
  AppDriver app;
  if (c.ini != nullptr) app.writeFile("Ionvestra.ini", c.ini);
  app.start();
  EXPECT_EQ(app.program().english(), c.english);
  EXPECT_EQ(app.text("Form4", "ita"), c.itaCaption);
  EXPECT_EQ(app.text("Form4", "eng"), c.engCaption);
  EXPECT_EQ(app.visible("Form4", "lang(0)") || !app.program().form4().isVisible(), true);
  EXPECT_EQ(app.program().form4().lang[0]->isVisibleTo(&app.program().form4()), c.english);
  EXPECT_EQ(app.program().form4().lang[1]->isVisibleTo(&app.program().form4()), !c.english);
  // In Italian the dialogs took their captions at start, which set them up.
  EXPECT_EQ(app.program().isSetUp("Form2"), !c.english);
  EXPECT_EQ(app.program().isSetUp("UserForm1"), !c.english);
  app.close("Form1");
  EXPECT_EQ(app.readFile("Ionvestra.ini"), c.english ? "eng\r\n" : "ita\r\n");
}
INSTANTIATE_TEST_SUITE_P(Table, Settings, testing::ValuesIn(kSettings),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Language, ChoosingItalianChangesFlagAndCaptionsAtOnceAndIsSaved) {
  AppDriver app;
  app.start();
  app.click("Form4", "ita");
  EXPECT_FALSE(app.program().english());
  EXPECT_EQ(app.text("Form4", "ita"), "Italiano");
  EXPECT_EQ(app.text("Form4", "eng"), "Inglese");
  // Captions of the tabs wait for the next start.
  EXPECT_EQ(app.text("Form1", "SSTab1.tab(4)"), "Balance");
  app.close("Form4");
  EXPECT_EQ(app.readFile("Ionvestra.ini"), "ita\r\n");
}

TEST(Language, MouseUpOverAnOptionShowsTheNotice) {
  AppDriver app;
  app.start();
  auto* eng = app.control("Form4", "eng");
  QTest::mouseClick(eng, Qt::RightButton, {}, QPoint(5, 5));
  auto* ita = app.control("Form4", "ita");
  QTest::mouseClick(ita, Qt::RightButton, {}, QPoint(5, 5));
  ASSERT_EQ(app.messages().texts().size(), 2u);
  EXPECT_EQ(app.messages().texts()[0],
            "you have to restart Ionvestra if you want new language takes effect");
  EXPECT_EQ(app.messages().texts()[1],
            "Devi riavviare Ionvestra affinchè la Lingua Italiana venga attivata");
  // The right button selects nothing.
  EXPECT_TRUE(app.program().english());
}

class Closing : public testing::TestWithParam<const char*> {};
TEST_P(Closing, AnyMainWindowClosesAllFiveAndWritesSettingsOnce) {
  AppDriver app;
  app.start();
  app.mouseMoveOverTabs("Form1");
  app.program().form2();
  app.program().userForm1();
  app.writeFile("Ionvestra.ini", "changed");
  app.close(GetParam());
  EXPECT_TRUE(app.program().closed());
  EXPECT_EQ(app.readFile("Ionvestra.ini"), "eng\r\n");
  for (const char* w : {"Form1", "Form2", "Form3", "Form4", "UserForm1"})
    EXPECT_FALSE(app.window(w)->isVisible()) << w;
  // A second close writes nothing more.
  app.writeFile("Ionvestra.ini", "untouched");
  app.close("Form1");
  EXPECT_EQ(app.readFile("Ionvestra.ini"), "untouched");
}
INSTANTIATE_TEST_SUITE_P(Windows, Closing, testing::Values("Form1", "Form3", "Form4"));

TEST(Closing, BeforeAnyMoveLeavesForm3AndDialogsUnset) {
  AppDriver app;
  app.start();
  app.close("Form1");
  EXPECT_FALSE(app.program().isSetUp("Form3"));
  EXPECT_FALSE(app.program().isSetUp("Form2"));
  EXPECT_FALSE(app.program().isSetUp("UserForm1"));
}

TEST(Closing, UnwritableDirectoryIsSilent) {
  AppDriver app;
  app.start();
  std::filesystem::remove_all(app.dir());
  app.close("Form1");
  EXPECT_TRUE(app.messages().empty());
}

// A language choice that cannot be saved would be lost at the next start
// without a word: the user is told once, in the language then chosen. A
// file that already gives the chosen language loses nothing and says
// nothing.
struct UnsavedCase {
  const char* name;
  const char* ini;     // at start
  const char* choose;  // option clicked before closing, or nullptr
  const char* block;   // "folder": the folder goes; "read_only": the file is made read-only;
                       // "directory": a directory takes the file's name
  const char* message;  // nullptr: none
};
const UnsavedCase kUnsaved[] = {
    {"folder_gone_italian", "eng\r\n", "ita", "folder",
     "Non è stato possibile salvare la scelta della lingua: Ionvestra.ini non può essere scritto "
     "qui."},
    {"folder_gone_english", "eng\r\n", nullptr, "folder", nullptr},
    {"read_only_other_language", "ita\r\n", "eng", "read_only",
     "The language choice could not be saved: Ionvestra.ini cannot be written here."},
    {"read_only_same_language", "ita\r\n", nullptr, "read_only", nullptr},
    {"directory_named_like_it", "eng\r\n", "ita", "directory",
     "Non è stato possibile salvare la scelta della lingua: Ionvestra.ini non può essere scritto "
     "qui."},
};
class UnsavedChoice : public testing::TestWithParam<UnsavedCase> {};
TEST_P(UnsavedChoice, IsToldOnceInTheChosenLanguage) {
  const auto& c = GetParam();
  AppDriver app;
  app.writeFile("Ionvestra.ini", c.ini);
  app.start();
  if (c.choose != nullptr) app.click("Form4", c.choose);
  const auto file = app.dir() / "Ionvestra.ini";
  const std::string block = c.block;
  if (block == "folder") std::filesystem::remove_all(app.dir());
  if (block == "read_only")
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  if (block == "directory") {
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
  }
  app.close("Form1");
  app.close("Form4");
  if (c.message == nullptr) {
    EXPECT_TRUE(app.messages().empty());
  } else {
    ASSERT_EQ(app.messages().texts().size(), 1u);
    EXPECT_EQ(app.messages().texts()[0], QString::fromUtf8(c.message));
  }
  if (block == "read_only") {
    EXPECT_EQ(app.readFile("Ionvestra.ini"), c.ini);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, UnsavedChoice, testing::ValuesIn(kUnsaved),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Dialogs, ProgressDialogCaptionsItsFrameAtSetUp) {
  AppDriver app;
  app.start();
  EXPECT_EQ(app.text("UserForm1", "FrameProgress"), "Brute Force Attack");
}

}  // namespace

namespace {

TEST(ItalianStart, TabCaptionsOfEveryWindowIncludingForm3Later) {
  AppDriver app;
  app.writeFile("Ionvestra.ini", "ita\r\n");
  app.start();
  const char* italian[] = {"pH Acido-Base", "pH Idrolisi", "pH Miscele",
                           "Titolazione",   "Bilanciamento", "Concentrazione",
                           "Tamponi",       "Solubilità",  "Tabella Periodica"};
  for (const char* form : {"Form1", "Form4", "Form3"}) {
    for (int t = 0; t < 9; ++t)
      EXPECT_EQ(app.text(form, QStringLiteral("SSTab1.tab(%1)").arg(t)), QString::fromUtf8(italian[t]))
          << form << " tab " << t;
    EXPECT_EQ(app.text(form, "SSTab1.tab(9)"), "Ionvestra");
  }
  // Choosing English now changes the options only, until the next start.
  app.click("Form4", "eng");
  EXPECT_EQ(app.text("Form1", "SSTab1.tab(4)"), "Bilanciamento");
}

}  // namespace

namespace layout {
using ionvestra::app::designFont;

// The windows were drawn for a face whose average character is 5 pixels
// wide where a pixel is 15 twips: 9390 twips held 125 such characters.
// Whatever face stands in, the window holds as many of its characters,
// and the tab strip's headers end above the highest control of a page.
TEST(Twips, WindowsHoldAsManyCharactersAsTheDesignFontsAndHeadersStayAbove) {
  AppDriver app;
  app.start();
  const int average = QFontMetrics(designFont()).averageCharWidth();
  // The stand-in face gets 15 % more room than its average asks.
  constexpr double room = 1.15;
  EXPECT_NEAR(double(app.program().form1().width()) / average, 9390.0 / 15 / 5 * room, 1.0);
  EXPECT_NEAR(double(app.program().form1().height()) / average, 5955.0 / 15 / 5 * room, 1.0);
  EXPECT_DOUBLE_EQ(ionvestra::app::twipsPerPixelFor(QFont(designFont())), 75.0 / average / room);
  const auto* strip = qobject_cast<MainWindow*>(app.window("Form1"))->SSTab1;
  EXPECT_LE(strip->header(9)->geometry().bottom(), ionvestra::app::fromTwips(675));
}
}  // namespace layout
