// Every number box takes the unit the user reads at it: the caption on
// its row to its right, the option chosen there, the kind chosen in the
// list under it, or the bracket of the heading over its column, in each
// state of those options and in both languages. The unit is read here
// from the widgets on the screen, as the user reads them, and set against
// the one the box's role gives it (unitOf); a box whose quantity has a
// unit no caption shows takes the one its quantity has.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <functional>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app_driver.h"
#include "common/written_unit.h"
#include "ui/number_box.h"
#include "ui/number_roles.h"

namespace {

using ionvestra::test::AppDriver;

QRect inWindow(const QWidget* w) { return {w->mapTo(w->window(), QPoint(0, 0)), w->size()}; }

// The boxes whose quantity has a unit that nothing beside them shows: the
// final concentrations of a buffer and the ionic strengths set, in mol/L
// as every concentration of their tabs; a molar mass in g/mol.
// Each with the English caption the user reads on its left.
struct Unshown {
  const char* unit;
  const char* caption;
};
const std::map<std::string, Unshown> kUnshownUnits = {
    {"Form3/Text36", {"mol/L", "C acid"}},
    {"Form3/Text37", {"mol/L", "C base"}},
    {"Form3/Text41", {"mol/L", "Set Ionic Strength to"}},
    {"Form4/Text1", {"mol/L", "Set Ionic Strength to"}},
    {"Form3/PesoMolare", {"g/mol", "Molar mass"}},
};

// The caption nearest the box on its row to its left.
QString captionOnTheLeft(const QWidget* box) {
  const QRect b = inWindow(box);
  QString caption;
  int gap = INT_MAX;
  for (const QWidget* w : box->window()->findChildren<const QWidget*>()) {
    const auto* label = qobject_cast<const QLabel*>(w);
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    if (!w->isVisible() || (label == nullptr && button == nullptr)) continue;
    const QString text = label != nullptr ? label->text() : button->text();
    const QRect r = inWindow(w);
    if (text.trimmed().isEmpty() || b.center().y() < r.top() || b.center().y() > r.bottom() ||
        r.left() >= b.left())
      continue;
    if (b.left() - r.left() < gap) {
      gap = b.left() - r.left();
      caption = text.simplified();
    }
  }
  return caption;
}


// The longest run of a caption's words, after its "=" where it has one,
// that is a unit; a bracket about a word is no part of it ("(g)").
QString unitWords(const QString& caption) {
  QStringList words = caption.section(u'=', -1).simplified().split(u' ', Qt::SkipEmptyParts);
  for (QString& w : words)
    if (w.startsWith(u'(') && w.endsWith(u')')) w = w.mid(1, w.size() - 2);
  QString best;
  for (qsizetype i = 0; i < words.size(); ++i)
    for (qsizetype n = 1; i + n <= words.size(); ++n) {
      const QString run = words.mid(i, n).join(u' ');
      if (run.size() > best.size() && ionvestra::readUnit(run.toStdString())) best = run;
    }
  return best;
}

bool isCaptionLike(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) != nullptr ||
         qobject_cast<const QAbstractButton*>(w) != nullptr ||
         qobject_cast<const QLineEdit*>(w) != nullptr ||
         qobject_cast<const QComboBox*>(w) != nullptr;
}

// A caption's pieces between its gaps, the runs of two blanks or more:
// a caption laid under a box, "n =              mol", holds the box in
// its gap, and shows "mol" to the right of it.
QStringList pieces(const QString& caption) {
  static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
  return caption.trimmed().split(gap, Qt::SkipEmptyParts);
}

// Whether a caption is the "x 10" between a mantissa and its power.
bool timesTen(const QString& caption) {
  static const QRegularExpression ten(QStringLiteral("^(?:[x×·*]\\s*)?10$"));
  return ten.match(caption.trimmed()).hasMatch();
}

