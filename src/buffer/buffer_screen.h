#pragma once
// The Buffer tab's screen as givens and one result from them, as the
// Concentration tab's conversions hold theirs. What the user left in a
// box is given; what a press wrote is the result of the givens of that
// press and belongs to them: once any given changes, no value of it
// counts or stays, and every box shows what the user gave, as on a fresh
// window holding the same givens. Pure C++: the boxes are reached through
// `Sheet`, which the tab implements on its widgets and the tests on a
// table of texts.

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/text_in_unit.h"

namespace ionvestra::buffer {

// The boxes a press reads as the buffer or writes, named as the tab's
// controls.
enum class Box {
  Text26,  // weak-acid stock, mol/L
  Text30,  // weak-acid stock volume
  Text31,  // conjugated-base stock volume
  Text32,  // conjugated-base stock, mol/L
  Text33,  // total concentration
  Text34,  // final volume
  Text35,  // pH
  Text36,  // final weak acid
  Text37,  // final conjugated base
  Text38,  // ionic strength (result only)
  Text39,  // capacity (result only)
  Text40,  // capacity share (result only)
  Text43,  // new pH (result only)
};
inline constexpr int boxCount = 13;

class Sheet {
 public:
  virtual ~Sheet() = default;
  [[nodiscard]] virtual std::string text(Box box) const = 0;
  // Sets a box's text; a text that changes runs that box's change handler.
  virtual void write(Box box, const std::string& text) = 0;
};

// The givens outside the boxes, one text each in a fixed order: those of
// the buffer (options, constant rows, Davies, set ionic strength), which
// both presses read, and those of the addition (the amount to add and its
// kind), which only Add reads.
struct Others {
  std::vector<std::string> buffer;
  std::vector<std::string> addition;
};

// The press under way: Calculate reads the buffer, Add the buffer and the
// addition.
enum class Press { Calculate, Add };

// Concentrations and volumes: three decimals from 0.01 to 100, the
// exponent form outside.
[[nodiscard]] const char* amountPattern(double shown);
// Half a unit of the last digit amountPattern shows `shown` with: the
// most by which the number a box shows can differ from the value written.
[[nodiscard]] double amountRounding(double shown);
// Whether `volume` of a stock of `stock` mol/L in `finalVolume` (the two
// volumes as their boxes show them, in one unit) makes the concentration
// `final` its box shows: some values that those boxes show rounded give
// it. Decided on the numbers, within each box's rounding, so that a
// composition and the stock volumes a pH and total worked out for it
// agree however their boxes round (72.000 mL of 1 M in 1000.0 mL makes
// 0.072 M, and so does 71.997 mL).
[[nodiscard]] bool stockMakes(double stock, double volume, double finalVolume, double final);

// The pattern a volume is shown with in a unit: in litres amountPattern;
// in millilitres the unit option's one decimal from 0.1 to 1000, the
// exponent form outside.
[[nodiscard]] const char* volumePattern(double shown, bool millilitres);
// Half a unit of the last digit `pattern` shows `shown` with.
[[nodiscard]] double patternRounding(double shown, const char* pattern);
// A box's number, and the most by which the value it was written from
// can differ from it: half a unit of the last digit the program wrote it
// with (a press's three decimals, "0.043" mL; the unit option's one
// decimal of millilitres), never a pattern guessed from the value; none
// for what the user typed (Screen::shown tells which).
struct ShownValue {
  double value = 0;
  double rounding = 0;
};
[[nodiscard]] ShownValue shownValue(const std::string& text);
// stockMakes on the boxes as they were written: the volumes in one unit.
[[nodiscard]] bool stockMakesShown(double stock, ShownValue volume, ShownValue finalVolume,
                                   ShownValue final);

// What a change of the volume unit could not show: a volume the user
// gave, or one a press worked out, past a double's range in the new unit.
// Each box so left empty is named by the box.
struct UnitChange {
  std::vector<Box> givensLost;
  int resultsLost = 0;
};

class Screen {
 public:
  Screen();

