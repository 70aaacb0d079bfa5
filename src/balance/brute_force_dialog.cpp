#include "balance/brute_force_dialog.h"

#include <QEvent>
#include <QFont>
#include <QMetaObject>
#include <QFontMetrics>
#include <QPalette>
#include <algorithm>
#include <functional>

#include "balance/balance_tab.h"
#include "balance/balance_text.h"
#include "formula/species_boxes.h"
#include "ui/boxes.h"
#include "ui/dialogs.h"
#include "ui/tab_host.h"

namespace ionvestra::balance {

namespace {

using app::qs;

// The frame stands a margin in from the dialog's edges, so that its
// caption, the share tested, does not run along them.
constexpr int frameLeftTwips = 90;
constexpr int frameTopTwips = 60;
constexpr int frameWidthTwips = 5325 - 2 * frameLeftTwips;
// The bar runs between the frame's borders, a margin from each.
constexpr int barLeftTwips = 60;

// A caption with its count: every digit where they fit the room, else the
// most significant digits that do, six at least.
QString fitted(const QFontMetrics& metrics, int room, const std::function<std::string(int)>& text) {
  QString caption = qs(text(0));
  for (int digits = 15; digits >= 6 && metrics.horizontalAdvance(caption) > room; --digits)
    caption = qs(text(digits));
  return caption;
}

// The room of a frame's title: from where the style starts it to as far
// from the right edge, and never closer to either edge than two pixels
// (some styles start the title on the frame's edge).
int titleRoom(const QGroupBox* frame) {
  return frame->width() - 2 * std::max(app::frameTitleRect(frame).left(), 2);
}

}  // namespace

BruteForceDialog::BruteForceDialog(app::UserForm1& form, BalanceTab& tab)
    : QObject(&form), m_form(form), m_tab(tab) {
  const bool en = tab.startedInEnglish();
  m_form.setFixedSize(app::fromTwips(5325), app::fromTwips(1845));
  c.FrameProgress = m_form.FrameProgress;
  app::placeTwips(c.FrameProgress,
                  {frameLeftTwips, frameTopTwips, frameWidthTwips, 1845 - 2 * frameTopTwips});
  c.LabelProgress =
      app::makeLabel(c.FrameProgress, "LabelProgress", {}, {barLeftTwips, 1440, 0, 255});
  c.LabelProgress->setAutoFillBackground(true);
  QPalette bar = c.LabelProgress->palette();
  bar.setColor(QPalette::Window, QColor(0, 0, 255));
  c.LabelProgress->setPalette(bar);
  c.LabelProgress->setFrameStyle(QFrame::Box | QFrame::Plain);
  c.Label1 = app::makeLabel(c.FrameProgress, "Label1", {}, {240, 330, 4800, 300});
  QFont bold = c.Label1->font();
  bold.setBold(true);
  bold.setPointSizeF(app::designPoints(9.75));
  c.Label1->setFont(bold);
  c.Label2 = app::makeLabel(c.FrameProgress, "Label2", qs(caption::Label2.pick(en)),
                            {240, 780, 2400, 255});
  c.Command2 = app::makeButton(c.FrameProgress, "Command2", qs(caption::Go.pick(en)),
                               {2760, 720, 1095, 375});
  c.Command1 = app::makeButton(c.FrameProgress, "Command1", qs(caption::Exit.pick(en)),
                               {3960, 720, 1095, 375});
  c.Command2->onClick = [this] { Command2_Click(); };
  c.Command1->onClick = [this] { Command1_Click(); };
  app::centreOnScreen(m_form);
  m_form.installEventFilter(this);
}

BruteForceDialog::~BruteForceDialog() {
  stopAndJoin();
}

void BruteForceDialog::stopAndJoin() {
  BruteStop = true;
  if (m_worker.joinable()) m_worker.join();
  m_searching = false;
  ++m_run;
}

bool BruteForceDialog::eventFilter(QObject* watched, QEvent* event) {
  // Closing the program ends a running search before the window goes.
  if (watched == &m_form && event->type() == QEvent::Close && m_tab.program().closed())
    stopAndJoin();
  return QObject::eventFilter(watched, event);
}

// Tested over total, kept within 0..1: the search runs on a checked
// reaction, whose count cannot pass the total, but the bar and the
// texts must never claim more than all of it whatever happens.
double BruteForceDialog::shareOf(std::uint64_t tested) const {
  const double share = m_total > 0 ? static_cast<double>(tested) / m_total : 0.0;
  return std::clamp(share, 0.0, 1.0);
}

void BruteForceDialog::setBar(double share) {
  const double full = frameWidthTwips - 2 * barLeftTwips;
  const float width = static_cast<float>(full * share);
  const int pixels = app::fromTwips(static_cast<int>(width));
  c.LabelProgress->resize(pixels, c.LabelProgress->height());
  // Nothing tested shows no bar: a bar narrower than a pixel would draw
  // its border alone, a stub.
  c.LabelProgress->setVisible(pixels > 0);
}

void BruteForceDialog::setCount(const std::function<std::string(int)>& text) {
  c.Label1->setText(fitted(c.Label1->fontMetrics(), c.Label1->contentsRect().width(), text));
}

void BruteForceDialog::setTitle(const std::function<std::string(int)>& text) {
  c.FrameProgress->setTitle(
      fitted(c.FrameProgress->fontMetrics(), titleRoom(c.FrameProgress), text));
}

void BruteForceDialog::setUp(double total) {
  BruteStop = false;
  // Over the window that waits on it, wherever that window stands.
  if (!m_form.isVisible()) app::centreOver(m_form, m_tab.c.Check1->window());
  m_form.show();
  const char separator = app::regionalDecimalSeparator();
  setCount([&](int digits) { return setUpCountText(total, separator, digits); });
  // A one-per-cent sliver while the caption says 0%: the dialog shows at
  // once that it is a progress bar, before anything has been tested.
  setBar(0.01);
  setTitle([&](int digits) { return setUpProgressText(total, separator, digits); });
  c.Command2->show();
  c.Label2->show();
}

void BruteForceDialog::Command2_Click() {
  if (m_searching || !m_tab.c.Check1->isChecked()) return;
  // The formulas may have changed since Find Coefficients: the search runs
  // only on a reaction that passes its checks now, and takes its element
  // counts from that check.
  const auto check = m_tab.checkedReaction();
  if (!check) return;
  if (app::unfinishedBoxTold(m_tab.program(), m_tab.c.max2)) return;
  const double max = app::readBox(m_tab.c.max2);
  if (const Message m = checkMaxAtGo(max); m != Message::None) {
    m_tab.showMessage(m);
    return;
  }
  c.Label2->hide();
  c.Command2->hide();
  // The masses as they stand now: the search works on this copy, so a
  // formula edited meanwhile cannot change the reaction under it.
  for (int s = 0; s < slotCount; ++s) {
    m_masses[s] = m_tab.species().SpeciesMolarMass[s];
    m_formulas[s] = m_tab.species().speciesBox(s)->text();
  }
  m_groups = repeatedSpecies(m_tab.speciesEntries());
  const BruteInput input{m_masses, max, elementRows(*check), check->exact, m_groups};
  m_total = announcedTotal(m_masses, max, fromZeroOf(m_groups));
  BruteStop = false;
  const bool en = m_tab.english();
  const char separator = app::regionalDecimalSeparator();
  setCount([&](int digits) { return goCountText(m_total, en, separator, digits); });
  m_form.show();
  if (m_worker.joinable()) m_worker.join();
  m_searching = true;
  m_latest = 0;
  m_stepPending = false;
  const std::uint64_t run = ++m_run;
  m_worker = std::jthread([this, input, run] {
    const BruteResult r = bruteForceSearch(input, BruteStop, [this, run](std::uint64_t tested) {
      m_latest = tested;
      // One pending step at a time: the dialog shows the latest count.
      if (!m_stepPending.exchange(true))
        QMetaObject::invokeMethod(
            this,
            [this, run] {
              m_stepPending = false;
              if (run == m_run) showStep(m_latest);
            },
            Qt::QueuedConnection);
    });
    QMetaObject::invokeMethod(
        this,
        [this, r, run] {
          if (run == m_run) finish(r);
        },
        Qt::QueuedConnection);
  });
}

void BruteForceDialog::showStep(std::uint64_t tested) {
  if (!m_searching) return;
  const bool en = m_tab.english();
  const double done = static_cast<double>(tested);
  const char separator = app::regionalDecimalSeparator();
  const double left = std::max(0.0, m_total - done);
  setCount([&](int digits) { return stepCountText(left, en, separator, digits); });
  setTitle([&](int digits) {
    return stepProgressText(shareOf(tested), m_total, en, separator, digits);
  });
  setBar(shareOf(tested));
}

void BruteForceDialog::finish(const BruteResult& r) {
  if (m_worker.joinable()) m_worker.join();
  if (r.outcome == BruteOutcome::Exhausted) showStep(r.tested);
  m_searching = false;
  if (r.outcome == BruteOutcome::Stopped) return;
  if (r.outcome == BruteOutcome::Exhausted) {
    m_form.hide();
    m_tab.showMessage(Message::BruteNotFound);
    return;
  }
  m_form.hide();
  for (int s = 0; s < slotCount; ++s) {
    if (m_tab.species().speciesBox(s)->text() != m_formulas[s]) {
      m_tab.showMessage(Message::ReactionChangedDuringSearch);
      return;
    }
  }
  m_tab.showBruteForceHit(r.c, m_masses, m_groups);
  m_tab.showAmountsAfterHit();
}

void BruteForceDialog::Command1_Click() {
  // The search ends here and now rather than at its next look at the stop
  // request, so that a set-up made at once finds no search still running.
  stopAndJoin();
  m_form.hide();
}

}  // namespace ionvestra::balance
