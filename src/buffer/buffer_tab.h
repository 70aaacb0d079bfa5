#pragma once
// The "Buffer" tab (tab 6, on Form3): the constants panel, the Davies
// settings, the composition and pH boxes, "Calculate" and "Add".

#include <QObject>
#include <QStringList>
#include <array>
#include <map>
#include <optional>

#include "buffer/buffer_calc.h"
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

class BufferTab final : public QObject {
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

  // Calculations.
  void Command23_Click();
  void Command26_Click();
  void calculateFrom(const Request &r);
  [[nodiscard]] Request readRequest() const;
  // Mixes the stocks and reads the "Final" boxes into `r`; false after a
  // message.
  bool readComposition(Request &r, text::Button button);
  // Whether the stock volumes are the user's, to be mixed.
  [[nodiscard]] bool stocksToMix() const;
  // Before a Calculate with a given changed: of a pH and a composition
  // where one half is a result the program wrote from the other, that half
  // is emptied (a raised final volume given back as the user left it), so
  // the press works out the half again from the half the user gave.
  void dropResultHalf();
  // The composition a press reads, as the user left it: the stocks to mix,
  // or else the "Final" boxes; empty when neither is whole.
  [[nodiscard]] QStringList compositionGiven() const;
  // Whether the pH box holds a pH the program worked out from a
  // composition the user has changed since (or given a total of their own
  // beside): it is then no given of an "Add".
  [[nodiscard]] bool phOfAnotherComposition() const;
  // Empties the boxes every press computes: a press refused leaves none
  // of an earlier buffer's results beside its message.
  void clearResults();
  // Writes what the press found; `fromPh` says that it was to work out the
  // composition from the pH, whose boxes a refusal then empties too.
  void showOutcome(const Outcome &out, const Request &r, text::Button button, bool fromPh);
  // Holds the press's message until the press settles its screen.
  void message(const Bilingual &text);
  // Writes a result into a box that is also read as a given, and records
  // it as the program's: while it stands, it belongs to the result.
  void putResult(app::TextBox *box, double value, const char *pattern);
  // Writes a pH worked out from the composition on the screen, and
  // records that composition as the one it comes from.
  void putPh(double pH);
  // Whether a box shows a result the program wrote, untouched since.
  [[nodiscard]] bool isResult(const app::TextBox *box) const;
  // The texts of the boxes a press reads and the options: equal lists
  // mean nothing the user gave has changed. Without the amount to add and
  // its kind they describe the buffer alone.
  [[nodiscard]] QStringList givens(bool withAddition) const;
  // The boxes a press may write, which screen() and restoreScreen() take
  // in this order.
  [[nodiscard]] std::array<app::TextBox *, 13> screenBoxes() const;
  [[nodiscard]] QStringList screen() const;
  void restoreScreen(const QStringList &texts);
  struct Written {
    QString text;
    int press = 0;
    QString given;  // what the box held before the program first wrote it
  };
  // What a press found before it wrote anything, for settle to go back to.
  struct PressStart {
    QStringList screen;
    std::map<app::TextBox *, Written> written;
    bool unchanged = false;  // no given changed since the last result
  };
  // Starts a press: counts it and takes its PressStart.
  [[nodiscard]] PressStart beginPress();
  // Ends a press. With no message, its result and givens are kept for the
  // next press. With one, the screen shows no half of a result: when no
  // given changed since the last result, that result stands whole (the
  // press's writes undone); otherwise the results of earlier presses that
  // still stand are emptied as well.
  void settle(const PressStart &start, const Request &buffer);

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

  // The last press that gave a result: its givens, with and without the
  // addition, and the buffer it computed with, for an "Add" of another
  // amount to the same buffer.
  struct LastResult {
    QStringList givens, buffer;
    Request request;
  };
  std::optional<LastResult> m_last;
  // Results the program wrote into boxes that are also givens, with the
  // press that wrote them; a box whose text differs is the user's again.
  std::map<app::TextBox *, Written> m_written;
  int m_press = 0;
  // The composition the pH box's worked-out pH comes from.
  QStringList m_phFrom;
  std::optional<Bilingual> m_pending;

  bool BufferHelpShown = false;
  bool m_volumesInMillilitres = false;  // the unit the volume boxes are written in
  app::TabHost &m_program;
};

}  // namespace ionvestra::buffer
