#pragma once
// The brute-force progress dialog (UserForm1): the set-up texts, Go!
// checking the reaction again and running the search on a worker thread
// that posts its progress here, and Exit, which ends the search (it stops
// within milliseconds) and hides the dialog.

#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "balance/amounts.h"
#include "balance/brute_force.h"
#include "balance/coefficients.h"
#include "ui/controls.h"

namespace ionvestra::app {
class UserForm1;
}

namespace ionvestra::balance {

class BalanceTab;

class BruteForceDialog final : public QObject {
  Q_OBJECT
 public:
  BruteForceDialog(app::UserForm1& form, BalanceTab& tab);
  ~BruteForceDialog() override;

  // The set-up of Find Coefficients with "Brute Force" ticked.
  void setUp(double total);
  void Command2_Click();  // Go!
  void Command1_Click();  // Exit
  [[nodiscard]] bool searching() const { return m_searching; }
  // The texts and the bar after `tested` combinations, as the search
  // posts them; nothing unless a search runs.
  void showStep(std::uint64_t tested);

  struct Controls {
    app::Frame* FrameProgress = nullptr;
    app::Label* LabelProgress = nullptr;
    app::Label* Label1 = nullptr;
    app::Label* Label2 = nullptr;
    app::CommandButton* Command2 = nullptr;
    app::CommandButton* Command1 = nullptr;
  } c;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void finish(const BruteResult& result);
  void setBar(double share);
  // The count label and the frame's title, from their text with the count
  // in full (0) or in so many significant digits.
  void setCount(const std::function<std::string(int)>& text);
  void setTitle(const std::function<std::string(int)>& text);
  void stopAndJoin();
  [[nodiscard]] double shareOf(std::uint64_t tested) const;

  app::UserForm1& m_form;
  BalanceTab& m_tab;
  std::atomic<bool> BruteStop{false};
  bool m_searching = false;
  double m_total = 0;
  SlotValues m_masses{};
  // The species written more than once as the search reads them, to show
  // a hit by.
  std::vector<SameSpecies> m_groups;
  // The formulas the search was started on: a hit belongs to them only.
  std::array<QString, slotCount> m_formulas;
  std::atomic<std::uint64_t> m_latest{0};
  std::atomic<bool> m_stepPending{false};
  // Which Go! a queued progress step or end belongs to: one that arrives
  // after its search was stopped is dropped, not taken for the next one's.
  std::uint64_t m_run = 0;
  std::jthread m_worker;
};

}  // namespace ionvestra::balance
