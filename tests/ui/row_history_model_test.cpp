// Every row of boxes that holds one value (a mantissa, its power, its pK)
// and every single number box of every tab, as the role table lists them,
// driven at random from a fixed seed: keys typed at random carets (a
// mantissa typed on into its power), pastes taken and refused, the
// program's own insert, drops, an input method's text, Backspace, Delete
// and cuts, list picks, Clear and "C" buttons, kind and mode options,
// Calculate, the language option, and Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z or
// the menu's Undo and Redo in any box of a row. The test keeps its own list of the rows the screen showed and
// walks it as a history of whole rows does: an undo goes back to the row
// shown before the last change (keys typed in a run one change), never
// past a write of the program's, a redo forward, a new change drops what
// lay ahead. After every undo and redo the row must be the one that walk
// gives, never a mix of two; and the pH that pH Acid-Base and pH
// Hydrolysis show is the one the rows shown give, worked out here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app_driver.h"
#include "role_boxes.h"
#include "ui/controls.h"
#include "ui/number_roles.h"
#include "ui/sstab.h"

namespace {

using ionvestra::app::NumberRole;
using ionvestra::app::TextBox;
using ionvestra::test::TabDriver;
using ionvestra::test::Tab;

using Shown = std::vector<QString>;

std::string str(const Shown& row) {
  std::string s;
  for (const QString& t : row) s += (s.empty() ? "" : " | ") + t.toStdString();
  return "[" + s + "]";
}

// A row of the screen, or a single box, and the test's own history of it.
struct Unit {
  std::vector<TextBox*> boxes;  // mantissa, power, pK where it has them
  struct Entry {
    Shown row;
    const TextBox* box = nullptr;  // the box the change was made in
    bool key = false;              // made by a key (typed, Backspace)
    bool mayJoin = false;          // a key that may go on with the entry before
  };
  // A history the screen so far agrees with: the rows shown since its
  // start, and the one shown now. Where keys typed in a run passed
  // through a row shown before it ("10^-5" typed over "-5"), an undo may
  // have gone to either: every history the walks so far agree with is
  // kept, till a walk tells them apart.
  struct History {
    std::vector<Entry> entries;
    std::size_t at = 0;
    friend bool operator==(const History& a, const History& b) {
      if (a.at != b.at || a.entries.size() != b.entries.size()) return false;
      for (std::size_t i = 0; i < a.entries.size(); ++i)
        if (a.entries[i].row != b.entries[i].row || a.entries[i].mayJoin != b.entries[i].mayJoin)
          return false;
      return true;
    }
  };
  std::vector<History> histories;
  // What was done to it lately, told where it fails.
  std::vector<std::string> log;
  void note(const std::string& what) {
    log.push_back(what);
    if (log.size() > 12) log.erase(log.begin());
  }

