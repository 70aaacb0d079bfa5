#pragma once
// The Concentration tab's density set-up (tab 5, on Form3): the density
// grids, the solute picker DensityDbase in frame Frame4, and the kind and
// unit lists Combo1..Combo3 of the dilution and mixer. The evaluations
// themselves are the pure functions of density/density.h; the write*
// helpers here put a result on the tab's controls, found by name.

#include <QObject>

#include "density/density.h"

class QWidget;

namespace ionvestra::app {
class TabHost;
class ListBox;
}  // namespace ionvestra::app

namespace ionvestra::density {

class DensityPicker final : public QObject {
  Q_OBJECT
 public:
  DensityPicker(QWidget* page, app::TabHost& program);

  // Run once by the window's set-up: builds the grids, fills Combo1..Combo3
  // (selecting item 0 of each) and the picker's 308 items.
  void Form_Load();
  // The Italian captions, put up once when the settings say Italian.
  void ApplyItalianCaptions();

  // Choosing item k = 1..307 writes its formula into the formula box Text1;
  // the header (0) writes nothing.
  void DensityDbase_Click();

  // Check1 taking the focus while ticked empties Text2. Hooked to Check1 by
  // Form_Load when the box is already on the page.
  void Check1_GotFocus();

  // The grids DbWw, DbMolarity, DbDensity; empty until Form_Load.
  [[nodiscard]] const DensityGrids& grids() const { return m_grids; }

  // For evalDensityW / evalDensityM and the query they ran: hides Label15
  // and Label16 and turns `density` black; then, for a result that changes
  // the density, stores it in `member`, writes the box, and shows the
  // colour, warning and, for a tabled density, the highest tabled % w/w in
  // Text2; a concentration given without a density (withoutDensity) sets
  // `member` to 0 (unknown). Returns whether the density was written.
  bool writeSolutionDensity(const DensityQuery& query, const DensityResult& result,
                            double& member);
  // For the five others: the density into `member` and the box named
  // `boxName` (Text7, Text14 or Text19); nothing when the result changes
  // nothing. Returns whether the density was written.
  bool writeDensity(const DensityResult& result, double& member, const char* boxName);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placePicker();
  void fillUnitLists();
  void markSolutesWithoutTables();
  template <typename T>
  T* find(const char* name) const;

  QWidget* m_page;
  app::TabHost& m_program;
  app::ListBox* DensityDbase = nullptr;
  DensityGrids m_grids;
};

}  // namespace ionvestra::density