  // Starts a press: what the user changed since the last look is given.
  // An Add after a Calculate that worked out the buffer's pH, with no
  // given of the buffer changed since, leaves that pH in its box: the pH
  // before the addition, beside the new pH and what the Add works out
  // after it. The Add itself reads the screen without it, as a fresh
  // window's Add does.
  void begin(const Sheet& sheet, Others others, bool millilitres, Press press);
  // The user changed a box (typed into it, pasted, emptied it...): what
  // it holds is given, even where it reads as the result it replaces (a
  // pH shown, typed back).
  void edited(const Sheet& sheet, Box box);
  // A given may have changed (a box, an option, a constant row...): the
  // moment one has, every result of the last press leaves its box, which
  // shows again what the user gave there; the screen then holds only what
  // the next press reads. The amount to add or its kind changed alone
  // takes away only what an Add worked out after the addition (the new
  // pH, and the ionic strength and capacity it wrote): the buffer's own
  // results do not read them.
  void givensChanged(Sheet& sheet, Others others);
  // A clear button emptied some boxes: what it left in the others is the
  // user's from now on, and the boxes only a press fills empty; but for
  // what the stock solutions made (their mix, or the stock volumes worked
  // out): that stays only while the boxes it was made from do, and leaves
  // for what the user gave there the moment one of them changes.
  void cleared(Sheet& sheet, Others others);
  // Whether no given the press reads changed since the last press that
  // gave a result, and that result stands whole. Calculate does not read
  // the addition: after a Calculate, a changed amount leaves it unchanged;
  // after an Add it is changed, for the Calculate has the buffer's own
  // ionic strength and capacity to show.
  [[nodiscard]] bool unchanged() const { return m_unchanged; }
  // Every result leaves its box, which shows again what the user gave
  // there (in the volume unit chosen now): the screen of a fresh window.
  void withdraw(Sheet& sheet, bool millilitres);
  // Writes a result of the press's givens into a box ("" empties it);
  // `value` is the number its text rounds, where it has one.
  // `fromStocks`: the value is made from the stock solutions (their mix,
  // or the stock volumes worked out for the composition).
  void put(Sheet& sheet, Box box, const std::string& text,
           double value = std::numeric_limits<double>::quiet_NaN(), bool fromStocks = false);
  // A box's number, and how far the value it stands for can be from it:
  // none for the user's own text (what was typed is the value, "0.1"
  // however few its digits); half a unit of the last digit for a text the
  // program wrote (a press, a unit option, one a clear left).
  [[nodiscard]] ShownValue shown(const Sheet& sheet, Box box) const;
  // Whether a box shows a result of the givens as they stand.
  [[nodiscard]] bool isResult(const Sheet& sheet, Box box) const;
  // Whether a box shows what an Add worked out after the addition (the
  // ionic strength and capacity beside the new pH), not the buffer's own.
  [[nodiscard]] bool isAfterAddition(const Sheet& sheet, Box box) const;
  // Ends a press. With a result, its givens are the ones a later press
  // compares with. Refused with no given changed, the last result stands
  // whole beside the message, as before the press.
  void end(Sheet& sheet, bool refused);

  // The volume unit changed: the three volume boxes show the same volumes
  // in the new unit. A volume the user gave comes back as the user left
  // it when its own unit comes back ("0.250" L, 250.0 mL, "0.250" L).
  // A volume past a double's range in the new unit (1e308 L in
  // millilitres) leaves its box empty, and comes back when its unit does;
  // one below a double's normal range shows its value, worked out on its
  // digits ("1e-320" mL is 1.000e-323 L).
  UnitChange unitChanged(Sheet& sheet, bool toMillilitres);

 private:
  // As the user left it, in the unit it was left in (mL for the volume
  // boxes' second unit).
  using Given = TextInUnit;
  struct Record {
    Given given;
    // The given's text is what the user typed, not a text the program
    // wrote and a clear left to the user: the user's own "0.1" is 0.1.
    bool typed = true;
    std::string shown;    // what the box shows, as this model last wrote or saw it
    bool result = false;  // it shows a result over the given
    // The number that result rounds, where it has one: a change of unit
    // converts it, not its rounded text.
    double value = std::numeric_limits<double>::quiet_NaN();
    bool ofAddition = false;  // that result is an Add's after the addition
    bool fromStocks = false;  // that result is made from the stock solutions
    // Left by a clear, what the stocks made stands while the boxes it was
    // made from hold what they held then (`madeFrom`); then the user's
    // own given (`underneath`) comes back.
    bool tied = false;
    Given underneath;
    bool underneathTyped = true;
    std::vector<std::string> madeFrom;
  };
  // The boxes the stock solutions' values are made from, as a press reads
  // them, but for the ones tied at the last clear.
  [[nodiscard]] std::vector<std::string> stockSources() const;
  std::array<bool, boxCount> m_tiedAtClear{};
  // What the stocks made leaves where a box it was made from changed.
  void untie(Sheet& sheet);
  // Takes every box whose text differs from what was last shown as the
  // user's: given, in the unit chosen now. A result changed so (a stock
  // volume emptied) leaves the others of its press without the value
  // they need beside them: the press's results no longer stand whole.
  void look(const Sheet& sheet, bool millilitres);
  // The buffer the boxes and `buffer` givens describe, as a later press
  // compares it.
  [[nodiscard]] std::vector<std::string> key(const std::vector<std::string>& buffer) const;
  void show(Sheet& sheet, Box box, const std::string& text);

  std::array<Record, boxCount> m_boxes;
  bool m_millilitres = false;            // the unit the volume boxes are written in
  Press m_press = Press::Calculate;       // the press under way, or the last one
  std::vector<std::string> m_key;        // of the press under way, or the last one
  std::vector<std::string> m_addition;   // of the press under way, or the last one
  std::vector<std::string> m_resultKey;  // of the last press that gave a result
  std::vector<std::string> m_resultAddition;
  Press m_resultPress = Press::Calculate;  // of the last press that gave a result
  bool m_haveResult = false;
  bool m_unchanged = false;
  bool m_resultDisturbed = false;  // the user changed a box that showed a result
  // The buffer's pH a Calculate worked out, kept through an Add of the
  // same buffer.
  std::optional<Record> m_keptPh;
  // The screen as the press found it, for a refusal with nothing changed.
  std::array<Record, boxCount> m_before{};
  std::array<std::string, boxCount> m_beforeTexts{};
};

}  // namespace ionvestra::buffer