// What stands first to the right of `from` (the box's right edge) on the
// box's row, in its frame: a caption, an option, another box. For a
// caption, `seen` is the piece of it the user reads there: the piece after
// the gap where the caption lies under the box, else its first.
const QWidget* firstOnTheRight(const QWidget* box, int from, QString* seen) {
  const QRect b = inWindow(box);
  const int middle = b.center().y();
  const QWidget* nearest = nullptr;
  int gap = INT_MAX;
  for (const QWidget* w : box->parentWidget()->findChildren<const QWidget*>()) {
    if (w == box || !w->isVisible() || !isCaptionLike(w)) continue;
    if (qobject_cast<const QLineEdit*>(w) && qobject_cast<const QComboBox*>(w->parentWidget()))
      continue;
    const QRect r = inWindow(w);
    if (middle < r.top() || middle > r.bottom() || r.right() < from) continue;
    QString words;
    int at = r.left();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      const QStringList p = pieces(label->text());
      if (r.left() < b.left() && from == b.right() + 1) {
        if (p.size() < 2) continue;
        words = p.at(1);
        at = from;
      } else if (r.left() >= from - 1 && !p.isEmpty()) {
        words = p.at(0);
      } else {
        continue;
      }
    } else if (r.left() < from - 1) {
      continue;
    }
    if (at - from < gap) {
      gap = at - from;
      nearest = w;
      *seen = words;
    }
  }
  return nearest;
}

// The options on the box's row to its right, in its frame.
std::vector<QRadioButton*> optionsOnTheRow(const QWidget* box) {
  const QRect b = inWindow(box);
  std::vector<QRadioButton*> found;
  for (QRadioButton* o : box->parentWidget()->findChildren<QRadioButton*>()) {
    const QRect r = inWindow(o);
    if (o->isVisible() && b.center().y() >= r.top() && b.center().y() <= r.bottom() &&
        r.left() >= b.right() - 1)
      found.push_back(o);
  }
  return found;
}

// The list right under the box, in its frame, that chooses what it holds.
QComboBox* listUnder(const QWidget* box) {
  const QRect b = inWindow(box);
  for (QComboBox* list : box->parentWidget()->findChildren<QComboBox*>()) {
    const QRect r = inWindow(list);
    if (list->isVisible() && r.top() >= b.bottom() - 1 && r.top() - b.bottom() < b.height() &&
        r.left() < b.right() && r.right() > b.left())
      return list;
  }
  return nullptr;
}

// The bracket of a heading over the box's column, as a table is read: the
// brackets of "(formula)   (g/mol)   (g)   (mol)" stand over the columns of
// boxes under it in their order.
QString headingOver(const QWidget* box) {
  const QRect b = inWindow(box);
  const QLabel* heading = nullptr;
  for (const QLabel* label : box->parentWidget()->findChildren<const QLabel*>()) {
    const QRect r = inWindow(label);
    if (!label->isVisible() || r.bottom() > b.top() || !label->text().contains(u'(')) continue;
    if (b.center().x() < r.left() || b.center().x() > r.right()) continue;
    if (heading == nullptr || r.bottom() > inWindow(heading).bottom()) heading = label;
  }
  if (heading == nullptr) return {};
  const QRect h = inWindow(heading);
  std::vector<int> columns;
  for (const QLineEdit* other : box->parentWidget()->findChildren<const QLineEdit*>()) {
    const QRect r = inWindow(other);
    if (other->isVisible() && r.center().x() >= h.left() && r.center().x() <= h.right() &&
        b.center().y() >= r.top() && b.center().y() <= r.bottom())
      columns.push_back(r.center().x());
  }
  std::sort(columns.begin(), columns.end());
  const auto column = std::find(columns.begin(), columns.end(), b.center().x()) - columns.begin();
  static const QRegularExpression bracket(QStringLiteral("\\(([^()]*)\\)"));
  qsizetype k = 0;
  for (auto m = bracket.globalMatch(heading->text()); m.hasNext(); ++k) {
    const QString inside = m.next().captured(1);
    if (k == column) return unitWords(inside);
  }
  return {};
}

// The unit the user reads at the box now.
QString unitSeen(const QWidget* box) {
  QString words;
  const QWidget* right = firstOnTheRight(box, inWindow(box).right() + 1, &words);
  // A mantissa's row reads on past "x 10" and its power: "[1.8] x 10 [-5] mol/L".
  if (qobject_cast<const QLabel*>(right) != nullptr && timesTen(words)) {
    const QWidget* power = firstOnTheRight(box, inWindow(right).right() + 1, &words);
    if (qobject_cast<const QLineEdit*>(power) != nullptr)
      right = firstOnTheRight(box, inWindow(power).right() + 1, &words);
  }
  if (qobject_cast<const QRadioButton*>(right) != nullptr) {
    for (const QRadioButton* o : optionsOnTheRow(box))
      if (o->isChecked()) {
        const QString unit = unitWords(o->text());
        return unit.isEmpty() ? o->text().simplified() : unit;
      }
    return {};
  }
  if (qobject_cast<const QLabel*>(right) != nullptr) {
    if (const QString unit = unitWords(words); !unit.isEmpty()) return unit;
  }
  if (const QComboBox* list = listUnder(box)) return unitWords(list->currentText());
  return headingOver(box);
}

