#pragma once
// The "pH Acid-Base" tab (tab 0, on Form1): acid or base, one to four
// ionization steps, the concentration and the constants typed in any of
// their three forms or picked from a list; "Calculate" shows [H+], pH and
// every species with its share. The controls stand on the strip's page
// itself, measured from the strip's corner like every other tab's; the
// chemistry is the acidbase core's.

#include <QObject>
#include <array>

#include "acidbase/acidbase_inputs.h"
#include "common/constant_entry.h"
#include "tables/reference_tables.h"
#include "ui/controls.h"

namespace ionvestra::app {
class TabHost;
}

namespace ionvestra::acidbase {

class AcidBaseTab final : public QObject {
  Q_OBJECT
 public:
  // The tables are read at each pick, not here: they are loaded later in
  // the start-up and must outlive the tab.
  AcidBaseTab(QWidget* page, app::TabHost& program, const app::PkaTable& acids,
              const app::PkbTable& bases);

  // The Italian captions, put up once at start-up when the settings say
  // Italian. Messages follow the language flag when they are shown.
  void ApplyItalianCaptions();

  // One constant row: mantissa, power of ten, pK and its "C" button.
  struct ConstantRow {
    app::TextBox* mantissa = nullptr;
    app::TextBox* power = nullptr;
    app::TextBox* pK = nullptr;
    app::CommandButton* clear = nullptr;
  };

  struct Controls {
    app::Frame* Frame1 = nullptr;  // concentration
    app::Frame* Frame2 = nullptr;  // acid or base
    app::Frame* Frame3 = nullptr;  // type
    app::Frame* Frame4 = nullptr;  // constants and lists
    app::Frame* Frame5 = nullptr;  // calculate and results
    app::OptionButton* Acid = nullptr;
    app::OptionButton* Base = nullptr;
    app::OptionButton* monop = nullptr;
    app::OptionButton* dip = nullptr;
    app::OptionButton* trip = nullptr;
    app::OptionButton* tetrap = nullptr;
    app::Label* Label23 = nullptr;      // type label "HA", "H  A", "BOH", "B(OH)"
    app::Label* Label24 = nullptr;      // its subscript digit
    app::Label* Label25 = nullptr;      // the note on strong species
    app::TextBox* Text1 = nullptr;      // concentration mantissa
    app::TextBox* Text2 = nullptr;      // concentration power of ten
    std::array<ConstantRow, 4> rows{};  // K1..K4: Text3..Text14, Command3..Command6
    app::ListBox* Acidi = nullptr;
    app::ListBox* Basi = nullptr;
    app::CommandButton* Command1 = nullptr;  // Calculate
    app::CommandButton* Command2 = nullptr;  // Clear All
    app::TextBox* Text15 = nullptr;          // [H+]
    app::TextBox* Text16 = nullptr;          // pH
    std::array<app::TextBox*, 5> species{};  // Text17..Text21
    std::array<app::Label*, 5> units{};      // Label18, Label19, Label22, Label36, Label40
    std::array<app::TextBox*, 5> perc2{};
    std::array<app::Label*, 8> indissociata{};
    std::array<app::Label*, 8> IoneI{};
    std::array<app::Label*, 6> IoneII{};
    std::array<app::Label*, 4> IoneIII{};
    std::array<app::Label*, 2> IoneIV{};
  };
  [[nodiscard]] const Controls& controls() const { return c; }

 private:
  void buildKindAndType(QWidget* page);
  void buildConcentration(QWidget* page);
  void buildConstants(QWidget* page);
  void buildResults(QWidget* page);
  void connectHandlers();

  void Command1_Click();
  void Command2_Click();
  void emptyResults();  // every result box, the shares included
  // The constant rows and every result box; the options stay.
  void emptyConstantsAndResults();
  void ClearRow(int row);  // Command3_Click .. Command6_Click
  void Acid_Click();
  void Base_Click();
  void TypeClick(int steps);  // monop_Click .. tetrap_Click
  void Acidi_Click();
  void Basi_Click();
  void ListClick(app::ListBox* list, const app::PkTable& table, Kind kind);

  // Text3_KeyUp .. Text14_KeyUp, by the kind of box, run on every change
  // the user makes to the box.
  void MantissaKeyUp(int row);
  void PowerKeyUp(int row);
  void PkKeyUp(int row);

  // Shows the species rows and type label of (kind, steps).
  void Layout(Kind kind, int steps);
  void placeTypeDigit(Kind kind);
  [[nodiscard]] Kind selectedKind() const;
  [[nodiscard]] int selectedSteps() const;
  void showResults(const Result& r, int steps, double concentration);
  void fillRowFromPk(int row, const std::string& pK);

  [[nodiscard]] EntryTexts entryTexts() const;
  void writeEntryTexts(const EntryTexts& t);

  Controls c;
  app::TabHost& m_program;
  const app::PkaTable& m_acids;
  const app::PkbTable& m_bases;
  UnreadListedRows m_unreadListed;
};

}  // namespace ionvestra::acidbase
