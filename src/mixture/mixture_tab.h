#pragma once
// The "pH Mixture" tab (tab 2, on Form3): two acids or two bases, side 1
// on the left ("Acid 1", Frame19) and side 2 on the right ("Acid 2",
// Frame20), each with its concentration in the mixture and up to four
// constants typed in any of their three forms or picked from a list;
// "Calculate" shows [H+], pH and every species of both sides with its
// share. The chemistry is the mixture core's.

#include <QObject>
#include <array>

#include "common/constant_entry.h"
#include "mixture/mixture_solver.h"
#include "ui/controls.h"

class QWidget;

namespace ionvestra::app {
class TabHost;
struct PkTable;
}  // namespace ionvestra::app

namespace ionvestra::mixture {

class MixtureTab final : public QObject {
  Q_OBJECT
 public:
  MixtureTab(QWidget* page, app::TabHost& program);

  // Run once by the window's set-up: the help text in the language of
  // the moment.
  void Form_Load();
  // The Italian captions, put up once when the settings say Italian.
  void ApplyItalianCaptions();

  // Constant row i (1..8): rows 1..4 are K1..K4 of side 2, rows 5..8 those
  // of side 1, as the boxes cappa(i), esp2(i), logr2(i) are numbered.
  struct ConstantRow {
    app::TextBox* cappa = nullptr;        // mantissa
    app::TextBox* esp2 = nullptr;         // power of ten
    app::TextBox* logr2 = nullptr;        // pK
    app::CommandButton* clear = nullptr;  // Command19..22 (rows 1..4), Command15..18 (5..8)
  };

  struct Controls {
    app::Frame* Frame19 = nullptr;  // side 1
    app::Frame* Frame20 = nullptr;  // side 2
    app::Frame* Frame21 = nullptr;  // calculate and results
    app::OptionButton* Acido1 = nullptr;
    app::OptionButton* Base1 = nullptr;
    app::ListBox* selAcido = nullptr;
    app::ListBox* selBase = nullptr;
    app::ListBox* selAcido2 = nullptr;
    app::ListBox* selBase2 = nullptr;
    app::TextBox* Text29 = nullptr;           // side 1 concentration
    app::TextBox* Text21 = nullptr;           // side 2 concentration
    std::array<ConstantRow, 9> rows{};        // index 1..8; 0 unused
    app::CommandButton* Command12 = nullptr;  // Calculate
    app::CommandButton* Command2 = nullptr;   // Clear All
    app::TextBox* Text28 = nullptr;           // [H+]
    app::TextBox* Text27 = nullptr;           // pH
    std::array<app::TextBox*, 10> specie{};   // 0..4 side 1, 5..9 side 2
    std::array<app::TextBox*, 10> perc2{};
    std::array<app::Label*, 5> rowCaptions{};  // Label43, Label39..Label42
    app::PaintedPicture* Image12 = nullptr;    // help picture
    app::MultiLineBox* Text22 = nullptr;       // help panel
  };
  [[nodiscard]] const Controls& controls() const { return c; }

 private:
  void buildSide(app::Frame* frame, int firstRow, const char* const clearNames[4]);
  void buildResults();
  void connectHandlers();

  void Command12_Click();
  void showResults(const Result& r);
  void Command2_Click();
  void ModeClick(Mode mode);  // Acido1_Click, Base1_Click
  void ClearRow(int row);     // Command15_Click .. Command22_Click
  void emptyRows(int first, int last);
  void emptySpecies();

  void cappa_KeyUp(int row);
  void esp2_KeyUp(int row);
  void logr2_KeyUp(int row);
  void ListClick(app::ListBox* list, const app::PkTable& table, int firstRow);
  void fillRowFromPk(int row, const std::string& pK);
  [[nodiscard]] bool unreadListedRowLeft() const;

  void ConcentrationChange(app::TextBox* box, double& stored);  // Text29/Text21_Change
  void Image12_Click();
  void Text22_Click();

  Controls c;
  app::TabHost& m_program;
  UnreadListedRows m_unreadListed;
  double MixConc1 = 0;  // mol/L, kept up to date by every change of Text29
  double MixConc2 = 0;  // likewise by Text21's
  bool MixHelpShown = false;
};

}  // namespace ionvestra::mixture