// Whether two writings are one unit: both none, or the same quantity at
// the same scale (a temperature by its name).
bool sameUnit(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return a.isEmpty() && b.isEmpty();
  const auto ua = ionvestra::readUnit(a.toStdString());
  const auto ub = ionvestra::readUnit(b.toStdString());
  if (!ua || !ub) return false;
  return ua->quantity == ub->quantity && std::abs(ua->scale / ub->scale - 1) < 1e-9 &&
         (ua->quantity != ionvestra::Quantity::Temperature || std::string(ua->name) == ub->name);
}

class RoleUnits : public testing::TestWithParam<const char*> {};

TEST_P(RoleUnits, EveryBoxTakesTheUnitItsScreenShows) {
  AppDriver app;
  app.writeFile("Ionvestra.ini", std::string(GetParam()) + "\r\n");
  app.start();
  app.messages().scriptQuestion(true);
  static const QRegularExpression index(QStringLiteral("\\(\\d+\\)$"));
  std::set<std::string> checked;
  int compared = 0;
  // Each tab shown as the user shows it, then the Calculator opened: the
  // boxes on the screen at that moment are read.
  const auto readShown = [&](const char* form) {
    for (const auto& role : ionvestra::app::numberBoxRoles()) {
      if (std::string(role.window) != form) continue;
      for (auto* box : app.window(QString::fromLatin1(form))
                           ->findChildren<ionvestra::app::TextBox*>()) {
        if (!box->isVisible() || QString(box->objectName()).remove(index) != QLatin1String(role.box))
          continue;
        const std::string key = std::string(form) + "/" + role.box;
        const std::string name = std::string(form) + "/" + box->objectName().toStdString();
        checked.insert(key);
        // Every state of what chooses the unit: the options on its row,
        // the list under it.
        std::vector<std::function<void()>> states{[] {}};
        for (QRadioButton* o : optionsOnTheRow(box)) states.push_back([o] { o->click(); });
        if (QComboBox* list = listUnder(box)) {
          for (int i = 0; i < list->count(); ++i)
            states.push_back([&app, form, list, i] {
              app.pick(QString::fromLatin1(form), list->objectName(), i);
            });
        }
        for (const auto& state : states) {
          state();
          QString seen = unitSeen(box);
          const auto unshown = kUnshownUnits.find(key);
          if (unshown != kUnshownUnits.end()) {
            EXPECT_TRUE(seen.isEmpty()) << name << " shows " << seen.toStdString();
            if (std::string(GetParam()) == "eng") {
              EXPECT_EQ(captionOnTheLeft(box).toStdString(), unshown->second.caption) << name;
            }
            seen = QString::fromUtf8(unshown->second.unit);
          }
          const QString taken = ionvestra::app::unitOf(box);
          ++compared;
          EXPECT_TRUE(sameUnit(seen, taken))
              << GetParam() << " " << name << ": the screen shows \"" << seen.toStdString()
              << "\", the box takes \"" << taken.toStdString() << "\"";
        }
      }
    }
  };
  for (int tab = 0; tab < 10; ++tab) {
    for (const char* form : {"Form1", "Form3", "Form4"})
      if (app.window(QString::fromLatin1(form))->isVisible()) {
        app.selectTab(QString::fromLatin1(form), tab);
        break;
      }
    for (const char* form : {"Form1", "Form3", "Form4"}) {
      QWidget* window = app.window(QString::fromLatin1(form));
      if (window != nullptr && window->isVisible()) readShown(form);
    }
  }
  app.selectTab(QStringLiteral("Form1"), 4);
  app.type(QStringLiteral("Form1"), QStringLiteral("R1"), QStringLiteral("H2"));
  app.dblClick(QStringLiteral("Form1"), QStringLiteral("Rmoli(0)"));
  readShown("Form2");
  for (const auto& role : ionvestra::app::numberBoxRoles())
    EXPECT_TRUE(checked.contains(std::string(role.window) + "/" + role.box))
        << role.window << "/" << role.box << " was never on the screen";
  // Each box of every array, in each state of its options and lists.
  EXPECT_GT(compared, 200);
}

INSTANTIATE_TEST_SUITE_P(Language, RoleUnits, testing::Values("eng", "ita"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
