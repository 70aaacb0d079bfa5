// A long paste into the boxes that turn commas into points: 30,000 commas
// into a Buffer amount box, a Buffer pK box, the Solubility Ksp pK box and
// a Titration pK box, each replacing the box's whole text as Ctrl+A and a
// paste from the context menu do. Turned one comma a write, such a paste
// takes seconds, and 10,000 commas overflow the stack.
//
// Then 100 kB pasted by Ctrl+A and Ctrl+V into each Balance species box, R1..R8 and P1..P8, the
// boxes before it already holding 100 kB each: a paste must cost the same
// whatever the other boxes hold.
//
// Then 100 kB of formula pasted into a formula box of each window,
// Form1's P7 and Form3's Text1, beside the short formula it repeats.
//
// Last, 100 kB pasted by Ctrl+A and Ctrl+V into a number box of a full
// tab (every number box on its window holding a number), read whole and
// taken ("0.5", 100 kB of zeros, "e1": 5) or refused (a column of
// numbers), beside a paste of 10 characters in the same run: a long paste
// is read before the line edit lays any of it out, and costs about what a
// short one does.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "app/program.h"
#include "qt_bench_main.h"
#include "ui/controls.h"
#include "ui/message_sink.h"

namespace {

void PasteCommas(benchmark::State& state, const char* form, const char* box) {
  ionvestra::app::RecordingMessageSink sink;
  ionvestra::app::Program program({benchDir(), &sink});
  program.start();
  auto* edit =
      program.window(QString::fromLatin1(form))->findChild<QLineEdit*>(QString::fromLatin1(box));
  if (edit == nullptr) {
    state.SkipWithError("no such box");
    return;
  }
  const QString commas(static_cast<qsizetype>(state.range(0)), u',');
  for (auto _ : state) {
    QGuiApplication::clipboard()->setText(commas);
    edit->selectAll();
    edit->paste();
    QApplication::processEvents();
  }
  if (edit->text().contains(u',')) state.SkipWithError("a comma was left");
  program.closeProgram();
}

BENCHMARK_CAPTURE(PasteCommas, buffer_amount, "Form3", "Text26")
    ->Arg(30'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PasteCommas, buffer_pk, "Form3", "logr3(1)")
    ->Arg(30'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PasteCommas, solubility_pksp, "Form4", "logr3(0)")
    ->Arg(30'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PasteCommas, titration_pk, "Form1", "logr2(1)")
    ->Arg(30'000)
    ->Unit(benchmark::kMillisecond);

// Two formulas of the same length, so that each paste changes the box.
QString longFormula(qsizetype bytes, bool second) {
  const QString unit = second ? QStringLiteral("CO2") : QStringLiteral("H2O");
  return unit.repeated(bytes / unit.size());
}

// As the user does it: Ctrl+A, then Ctrl+V.
void pasteInto(QLineEdit* edit, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  for (const Qt::Key key : {Qt::Key_A, Qt::Key_V}) {
    const QString typed(QChar(key - Qt::Key_A + 1));
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, typed);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier, typed);
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
  }
  QApplication::processEvents();
}

void PasteBalanceFormula(benchmark::State& state, int slot) {
  ionvestra::app::RecordingMessageSink sink;
  ionvestra::app::Program program({benchDir(), &sink});
  program.start();
  const auto box = [&](int s) {
    const QString name = (s < 8 ? QStringLiteral("R%1") : QStringLiteral("P%1")).arg(s % 8 + 1);
    return program.window(QStringLiteral("Form1"))->findChild<QLineEdit*>(name);
  };
  const qsizetype bytes = state.range(0);
  for (int s = 0; s < slot; ++s) pasteInto(box(s), longFormula(bytes, true));
  QLineEdit* edit = box(slot);
  bool second = false;
  for (auto _ : state) {
    pasteInto(edit, longFormula(bytes, second));
    second = !second;
  }
  // A box takes the paste up to its length limit.
  if (edit->text().size() != std::min<qsizetype>(bytes - bytes % 3, edit->maxLength()))
    state.SkipWithError("the paste did not land");
  program.closeProgram();
}

#define IONVESTRA_BALANCE_PASTE(name, slot) \
  BENCHMARK_CAPTURE(PasteBalanceFormula, name, slot)->Arg(100'000)->Unit(benchmark::kMillisecond)
IONVESTRA_BALANCE_PASTE(balance_R1, 0);
IONVESTRA_BALANCE_PASTE(balance_R2, 1);
IONVESTRA_BALANCE_PASTE(balance_R3, 2);
IONVESTRA_BALANCE_PASTE(balance_R4, 3);
IONVESTRA_BALANCE_PASTE(balance_R5, 4);
IONVESTRA_BALANCE_PASTE(balance_R6, 5);
IONVESTRA_BALANCE_PASTE(balance_R7, 6);
IONVESTRA_BALANCE_PASTE(balance_R8, 7);
IONVESTRA_BALANCE_PASTE(balance_P1, 8);
IONVESTRA_BALANCE_PASTE(balance_P2, 9);
IONVESTRA_BALANCE_PASTE(balance_P3, 10);
IONVESTRA_BALANCE_PASTE(balance_P4, 11);
IONVESTRA_BALANCE_PASTE(balance_P5, 12);
IONVESTRA_BALANCE_PASTE(balance_P6, 13);
IONVESTRA_BALANCE_PASTE(balance_P7, 14);
IONVESTRA_BALANCE_PASTE(balance_P8, 15);

// A formula pasted by Ctrl+A and Ctrl+V into a formula box whose window
// is full (the Balance tab's other fifteen boxes holding a formula each):
// 100 kB of a unit written again and again, taken up to the box's length
// limit and analysed at once, beside the unit alone in the same run. A
// long paste costs about what its length says.
void PasteFormula(benchmark::State& state, const char* form, const char* name, const char* unit,
                  const char* other) {
  ionvestra::app::RecordingMessageSink sink;
  ionvestra::app::Program program({benchDir(), &sink});
  program.start();
  QWidget* window = program.window(QString::fromLatin1(form));
  for (int s = 0; s < 16; ++s) {
    const QString box = (s < 8 ? QStringLiteral("R%1") : QStringLiteral("P%1")).arg(s % 8 + 1);
    if (auto* edit = program.window(QStringLiteral("Form1"))->findChild<QLineEdit*>(box);
        edit != nullptr && box != QLatin1String(name))
      edit->setText(QStringLiteral("K4[Fe(CN)6].3H2O"));
  }
  auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
  if (edit == nullptr) {
    state.SkipWithError("no such box");
    return;
  }
  const qsizetype length = state.range(0);
  const auto text = [length](const char* u) {
    const QString one = QString::fromUtf8(u);
    return length <= one.size() ? one : one.repeated(length / one.size());
  };
  const QString texts[] = {text(unit), text(other)};
  bool second = false;
  for (auto _ : state) {
    pasteInto(edit, texts[second ? 1 : 0]);
    second = !second;
  }
  // The text pasted last, up to the box's length limit.
  if (edit->text() != texts[second ? 0 : 1].left(edit->maxLength()))
    state.SkipWithError("the paste did not land");
  program.closeProgram();
}

#define IONVESTRA_FORMULA_PASTE(name, form, box, unit, other)   \
  BENCHMARK_CAPTURE(PasteFormula, name, form, box, unit, other) \
      ->Arg(0)                                                  \
      ->Arg(100'000)                                            \
      ->Unit(benchmark::kMillisecond)
IONVESTRA_FORMULA_PASTE(balance_P7_water, "Form1", "P7", "H2O", "CO2");
IONVESTRA_FORMULA_PASTE(balance_P7_hydrates, "Form1", "P7", "HPF6.6H2O.", "HBF4.2H2O.");
IONVESTRA_FORMULA_PASTE(balance_P7_average, "Form1", "P7", "C5H8.5N2O2", "C6H6.5N2O1");
IONVESTRA_FORMULA_PASTE(concentration_Text1_water, "Form3", "Text1", "H2O", "CO2");
IONVESTRA_FORMULA_PASTE(concentration_Text1_hydrates, "Form3", "Text1", "HPF6.6H2O.",
                        "HBF4.2H2O.");
IONVESTRA_FORMULA_PASTE(concentration_Text1_average, "Form3", "Text1", "C5H8.5N2O2",
                        "C6H6.5N2O1");

enum class Pasted { Short, LongRead, LongRefused };

// Two texts of each kind, so that each paste changes the box.
QString numberText(Pasted kind, qsizetype length, bool second) {
  switch (kind) {
    case Pasted::Short:
      return second ? QStringLiteral("1.23456789") : QStringLiteral("9.87654321");
    case Pasted::LongRead:
      return QStringLiteral("0.5") + QString(length - 5, u'0') +
             (second ? QStringLiteral("e2") : QStringLiteral("e1"));
    case Pasted::LongRefused:
      return (second ? QStringLiteral("34\n") : QStringLiteral("12\n")).repeated(length / 3);
  }
  return {};
}

void PasteNumber(benchmark::State& state, const char* form, const char* name, Pasted kind) {
  ionvestra::app::RecordingMessageSink sink;
  ionvestra::app::Program program({benchDir(), &sink});
  program.start();
  QWidget* window = program.window(QString::fromLatin1(form));
  // The tab full: every box that reads a number holds one.
  for (auto* box : window->findChildren<ionvestra::app::TextBox*>())
    if (box->readsIncoming && !box->isReadOnly()) box->setText(QStringLiteral("0.25"));
  auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
  if (edit == nullptr) {
    state.SkipWithError("no such box");
    return;
  }
  const qsizetype length = state.range(0);
  const QString texts[] = {numberText(kind, length, false), numberText(kind, length, true)};
  bool second = false;
  for (auto _ : state) {
    pasteInto(edit, texts[second ? 1 : 0]);
    second = !second;
  }
  const bool refused = kind == Pasted::LongRefused;
  if (refused != (edit->text() == QLatin1String("0.25")) || edit->text().size() > 16)
    state.SkipWithError("the paste was not read whole");
  program.closeProgram();
}

#define IONVESTRA_NUMBER_PASTE(name, form, box, kind, length)   \
  BENCHMARK_CAPTURE(PasteNumber, name, form, box, Pasted::kind) \
      ->Arg(length)                                             \
      ->Unit(benchmark::kMillisecond)
IONVESTRA_NUMBER_PASTE(balance_short, "Form1", "RW(0)", Short, 10);
IONVESTRA_NUMBER_PASTE(balance_long_read, "Form1", "RW(0)", LongRead, 100'000);
IONVESTRA_NUMBER_PASTE(balance_long_refused, "Form1", "RW(0)", LongRefused, 100'000);
IONVESTRA_NUMBER_PASTE(concentration_short, "Form3", "molarity", Short, 10);
IONVESTRA_NUMBER_PASTE(concentration_long_read, "Form3", "molarity", LongRead, 100'000);
IONVESTRA_NUMBER_PASTE(concentration_long_refused, "Form3", "molarity", LongRefused, 100'000);

}  // namespace

int main(int argc, char** argv) {
  return runQtBenchmarks(argc, argv);
}