  [[nodiscard]] Shown shown() const {
    Shown row;
    for (const TextBox* b : boxes) row.push_back(b->text());
    return row;
  }
  [[nodiscard]] const Shown& modelShown() const {
    const History& h = histories.front();
    return h.entries[h.at].row;
  }
  [[nodiscard]] std::string name() const { return boxes.front()->objectName().toStdString(); }
  void restart() { histories = {History{{Entry{shown()}}, 0}}; }
  // A write of the program's that left the row as it was (a box emptied
  // again, a neighbour worked out) may have ended its history, or not:
  // the edit menu tells, its Undo and Redo both greyed.
  void mayHaveEnded() {
    if (!boxes.front()->canUndo() && !boxes.front()->canRedo()) restart();
  }
  // A change the user made in `box`, by a key or not.
  // Keys typed in a run that end on the row they began from changed
  // nothing: where the run may have joined, the history may be back
  // where it was before it.
  void changed(const Shown& now, const TextBox* box, bool key, bool caretMoved) {
    std::vector<History> next;
    for (History h : histories) {
      const Entry& last = h.entries[h.at];
      const bool mayJoin = key && !caretMoved && last.key && last.box == box;
      h.entries.resize(h.at + 1);
      h.entries.push_back({now, box, key, mayJoin});
      h.at = h.entries.size() - 1;
      if (mayJoin) {
        std::size_t runStart = h.at;
        while (runStart > 1 && h.entries[runStart].mayJoin) --runStart;
        if (h.entries[runStart - 1].row == now) {
          History back = h;
          back.entries.resize(runStart);
          back.at = runStart - 1;
          next.push_back(back);
        }
      }
      next.push_back(std::move(h));
    }
    histories = std::move(next);
    dedupe();
  }
  // An undo or a redo that showed `now` over `before`: one change back or
  // on, keys typed in a run one change. The rows it may have shown, where
  // it showed another.
  std::string walked(bool undo, const Shown& before, const Shown& now) {
    std::vector<History> next;
    std::string expected;
    for (const History& h : histories) {
      std::size_t lo = 0, hi = 0;
      const bool none = undo ? h.at == 0 : h.at + 1 >= h.entries.size();
      if (!none && undo) {
        std::size_t runStart = h.at;
        while (runStart > 1 && h.entries[runStart].mayJoin) --runStart;
        lo = runStart - 1;
        hi = h.at - 1;
      } else if (!none) {
        lo = h.at + 1;
        hi = lo;
        while (hi + 1 < h.entries.size() && h.entries[hi + 1].mayJoin) ++hi;
      }
      if (none) {
        if (now == before) next.push_back(h);
        expected += " no change";
        continue;
      }
      for (std::size_t j = lo; j <= hi; ++j) {
        expected += " " + str(h.entries[j].row);
        if (h.entries[j].row != now) continue;
        History walkedTo = h;
        walkedTo.at = j;
        next.push_back(walkedTo);
      }
    }
    if (next.empty()) return expected.empty() ? " nothing" : expected;
    histories = std::move(next);
    dedupe();
    return {};
  }
  void dedupe() {
    std::vector<History> kept;
    for (History& h : histories)
      if (std::find(kept.begin(), kept.end(), h) == kept.end() && kept.size() < 16)
        kept.push_back(std::move(h));
    histories = std::move(kept);
  }
};

// --- the pH the rows shown give, worked out here ------------------------------

// A mantissa beside its integer power, as the screen shows them.
std::optional<double> rowValue(const QString& m, const QString& p) {
  static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
  static const QRegularExpression integer(QStringLiteral("^[+-]?\\d{1,3}$"));
  if (!number.match(m).hasMatch() || !integer.match(p).hasMatch()) return std::nullopt;
  const double v = m.toDouble() * std::pow(10.0, p.toDouble());
  if (!(v > 0) || !std::isfinite(v)) return std::nullopt;
  return v;
}

// pH of C mol/L of an n-protic weak acid (or base, then pOH) with its
// constants, from the charge balance x = Kw/x + C·Σ j·αj, by bisection on
// log x: nothing of the program's own solver.
double phOf(double c, const std::vector<double>& k, bool base) {
  constexpr double kw = 1e-14;
  const auto excess = [&](double logx) {
    const double x = std::pow(10.0, logx);
    double term = 1, d = 1, n = 0;
    for (std::size_t j = 0; j < k.size(); ++j) {
      term *= k[j] / x;
      d += term;
      n += static_cast<double>(j + 1) * term;
    }
    return x - kw / x - c * n / d;
  };
  double lo = -16, hi = 3;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (excess(mid) > 0 ? hi : lo) = mid;
  }
  const double p = -(lo + hi) / 2;
  return base ? 14 - p : p;
}

// --- the steps ------------------------------------------------------------

const char* const kPastes[] = {"1.8e-5", "2",      "0.5",   "12",    "1,5",   "e-5",  "E-3",
                               "×10⁻⁵",  "10⁻³",   "1e-5",  "-3",    "4.75",  "−2",   "abc",
                               "1/2",    "..",     "5.e-3", "2.5",   "0.001", "7e+2", "3 mol",
                               "0.1 M",  "25 mL",  "1 234,5", "x10^-7", "6.2e-8", "½", ""};
const char* const kTyped[] = {"1.8e-5", "2",  "-3",   "4.75", "1e-5", "0.1", "5", "12", "E-3",
                              ".",      "-",  "e",    "3e-2", "10^-5", "7",  "0", "9", "2.5",
                              "1,5",    "x",  "6.2e-8"};

using ionvestra::test::sendCharacter;

struct Param {
  Tab tab;
  const char* language;
  int steps;
};

class RowHistoryModel : public testing::TestWithParam<Param> {};

