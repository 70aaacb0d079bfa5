#include "buffer/buffer_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "common/number_text.h"

namespace ionvestra::buffer {

namespace {

constexpr int inputCount = static_cast<int>(Box::Text37) + 1;  // the boxes that take a given

std::size_t at(Box box) {
  return static_cast<std::size_t>(box);
}

bool isVolume(int i) {
  const auto box = static_cast<Box>(i);
  return box == Box::Text30 || box == Box::Text31 || box == Box::Text34;
}

// A volume's text in the other unit, as the unit options write it; none
// for a box that reads 0 or no number, which they leave as it is. Worked
// out in long double, whose range holds a double's smallest values with
// all their digits: 1e-320 mL is 1.000e-323 L, not the 9.881e-324 a
// double makes of it.
std::optional<std::string> convertedValue(long double value, bool toMillilitres) {
  if (value == 0 || !std::isfinite(value)) return std::nullopt;
  const long double v = toMillilitres ? value * 1000 : value / 1000;
  const double shown = static_cast<double>(v);
  // 1e308 L has no millilitres a double holds, nor 1e-330 mL litres other
  // than 0: no text, rather than one that reads another volume.
  if (!std::isfinite(shown) || shown == 0) return std::string();
  if (std::fabs(shown) < std::numeric_limits<double>::min()) {
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.3Le", v);
    return std::string(digits);
  }
  return CommaToPoint(formatPattern(shown, volumePattern(shown, toMillilitres)));
}

std::optional<std::string> converted(const std::string& text, bool toMillilitres) {
  // The text's own digits, where it is one number whole.
  if (!text.empty() && leadingNumber(text) == text)
    return convertedValue(std::strtold(text.c_str(), nullptr), toMillilitres);
  return convertedValue(readNumber(text), toMillilitres);
}

// A given as a press reads it: a text that is one number whole counts by
// its value, so that "0.10" pasted over "0.1" (or "1e-1", "0.100") is no
// change and leaves the results of that value standing. Any other text
// (empty, "1.8e", a sign alone) counts as written: the press tells an
// empty box from a 0.
std::string keyOf(double value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.17g", value);
  return digits;
}

std::string valueOf(const std::string& text) {
  if (text.empty() || leadingNumber(text) != text) return text;
  return keyOf(readNumber(text));
}

std::vector<std::string> valuesOf(std::vector<std::string> texts) {
  for (std::string& t : texts) t = valueOf(t);
  return texts;
}

}  // namespace

const char* amountPattern(double shown) {
  return rangePattern(shown, 100, "0.000e+00", "0.000");
}

double amountRounding(double shown) {
  return patternRounding(shown, amountPattern(shown));
}

namespace {

bool stockMakesWithin(double stock, double volume, double dv, double finalVolume, double dV,
                      double final, double dc) {
  if (!(stock > 0) || !(finalVolume > 0) || volume < 0 || final < 0) return false;
  // A little over half a digit, for the binary rounding of the numbers read.
  constexpr double slack = 1 + 1e-9;
  dv *= slack;
  dV *= slack;
  dc *= slack;
  if (dV >= finalVolume) return false;
  const double lowest = stock * std::max(0.0, volume - dv) / (finalVolume + dV);
  const double highest = stock * (volume + dv) / (finalVolume - dV);
  return lowest <= (final + dc) * slack && highest * slack >= final - dc;
}

}  // namespace

bool stockMakes(double stock, double volume, double finalVolume, double final) {
  const auto rounding = [](double v) { return patternRounding(v, amountPattern(v)); };
  return stockMakesWithin(stock, volume, rounding(volume), finalVolume, rounding(finalVolume),
                          final, amountRounding(final));
}

const char* volumePattern(double shown, bool millilitres) {
  if (!millilitres) return amountPattern(shown);
  // One decimal only from 0.1 mL up: below it "0.0" showed 0.04 mL (40
  // microlitres given in litres) as no volume at all, and the press read
  // it so.
  return shown >= 0.1 && shown <= 1000 ? "0.0" : "0.000e+00";
}

double patternRounding(double shown, const char* pattern) {
  if (shown == 0 || !std::isfinite(shown)) return 0;
  const std::string_view p(pattern);
  const std::size_t point = p.find('.');
  const std::size_t e = p.find('e');
  const std::size_t end = e == std::string_view::npos ? p.size() : e;
  const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(end - point - 1);
  const double digit = 0.5 * std::pow(10.0, -decimals);
  // Of the number itself, or of its mantissa.
  if (e == std::string_view::npos) return digit;
  return digit * std::pow(10.0, std::floor(std::log10(std::fabs(shown))));
}

bool stockMakesShown(double stock, ShownValue volume, ShownValue finalVolume, ShownValue final) {
  return stockMakesWithin(stock, volume.value, volume.rounding, finalVolume.value,
                          finalVolume.rounding, final.value, final.rounding);
}

ShownValue shownValue(const std::string& text) {
  return {readNumber(text), writtenRounding(text)};
}

Screen::Screen() {
  // The final volume's design text is the user's litre.
  Record& volume = m_boxes[at(Box::Text34)];
  volume.given.text = std::string(1, '1');
  volume.shown = volume.given.text;
}

void Screen::look(const Sheet& sheet, bool millilitres) {
  for (int i = 0; i < boxCount; ++i) {
    Record& r = m_boxes[static_cast<std::size_t>(i)];
    const std::string text = sheet.text(static_cast<Box>(i));
    if (text == r.shown) continue;
    if (r.result) m_resultDisturbed = true;
    // The result boxes are locked: what stands there is never given.
    r.given = {i < inputCount ? text : std::string(), millilitres};
    r.typed = true;
    r.shown = text;
    r.result = false;
    r.tied = false;
  }
}

ShownValue Screen::shown(const Sheet& sheet, Box box) const {
  const Record& r = m_boxes[at(box)];
  const std::string text = sheet.text(box);
  if (r.result) return shownValue(text);
  // The given's own rounding: none where the user typed it.
  const double own = r.typed ? 0 : writtenRounding(r.given.text);
  if (text == r.given.text) return {readNumber(text), own};
  // Shown in the other unit, it is no more exact than the text it was
  // converted from: "0.043" mL shown as 4.300e-05 L is 0.043 mL to half
  // a digit, beside the unit option's own rounding.
  double scale = 1;
  if (isVolume(static_cast<int>(box)) && r.given.inSecondUnit != m_millilitres)
    scale = m_millilitres ? 1000 : 1.0 / 1000;
  return {readNumber(text), writtenRounding(text) + own * scale};
}

std::vector<std::string> Screen::stockSources() const {
  std::vector<std::string> k = key({});
  for (int i = 0; i < inputCount; ++i) {
    const auto box = static_cast<Box>(i);
    // The pH and total make no stock value, nor does a value the stocks
    // made itself.
    if (box == Box::Text33 || box == Box::Text35 || m_tiedAtClear[static_cast<std::size_t>(i)])
      k[static_cast<std::size_t>(i)].clear();
  }
  return k;
}

void Screen::untie(Sheet& sheet) {
  bool any = false;
  for (const Record& r : m_boxes) any |= r.tied;
  if (!any) return;
  const std::vector<std::string> now = stockSources();
  for (int i = 0; i < inputCount; ++i) {
    Record& r = m_boxes[static_cast<std::size_t>(i)];
    if (!r.tied || r.madeFrom == now) continue;
    r.tied = false;
    r.given = r.underneath;
    r.typed = r.underneathTyped;
    std::string text = r.given.text;
    if (isVolume(i))
      if (const auto inUnit = r.given.in(m_millilitres, converted)) text = *inUnit;
    show(sheet, static_cast<Box>(i), text);
  }
}

void Screen::edited(const Sheet& sheet, Box box) {
  look(sheet, m_millilitres);
  Record& r = m_boxes[at(box)];
  // Whatever it shows, it is the user's now.
  r.tied = false;
  if (!r.result) return;
  r.given = {r.shown, m_millilitres};
  r.typed = false;
  r.result = false;
}

std::vector<std::string> Screen::key(const std::vector<std::string>& buffer) const {
  std::vector<std::string> k;
  k.reserve(inputCount + buffer.size());
  for (int i = 0; i < inputCount; ++i) {
    const Given& g = m_boxes[static_cast<std::size_t>(i)].given;
    if (!isVolume(i) || g.text.empty()) {
      k.push_back(valueOf(g.text));
      continue;
    }
    // A volume is the same given in either unit it is shown in: 1000 mL
    // pasted over the "1000.0" the unit option made of 1 L is no change.
    if (leadingNumber(g.text) == g.text)
      k.push_back(keyOf(readNumber(g.text) / (g.inSecondUnit ? 1000 : 1)) + " L");
    else
      k.push_back(g.text + (g.inSecondUnit ? " mL" : " L"));
  }
  for (const std::string& t : buffer) k.push_back(valueOf(t));
  return k;
}

void Screen::begin(const Sheet& sheet, Others others, bool millilitres, Press press) {
  m_millilitres = millilitres;
  m_press = press;
  look(sheet, millilitres);
  m_key = key(others.buffer);
  m_addition = valuesOf(std::move(others.addition));
  // After an Add the ionic strength and capacity are of the buffer with
  // the addition: a Calculate has the buffer's own to show.
  m_unchanged = m_haveResult && !m_resultDisturbed && m_key == m_resultKey &&
                (press == Press::Calculate ? m_resultPress == Press::Calculate
                                           : m_addition == m_resultAddition);
  const Record& pH = m_boxes[at(Box::Text35)];
  m_keptPh.reset();
  if (press == Press::Add && pH.result && !m_resultDisturbed &&
      m_key == m_resultKey && sheet.text(Box::Text35) == pH.shown && !pH.shown.empty())
    m_keptPh = pH;
  m_resultDisturbed = false;
  m_before = m_boxes;
  for (int i = 0; i < boxCount; ++i)
    m_beforeTexts[static_cast<std::size_t>(i)] = sheet.text(static_cast<Box>(i));
}

void Screen::givensChanged(Sheet& sheet, Others others) {
  look(sheet, m_millilitres);
  untie(sheet);
  std::vector<std::string> now = key(others.buffer);
  std::vector<std::string> addition = valuesOf(std::move(others.addition));
  if (now != m_key || m_resultDisturbed) {
    // Results of another buffer: none may stand beside this one.
    withdraw(sheet, m_millilitres);
    m_key = std::move(now);
    m_addition = std::move(addition);
    m_haveResult = false;
    return;
  }
  if (addition == m_addition) return;
  m_addition = std::move(addition);
  // Only the addition changed: what the buffer gave stands, what the
  // addition gave leaves. The last result is then no longer whole, and a
  // Calculate has its capacity to show again.
  bool left = false;
  for (int i = inputCount; i < boxCount; ++i) {
    Record& r = m_boxes[static_cast<std::size_t>(i)];
    if (!r.result || !r.ofAddition) continue;
    show(sheet, static_cast<Box>(i), {});
    r.result = r.ofAddition = false;
    left = true;
  }
  if (left) m_haveResult = false;
}

void Screen::cleared(Sheet& sheet, Others others) {
  look(sheet, m_millilitres);
  for (int i = 0; i < inputCount; ++i) {
    Record& r = m_boxes[static_cast<std::size_t>(i)];
    if (!r.result) continue;
    if (r.fromStocks && !r.shown.empty()) {
      r.tied = true;
      r.underneath = r.given;
      r.underneathTyped = r.typed;
    }
    r.given = {r.shown, m_millilitres};
    r.typed = false;
    r.result = false;
  }
  for (int i = 0; i < boxCount; ++i)
    m_tiedAtClear[static_cast<std::size_t>(i)] = m_boxes[static_cast<std::size_t>(i)].tied;
  // Each made from the boxes as they stand after the clear: a clear that
  // emptied the stocks leaves their mix's total and volume until a stock
  // is given again.
  const std::vector<std::string> sources = stockSources();
  for (Record& r : m_boxes)
    if (r.tied) r.madeFrom = sources;
  // The ionic strength, capacity and new pH were of the buffer before
  // the clear.
  withdraw(sheet, m_millilitres);
  m_key = key(others.buffer);
  m_addition = valuesOf(std::move(others.addition));
  m_haveResult = false;
}

void Screen::show(Sheet& sheet, Box box, const std::string& text) {
  if (sheet.text(box) != text) sheet.write(box, text);
  m_boxes[at(box)].shown = sheet.text(box);
}

void Screen::withdraw(Sheet& sheet, bool millilitres) {
  m_millilitres = millilitres;
  m_resultDisturbed = false;
  for (int i = 0; i < boxCount; ++i) {
    const auto box = static_cast<Box>(i);
    Record& r = m_boxes[static_cast<std::size_t>(i)];
    if (i >= inputCount) {
      show(sheet, box, {});
    } else if (r.result) {
      std::string text = r.given.text;
      if (isVolume(i))
        if (const auto inUnit = r.given.in(millilitres, converted)) text = *inUnit;
      show(sheet, box, text);
    }
    r.result = r.ofAddition = false;
  }
}

void Screen::put(Sheet& sheet, Box box, const std::string& text, double value,
                 bool fromStocks) {
  show(sheet, box, text);
  Record& r = m_boxes[at(box)];
  r.result = true;
  r.value = value;
  r.fromStocks = fromStocks;
  r.tied = false;
  // What an Add writes into the boxes only a press fills is of the buffer
  // after the addition; what it writes into the buffer's boxes is of the
  // buffer alone.
  r.ofAddition = m_press == Press::Add && at(box) >= static_cast<std::size_t>(inputCount);
}

bool Screen::isResult(const Sheet& sheet, Box box) const {
  const Record& r = m_boxes[at(box)];
  return r.result && sheet.text(box) == r.shown;
}

bool Screen::isAfterAddition(const Sheet& sheet, Box box) const {
  return isResult(sheet, box) && m_boxes[at(box)].ofAddition && isResult(sheet, Box::Text43) &&
         !sheet.text(Box::Text43).empty();
}

void Screen::end(Sheet& sheet, bool refused) {
  if (m_keptPh) {
    show(sheet, Box::Text35, m_keptPh->shown);
    m_boxes[at(Box::Text35)] = *m_keptPh;
    m_keptPh.reset();
  }
  if (!refused) {
    m_resultKey = m_key;
    m_resultAddition = m_addition;
    m_resultPress = m_press;
    m_haveResult = true;
    return;
  }
  if (!m_unchanged) {
    m_haveResult = false;
    return;
  }
  for (int i = 0; i < boxCount; ++i) {
    const auto box = static_cast<Box>(i);
    const std::string& before = m_beforeTexts[static_cast<std::size_t>(i)];
    if (sheet.text(box) != before) sheet.write(box, before);
  }
  m_boxes = m_before;
}

UnitChange Screen::unitChanged(Sheet& sheet, bool toMillilitres) {
  look(sheet, m_millilitres);
  m_millilitres = toMillilitres;
  UnitChange change;
  for (const Box box : {Box::Text30, Box::Text31, Box::Text34}) {
    Record& r = m_boxes[at(box)];
    std::optional<std::string> text;
    if (r.result) {
      // From the value worked out, not from its rounded text: 0.014 L
      // stood for 14.288 mL.
      text = std::isfinite(r.value) ? convertedValue(r.value, toMillilitres)
                                    : converted(r.shown, toMillilitres);
      if (std::isfinite(r.value)) r.value = toMillilitres ? r.value * 1000 : r.value / 1000;
    } else
      text = r.given.in(toMillilitres, converted);
    if (!text) continue;
    if (text->empty() && !sheet.text(box).empty()) {
      if (r.result)
        ++change.resultsLost;
      else
        change.givensLost.push_back(box);
    }
    show(sheet, box, *text);
  }
  return change;
}

}  // namespace ionvestra::buffer
