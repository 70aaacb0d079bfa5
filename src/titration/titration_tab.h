#pragma once
// The "Titration" tab (tab 3, on Form1): the acid's type, the analyte and
// the titrant with their concentrations and constants (typed in any of
// their three forms or picked from a list), and the picture button that
// computes the pH at the key points and draws the titration curve. The
// chemistry is the titration core's; this class reads and writes boxes.

#include <QObject>
#include <array>

#include "common/constant_entry.h"
#include "titration/titration.h"
#include "ui/controls.h"

class QWidget;

namespace ionvestra::app {
class SpacedCaption;
class TabHost;
}

namespace ionvestra::titration {

class TitrationPlot;

class TitrationTab final : public QObject {
  Q_OBJECT
 public:
  TitrationTab(QWidget* page, app::TabHost& program);

  // Run once by the window's set-up: the help text in the start language.
  // Writes the help text in the given language (the start-up's).
  void Form_Load(bool english);
  // The Italian captions, put up once when the settings say Italian.
  void ApplyItalianCaptions();

  // Constant row i: mantissa, power of ten, pK. Rows 0..4 stand in the
  // analyte's frame (0 Kb, 1..4 Ka1..Ka4), rows 5..9 in the titrant's
  // (5 Kb, 6..9 Ka1..Ka4).
  struct ConstantRow {
    app::TextBox* cappa = nullptr;
    app::TextBox* esp2 = nullptr;
    app::TextBox* logr2 = nullptr;
    app::Label* caption = nullptr;  // Label69, kacido(1..4), Label67, kacido(5..8)
  };

  struct Controls {
    app::Frame* Frame17 = nullptr;          // acid type
    app::Frame* Frame11 = nullptr;          // analyte
    app::Frame* Frame16 = nullptr;          // titrant
    app::Frame* Frame19 = nullptr;          // results
    std::array<app::OptionButton*, 4> H{};  // H1..H4
    app::OptionButton* titrAcido = nullptr;
    app::OptionButton* titrBase = nullptr;
    app::OptionButton* titrAcido2 = nullptr;
    app::OptionButton* titrBase2 = nullptr;
    app::Label* Label71 = nullptr;   // analyte concentration caption
    app::Label* Label66 = nullptr;   // titrant concentration caption
    app::Label* Label68 = nullptr;   // volume caption
    app::TextBox* Text28 = nullptr;  // analyte concentration, mol/L
    app::TextBox* Text29 = nullptr;  // titrant concentration, mol/L
    app::TextBox* Text30 = nullptr;  // analyte volume, mL
    std::array<ConstantRow, 10> rows{};
    app::ListBox* selAcido2 = nullptr;
    app::ListBox* selBase2 = nullptr;
    app::ListBox* selAcido3 = nullptr;
    app::ListBox* selBase3 = nullptr;
    app::CommandButton* Command8 = nullptr;
    app::SpacedCaption* Label70 = nullptr;  // header over the result columns
    std::array<app::TextBox*, 6> Text31{};  // pH
    std::array<app::TextBox*, 6> Text32{};  // mL of titrant
    app::PaintedPicture* Image12 = nullptr;
    app::MultiLineBox* Text33 = nullptr;
    TitrationPlot* Picture1 = nullptr;
  };
  [[nodiscard]] const Controls& controls() const { return c; }
  // The last curve computed (TitrCurvePH / TitrCurveVol).
  [[nodiscard]] const Curve& curve() const { return m_curve; }

 private:
  void buildAcidType(QWidget* page);
  void buildSide(QWidget* page, bool analyte);
  void buildResults(QWidget* page);
  void connectHandlers();

  void Command8_Click();
  void HClick(int protons);                           // H1_Click .. H4_Click
  void AcidAnalyteClick(app::OptionButton* partner);  // titrAcido_Click, titrBase2_Click
  void BaseAnalyteClick(app::OptionButton* partner);  // titrBase_Click, titrAcido2_Click
  void layoutAcidRows(int protons);
  void emptyResults();
  void layoutColumns(int protons);
  void centreHeader(int protons);
  void AcidListClick(app::ListBox* list, int firstRow);  // selAcido2_Click, selAcido3_Click
  void BaseListClick(app::ListBox* list, int row);       // selBase2_Click, selBase3_Click
  void fillRowFromPk(int row, const std::string& pK);
  void cappa_KeyUp(int row);
  void esp2_KeyUp(int typed);
  void logr2_KeyUp(int typed);
  void Image12_Click();
  void Text33_Click();

  void ClearTitrationPlot();
  [[nodiscard]] bool unreadListedRowInUse(const Input& in) const;
  void DrawTitrationFrame(double vmaxMl, int protons, const std::array<double, 6>& volumesMl);
  void TraceTitrationCurve(const Curve& curve);
  void PrintAxisCaptions(double vmaxMl);

  [[nodiscard]] int selectedProtons() const;
  [[nodiscard]] bool english() const;

  Controls c;
  Curve m_curve;
  bool TitrHelpShown = false;
  app::TabHost& m_program;
  UnreadListedRows m_unreadListed;
};

}  // namespace ionvestra::titration