TEST_P(RowHistoryModel, UndoAndRedoWalkTheRowsShown) {
  const Param& param = GetParam();
  const Tab& tab = param.tab;
  TabDriver t(QString::fromLatin1(tab.form), tab.tab, param.language);
  t.app.messages().scriptQuestion(true);
  const auto [window, page] = ionvestra::test::shownTab(t.app.window(tab.form));
  ASSERT_NE(window, nullptr);
  auto roleBoxes = ionvestra::test::boxesOf(window, tab.form, page);
  std::vector<QWidget*> places{page};
  if (tab.tab == 4) {
    // The Balance tab's Calculator, opened as the user opens it.
    t.type("R1", "H2");
    t.app.dblClick(QStringLiteral("Form1"), QStringLiteral("Rmoli(0)"));
    QWidget* calculator = t.app.window(QStringLiteral("Form2"));
    const auto more = ionvestra::test::boxesOf(calculator, "Form2", nullptr);
    roleBoxes.insert(roleBoxes.end(), more.begin(), more.end());
    places.push_back(calculator);
  }

  // Every row once, from its mantissa; every other box alone.
  std::vector<Unit> units;
  std::vector<const TextBox*> inRows;
  for (const auto& b : roleBoxes)
    if (b.power != nullptr) {
      Unit u;
      u.boxes = {b.box, b.power};
      if (b.pK != nullptr) u.boxes.push_back(b.pK);
      inRows.insert(inRows.end(), u.boxes.begin(), u.boxes.end());
      units.push_back(u);
    }
  for (const auto& b : roleBoxes)
    if (std::find(inRows.begin(), inRows.end(), b.box) == inRows.end()) {
      Unit u;
      u.boxes = {b.box};
      units.push_back(u);
    }
  for (Unit& u : units) u.restart();
  ASSERT_GE(units.size(), 3u);

  // The program's own writes the user sets off: every button, option and
  // list of the tab, but those that open a window of their own.
  std::vector<QAbstractButton*> buttons;
  std::vector<QComboBox*> lists;
  for (QWidget* place : places) {
    for (auto* b : place->findChildren<QAbstractButton*>()) {
      const QString name = b->objectName();
      if (tab.tab == 4 && (name == u"Check1" || name == u"Command9" || name == u"Command13"))
        continue;
      if (!b->inherits("QRadioButton") && !b->inherits("QCheckBox") &&
          !b->inherits("QPushButton"))
        continue;
      buttons.push_back(b);
    }
    for (auto* l : place->findChildren<QComboBox*>()) lists.push_back(l);
  }

  std::mt19937 random(70 + 1000u * static_cast<unsigned>(tab.tab) +
                      (param.language == std::string("ita") ? 1u : 0u));
  const auto pick = [&](std::size_t n) { return n == 0 ? 0 : static_cast<int>(random() % n); };
  int failures = 0, walked = 0, edits = 0, checkedPh = 0;
  std::string trace;
  Unit* lastUnit = nullptr;
  bool failedThisStep = false;
  const auto unitOf = [&](const QWidget* w) -> Unit* {
    for (Unit& u : units)
      for (const TextBox* b : u.boxes)
        if (b == w) return &u;
    return nullptr;
  };
  // A row written by the program, not by the step: its history ends there.
  // `acted`: after a step that may have written rows without changing them.
  const auto reconcile = [&](const Unit* except, bool acted = true) {
    for (Unit& u : units) {
      if (&u == except) continue;
      if (u.shown() != u.modelShown()) {
        u.note(trace + " written " + str(u.shown()));
        u.restart();
      } else if (acted) {
        u.mayHaveEnded();
      }
    }
  };
  const auto fail = [&](const Unit& u, const std::string& what) {
    std::string lately;
    for (const std::string& l : u.log) lately += "\n  " + l;
    ADD_FAILURE() << trace << ": " << u.name() << " " << what << "; lately:" << lately;
    ++failures;
    failedThisStep = true;
  };

  // A change the user made in `box` of `u`, by a key or not.
  const auto changed = [&](Unit& u, const TextBox* box, bool key, bool caretMoved) {
    const Shown now = u.shown();
    if (now == u.modelShown()) return;
    u.changed(now, box, key, caretMoved);
    u.note(trace + " -> " + str(now));
    ++edits;
  };
  // An undo or a redo in a box of `u`, checked against the walk of its
  // own list.
  const auto walk = [&](Unit& u, bool undo, const Shown& before) {
    const Shown now = u.shown();
    if (now != before) ++walked;
    u.note(trace + " -> " + str(now));
    const std::string expected = u.walked(undo, before, now);
    if (expected.empty()) return;
    fail(u, std::string(undo ? "undone" : "redone") + " from " + str(before) + " to " + str(now) +
                ", expected one of" + expected);
    u.restart();
  };

  // The edit menu's Undo and Redo, in every box of the row, enabled where
  // every history the screen agrees with has a row to walk to, greyed
  // where none has.
  const auto menuAgrees = [&](Unit& u) {
    if (failedThisStep) return;  // the model is set afresh from the screen
    const auto all = [&](auto has) {
      return std::all_of(u.histories.begin(), u.histories.end(), has);
    };
    const auto undoable = [](const Unit::History& h) { return h.at > 0; };
    const auto redoable = [](const Unit::History& h) { return h.at + 1 < h.entries.size(); };
    for (TextBox* box : u.boxes) {
      if (all(undoable) && !box->canUndo()) fail(u, "Undo greyed in " + box->objectName().toStdString());
      if (all(std::not_fn(undoable)) && box->canUndo())
        fail(u, "Undo enabled with nothing to undo in " + box->objectName().toStdString());
      if (all(redoable) && !box->canRedo()) fail(u, "Redo greyed in " + box->objectName().toStdString());
      if (all(std::not_fn(redoable)) && box->canRedo())
        fail(u, "Redo enabled with nothing to redo in " + box->objectName().toStdString());
    }
  };

  // Keys typed one by one where the focus is, as a keyboard sends them: a
  // mantissa moves on to its power at an "e".
  const auto typeKeys = [&](TextBox* b, const QString& typed, bool caretMoved) {
    for (const QChar c : typed) {
      auto* at = qobject_cast<TextBox*>(b->window()->focusWidget());
      Unit* into = unitOf(at);
      if (into == nullptr) break;
      sendCharacter(at, c);
      changed(*into, at, true, caretMoved);
      reconcile(into);
      caretMoved = false;
    }
  };
  // A row made to hold `mantissa` and `power` as a person does it: each
  // box selected whole, erased and typed.
  const auto retype = [&](const char* mantissa, const char* power, const QString& m,
                          const QString& p) {
    for (const auto& [name, text] : {std::pair{mantissa, m}, std::pair{power, p}}) {
      auto* box = t.app.get<TextBox>(QString::fromLatin1(tab.form), QString::fromLatin1(name));
      box->setFocus();
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Backspace);
      changed(*unitOf(box), box, true, true);
      reconcile(unitOf(box));
      typeKeys(box, text, false);
    }
  };
  // The value of a row as the screen shows it, typed afresh where it is
  // none or outside [lo, hi].
  const auto rowHolding = [&](const char* mantissa, const char* power, double lo, double hi,
                              const QString& m, const QString& p) {
    auto v = rowValue(t.text(mantissa), t.text(power));
    if (!v || *v < lo || *v > hi) {
      retype(mantissa, power, m, p);
      v = rowValue(t.text(mantissa), t.text(power));
    }
    return v;
  };

  for (int step = 0; step < param.steps && failures < 5; ++step) {
    failedThisStep = false;
    reconcile(nullptr, false);
    const int kind = pick(30);
    trace = std::string(tab.form) + " tab " + std::to_string(tab.tab) + " " + param.language +
            " step " + std::to_string(step);
    if (kind < 2) {
      // A write of the program's the user sets off.
      const int which = pick(buttons.size() + lists.size() + 1);
      const auto rowsBefore = [&] {
        std::vector<Shown> rows;
        for (const Unit& u : units) rows.push_back(u.shown());
        return rows;
      }();
      if (which == static_cast<int>(buttons.size() + lists.size())) {
        const char* option = pick(2) == 0 ? "ita" : "eng";
        trace += " language " + std::string(option);
        t.app.click(QStringLiteral("Form4"), QString::fromLatin1(option));
      } else if (which < static_cast<int>(buttons.size())) {
        QAbstractButton* b = buttons[static_cast<std::size_t>(which)];
        if (!b->isEnabled() || !b->isVisibleTo(b->window())) continue;
        trace += " click " + b->objectName().toStdString();
        b->click();
      } else {
        QComboBox* l = lists[static_cast<std::size_t>(which) - buttons.size()];
        if (!l->isEnabled() || !l->isVisibleTo(l->window()) || l->count() == 0) continue;
        const int index = pick(static_cast<std::size_t>(l->count()));
        trace += " pick " + l->objectName().toStdString() + " " + std::to_string(index);
        t.app.pick(l->window()->objectName(), l->objectName(), index);
      }
      t.app.messages().clear();
      for (std::size_t i = 0; i < units.size(); ++i)
        if (units[i].shown() == rowsBefore[i]) units[i].mayHaveEnded();
      reconcile(nullptr);
      continue;
    }

    std::vector<Unit*> reachable;
    for (Unit& u : units)
      if (std::any_of(u.boxes.begin(), u.boxes.end(), [](const TextBox* b) {
            return b->isEnabled() && b->isVisibleTo(b->window()) && !b->isReadOnly();
          }))
        reachable.push_back(&u);
    if (reachable.empty()) continue;
    // Mostly the row changed last, so that its history grows long enough
    // to walk.
    Unit* chosen = reachable[static_cast<std::size_t>(pick(reachable.size()))];
    if (lastUnit != nullptr && pick(3) != 0 &&
        std::find(reachable.begin(), reachable.end(), lastUnit) != reachable.end())
      chosen = lastUnit;
    Unit& u = *chosen;
    lastUnit = chosen;
    std::vector<TextBox*> open;
    for (TextBox* b : u.boxes)
      if (b->isEnabled() && b->isVisibleTo(b->window()) && !b->isReadOnly()) open.push_back(b);
    TextBox* b = open[static_cast<std::size_t>(pick(open.size()))];
    b->window()->activateWindow();
    b->setFocus();
    reconcile(nullptr, false);  // a box that writes itself as it takes the focus

    if (kind < 10) {
      // Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z or the menu, in any box of the row.
      const int how = pick(6);
      const bool undo = how == 0 || how == 1 || how == 4;
      trace += " " + std::string(undo ? "undo" : "redo") + " way " + std::to_string(how) +
               " in " + b->objectName().toStdString() + " over " + str(u.shown());
      const Shown before = u.shown();
      switch (how) {
        case 0:
        case 1:
          QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier);
          break;
        case 2:
          QTest::keyClick(b, Qt::Key_Y, Qt::ControlModifier);
          break;
        case 3:
          QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
          break;
        case 4:
          ionvestra::test::triggerMenuAction(b, "edit-undo", "&Undo");
          break;
        default:
          ionvestra::test::triggerMenuAction(b, "edit-redo", "&Redo");
          break;
      }
      walk(u, undo, before);
      reconcile(&u);
      menuAgrees(u);
      t.app.messages().clear();
      continue;
    }

    // A change the user makes, at a caret or over a selection set here,
    // or where the last one left it.
    const ionvestra::app::TextPlace place = b->textPlace();
    const int size = static_cast<int>(b->text().size());
    const int caretWay = pick(3);
    if (caretWay == 0 && size > 0) {
      const int from = pick(static_cast<std::size_t>(size));
      b->setSelection(from, 1 + pick(static_cast<std::size_t>(size - from)));
    } else if (caretWay == 1) {
      b->setCursorPosition(pick(static_cast<std::size_t>(size) + 1));
    }
    const bool moved = b->textPlace() != place;
    trace += " in " + b->objectName().toStdString() + " over " + str(u.shown()) + " caret " +
             std::to_string(b->cursorPosition()) +
             (b->hasSelectedText() ? " selection " + std::to_string(b->selectionStart()) + "+" +
                                         std::to_string(b->selectedText().size())
                                   : std::string());
    const int route = pick(11);
    if (route < 5) {
      const QString typed = QString::fromUtf8(kTyped[pick(std::size(kTyped))]);
      trace += " typed " + typed.toStdString();
      typeKeys(b, typed, moved);
    } else if (route == 5) {
      // Backspace, Delete, or a cut of the selection.
      const int how = pick(3);
      trace += how == 0 ? " backspace" : how == 1 ? " delete" : " cut";
      if (how == 2)
        QTest::keyClick(b, Qt::Key_X, Qt::ControlModifier);
      else
        QTest::keyClick(b, how == 0 ? Qt::Key_Backspace : Qt::Key_Delete);
      changed(u, b, true, moved);
      reconcile(&u);
    } else if (route == 10) {
      // An input method's text, committed at the caret.
      const QString text = QString::fromUtf8(kPastes[pick(std::size(kPastes))]);
      trace += " committed " + text.toStdString();
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QCoreApplication::sendEvent(b, &commit);
      changed(u, b, true, moved);
      reconcile(&u);
    } else {
      const QString text = QString::fromUtf8(kPastes[pick(std::size(kPastes))]);
      trace += " route " + std::to_string(route) + " text " + text.toStdString();
      QGuiApplication::clipboard()->setText(text);
      switch (route) {
        case 6:
          QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
          break;
        case 7:
          b->pasteFitting();  // the menu's Paste
          break;
        case 8:
          b->insert(text);  // the program's own insert
          break;
        default:
          t.app.drop(b->window()->objectName(), b->objectName(), text);
          break;
      }
      changed(u, b, false, moved);
      reconcile(&u);
    }
    menuAgrees(u);
    t.app.messages().clear();

    // pH Acid-Base and pH Hydrolysis: Calculate, now and then, shows the
    // pH the rows shown give, each row that holds no value typed afresh.
    if (tab.tab == 0 && step % 25 == 24) {
      const int steps = t.selected("monop") ? 1 : t.selected("dip") ? 2 : t.selected("trip") ? 3 : 4;
      const bool base = t.selected("Base");
      trace += " calculate";
      const auto c = rowHolding("Text1", "Text2", 1e-6, 10, "1", "-1");
      std::vector<double> k;
      const char* const rows[][2] = {{"Text3", "Text4"}, {"Text6", "Text7"}, {"Text9", "Text10"},
                                     {"Text12", "Text13"}};
      for (int r = 0; r < steps; ++r)
        if (const auto v = rowHolding(rows[r][0], rows[r][1], 1e-14, 1, QStringLiteral("2"),
                                      QString::number(-3 - 2 * r)))
          k.push_back(*v);
      t.app.messages().clear();
      t.click("Command1");
      const bool fine = t.app.messages().empty();
      t.app.messages().clear();
      if (fine && c && static_cast<int>(k.size()) == steps) {
        ++checkedPh;
        EXPECT_NEAR(t.text("Text16").toDouble(), phOf(*c, k, base), 0.002)
            << trace << " C " << *c << " K1 " << k.front();
      }
      reconcile(nullptr);
    }
    // A salt of a strong acid and a weak base: its cation a weak acid of
    // Ka = Kw/Kb.
    if (tab.tab == 1 && step % 25 == 24 && t.selected("IdrolisiAcida") && !t.shown("bas(1)")) {
      trace += " calculate";
      const auto c = rowHolding("Text23", "Text22", 1e-6, 10, "1", "-1");
      const auto kb = rowHolding("bas(0)", "esp(0)", 1e-12, 1e-2, "1.8", "-5");
      t.app.messages().clear();
      t.click("Command17");
      const bool fine = t.app.messages().empty();
      t.app.messages().clear();
      if (fine && c && kb) {
        ++checkedPh;
        EXPECT_NEAR(t.text("Text36").toDouble(), phOf(*c, {1e-14 / *kb}, false), 0.002)
            << trace << " C " << *c << " Kb " << *kb;
      }
      reconcile(nullptr);
    }
  }
  EXPECT_EQ(failures, 0);
  EXPECT_GT(edits, param.steps / 4);
  EXPECT_GT(walked, param.steps / 20);
  if (tab.tab <= 1) {
    EXPECT_GT(checkedPh, param.steps / 1000);
  }
}

std::vector<Param> params() {
  std::vector<Param> all;
  for (const Tab& t : ionvestra::test::kTabs)
    for (const char* language : {"eng", "ita"}) all.push_back({t, language, 6000});
  return all;
}

INSTANTIATE_TEST_SUITE_P(EveryTab, RowHistoryModel, testing::ValuesIn(params()),
                         [](const auto& i) {
                           return "tab" + std::to_string(i.param.tab.tab) + "_" +
                                  i.param.language;
                         });

}  // namespace
