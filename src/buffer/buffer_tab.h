#pragma once
// The "Buffer" tab (tab 6, on Form3): the constants panel, the Davies
// settings, the composition and pH boxes, "Calculate" and "Add".

#include <QObject>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "buffer/buffer_calc.h"
#include "buffer/buffer_screen.h"
#include "buffer/buffer_text.h"

class QWidget;
class QLineEdit;

namespace ionvestra::app {
class TabHost;
class TextBox;
class Label;
class OptionButton;
class CheckBox;
class CommandButton;
class ListBox;
class Frame;
class MultiLineBox;
class PaintedPicture;
struct PkTable;
}  // namespace ionvestra::app

namespace ionvestra::buffer {

class BufferTab final : public QObject, private Sheet {
  Q_OBJECT
 public:
  BufferTab(QWidget *page, app::TabHost &program);

  // Run once by the window's set-up.
  void Form_Load();
  // The Italian captions, put up once when the settings say Italian.
  void ApplyItalianCaptions();

 private:
  void build(QWidget *page);
  void buildPanel(QWidget *page);
  void buildComposition(QWidget *page);
  void connectHandlers();

  // Constants panel.
  void BufferA_Click();
  void BufferB_Click();
  void acidOrBase(bool acid);
  void TypeClick(int steps);
  void PairClick(int pair);
  void showPicture();
  void emptyRow(int row);
  void kappa_KeyUp(int row);
  void esp3_KeyUp(int row);
  void logr3_KeyUp(int row);
  void fillRow(int row, double pK, const QString &pKText);
  void selAcido3_Click();
  void selBase3_Click();
  void Command14_Click();

  // Fields and options.
  void VolumeUnitClick(bool millilitres);
  void forzaIonica_Click();
  void forceIS_Click();
  void Command24_Click();
  void Command25_Click();
  void Image2_Click();
  void Text44_Click();

  // Calculations. Both buttons are one press: the screen of a fresh
  // window holding the givens, the buffer read from it by readBuffer, and
  // the press's results written as the result of those givens.
  void Command23_Click();
  void Command26_Click();
  void press(text::Button button);
  [[nodiscard]] Request readRequest() const;
  // The buffer the givens describe, the same for both buttons: the stocks
  // mixed, the "Final" boxes read into `r`, and which half gives it
  // checked; false after a message.
  bool readBuffer(Request &r, text::Button button);
  // A given may have changed: results of other givens leave at once.
  void givensChanged();
  // The ionic strength and capacity boxes say when they hold the buffer
  // after an addition, which belongs with the new pH beside them.
  void showWhoseResults();
  // Whether the screen holds a pH and total beside a composition.
  [[nodiscard]] bool bothHalvesShown() const;
  // Writes what the press found.
  void showOutcome(const Outcome &out, const Request &r, text::Button button);
  // Holds the press's message until the press settles its screen.
  void message(const Bilingual &text);
  // Writes a result of the press into a box (empty: emptied).
  void putResult(app::TextBox *box, double value, const char *pattern);
  // `fromStocks`: made from the stock solutions.
  void putResult(app::TextBox *box, const QString &text,
                 double value = std::numeric_limits<double>::quiet_NaN(), bool fromStocks = false);
  // The givens outside the boxes of the screen: the buffer's (constant
  // rows, options, Davies, the set ionic strength) and the addition's (the
  // amount to add and its kind).
  [[nodiscard]] Others otherGivens() const;
  // The boxes of the screen, in the order of Box.
  [[nodiscard]] std::array<app::TextBox *, boxCount> screenBoxes() const;
  // The screen's boxes as the model reaches them.
  [[nodiscard]] std::string text(Box box) const override;
  void write(Box box, const std::string &text) override;

  [[nodiscard]] int selectedSteps() const;
  [[nodiscard]] int selectedPair() const;
  [[nodiscard]] bool millilitres() const;

  struct Controls {
    app::Frame *Frame22 = nullptr, *Frame23 = nullptr, *Frame24 = nullptr, *Frame25 = nullptr,
               *Frame26 = nullptr, *Frame27 = nullptr, *Frame28 = nullptr, *Frame29 = nullptr,
               *Frame30 = nullptr, *Frame31 = nullptr, *Frame32 = nullptr;
    app::OptionButton *BufferA = nullptr, *BufferB = nullptr;
    app::OptionButton *monop = nullptr, *dip = nullptr, *trip = nullptr, *tetrap = nullptr;
    std::array<app::OptionButton *, 4> pair{};  // kappa1..kappa4
    std::array<app::Label *, 4> kac{};
    std::array<app::TextBox *, 4> kappa{}, esp3{}, logr3{};
    std::array<app::Label *, 13> buffer44{};
    app::ListBox *selAcido3 = nullptr, *selBase3 = nullptr;
    app::CommandButton *Command14 = nullptr;
    app::TextBox *Text23 = nullptr, *Text24 = nullptr, *Text25 = nullptr;
    app::CheckBox *forzaIonica = nullptr, *forceIS = nullptr;
    app::TextBox *Text41 = nullptr;
    app::TextBox *Text26 = nullptr, *Text30 = nullptr, *Text31 = nullptr, *Text32 = nullptr;
    app::Label *Label61 = nullptr, *Label62 = nullptr;
    app::TextBox *Text36 = nullptr, *Text37 = nullptr;
    app::TextBox *Text33 = nullptr, *Text34 = nullptr, *Text35 = nullptr;
    app::OptionButton *Option5 = nullptr, *Option6 = nullptr;
    app::TextBox *Text38 = nullptr, *Text39 = nullptr, *Text40 = nullptr;
    app::Label *Label63 = nullptr, *Label64 = nullptr;
    app::CommandButton *Command23 = nullptr, *Command24 = nullptr, *Command25 = nullptr,
                       *Command26 = nullptr;
    app::TextBox *Text42 = nullptr, *Text43 = nullptr;
    app::OptionButton *strongA = nullptr, *strongB = nullptr;
    app::Label *Label67 = nullptr, *Label68 = nullptr;
    app::PaintedPicture *Image2 = nullptr;
    app::MultiLineBox *Text44 = nullptr;
  } c;

  Screen m_screen;
  std::optional<Bilingual> m_pending;

  // The tab itself is writing the screen (a press, a clear, a change of
  // unit): its writes are no given of the user's.
  bool m_busy = false;
  bool BufferHelpShown = false;
  bool m_volumesInMillilitres = false;  // the unit the volume boxes are written in
  app::TabHost &m_program;
};

}  // namespace ionvestra::buffer
