// The acid and base lists at their largest: data files of 32,767 entries,
// or of 70,000 blank lines (32,767 kept, every one greyed), against the
// built-in tables. One list: its texts decoded and the list filled, then
// shown for the first time on its own window. Filling: Form1's eight lists,
// and the program's start-up (tables read, Form1's lists filled and
// shown). First show: the "pH Acid-Base" tab, whose list then shows for the
// first time, and its drop-down opened once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <fstream>
#include <functional>
#include <string>

#include "app/forms.h"
#include "app/main_window.h"
#include "app/program.h"
#include "qt_bench_main.h"
#include "ui/controls.h"
#include "ui/message_sink.h"
#include "ui/reference_lists.h"
#include "ui/sstab.h"

namespace {

enum Files { BuiltIn = 0, FullTables = 1, BlankLines = 2 };

// Every benchmark runs on the built-in tables, the full files and the
// blank lines, in milliseconds.
void eachFileSet(benchmark::internal::Benchmark* b) {
  b->Arg(BuiltIn)->Arg(FullTables)->Arg(BlankLines)->Unit(benchmark::kMillisecond);
}

std::filesystem::path dataDir(Files files) {
  const auto dir = benchDir() / ("lists-" + std::to_string(files));
  std::filesystem::create_directories(dir);
  for (const char* name : {"pka.txt", "pkb.txt"}) {
    std::ofstream out(dir / name, std::ios::binary);
    if (files == FullTables)
      for (int n = 1; n <= 32767; ++n)
        out << "Acid number " << n << " H2A pk1=4.756 pk2=9.000 pk3=0.000 pk4=0.000\r\n";
    if (files == BlankLines)
      for (int n = 1; n <= 70000; ++n) out << " \r\n";
    if (files == BuiltIn) {
      out.close();
      std::filesystem::remove(dir / name);
    }
  }
  return dir;
}

// One list filled from the acid table read: its texts, its greyed rows.
void FillOneList(benchmark::State& state) {
  const auto tables =
      ionvestra::app::loadReferenceTables(dataDir(static_cast<Files>(state.range(0))));
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* list = new ionvestra::app::ListBox;
    state.ResumeTiming();
    list->addItemsQuietly(ionvestra::app::tableTexts(ionvestra::app::acidListItems(tables.acids)),
                          ionvestra::app::blankListItems(tables.acids));
    state.PauseTiming();
    rows = list->count();
    delete list;
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(FillOneList)->Apply(eachFileSet);

// That list, filled, on a window of its own: shown for the first time,
// or, shown, its drop-down opened for the first time.
void timeOneList(benchmark::State& state, const std::function<void(QWidget&, QComboBox&)>& ready,
                 const std::function<void(QWidget&, QComboBox&)>& timed) {
  const auto tables =
      ionvestra::app::loadReferenceTables(dataDir(static_cast<Files>(state.range(0))));
  const QStringList texts = ionvestra::app::tableTexts(ionvestra::app::acidListItems(tables.acids));
  const std::vector<int> blank = ionvestra::app::blankListItems(tables.acids);
  for (auto _ : state) {
    state.PauseTiming();
    auto* window = new QWidget;
    window->resize(400, 200);
    auto* list = ionvestra::app::makeList(window, "Acidi", {120, 120, 2000, 315});
    list->makeEditable();
    list->setShownText(QStringLiteral("Select Acid"));
    list->addItemsQuietly(texts, blank);
    ready(*window, *list);
    QApplication::processEvents();
    state.ResumeTiming();
    timed(*window, *list);
    state.PauseTiming();
    delete window;
    state.ResumeTiming();
  }
}

void FirstShowOfOneList(benchmark::State& state) {
  timeOneList(
      state, [](QWidget&, QComboBox&) {},
      [](QWidget& window, QComboBox&) {
        window.show();
        QApplication::processEvents();
      });
}
BENCHMARK(FirstShowOfOneList)->Apply(eachFileSet);

void FirstDropDownOfOneList(benchmark::State& state) {
  timeOneList(
      state, [](QWidget& window, QComboBox&) { window.show(); },
      [](QWidget&, QComboBox& list) {
        list.showPopup();
        QApplication::processEvents();
        list.hidePopup();
      });
}
BENCHMARK(FirstDropDownOfOneList)->Apply(eachFileSet);

// The filling alone: the eight lists of Form1 from tables already read.
void FillForm1Lists(benchmark::State& state) {
  const auto tables =
      ionvestra::app::loadReferenceTables(dataDir(static_cast<Files>(state.range(0))));
  for (auto _ : state) {
    state.PauseTiming();
    auto* form1 = new QWidget;
    form1->setObjectName(QStringLiteral("Form1"));
    for (const char* name :
         {"Acidi", "selAcido", "selAcido2", "selAcido3", "Basi", "selBase", "selBase2", "selBase3"})
      ionvestra::app::makeList(form1, name, {0, 0, 2000, 300});
    state.ResumeTiming();
    ionvestra::app::FillPkLists(*form1, tables.acids, tables.bases);
    state.PauseTiming();
    delete form1;
    state.ResumeTiming();
  }
}
BENCHMARK(FillForm1Lists)->Apply(eachFileSet);

void Startup(benchmark::State& state) {
  const auto dir = dataDir(static_cast<Files>(state.range(0)));
  ionvestra::app::RecordingMessageSink sink;
  for (auto _ : state) {
    ionvestra::app::Program program({dir, &sink});
    program.start();
    QApplication::processEvents();
    state.PauseTiming();
    program.closeProgram();
    state.ResumeTiming();
  }
}
BENCHMARK(Startup)->Apply(eachFileSet);

// Times `timed` on a program started in `dir`, after `ready` (untimed).
void timeOnStartedProgram(benchmark::State& state,
                          const std::function<void(ionvestra::app::Program&)>& ready,
                          const std::function<void(ionvestra::app::Program&)>& timed) {
  const auto dir = dataDir(static_cast<Files>(state.range(0)));
  ionvestra::app::RecordingMessageSink sink;
  for (auto _ : state) {
    state.PauseTiming();
    ionvestra::app::Program program({dir, &sink});
    program.start();
    ready(program);
    QApplication::processEvents();
    state.ResumeTiming();
    timed(program);
    state.PauseTiming();
    program.closeProgram();
    state.ResumeTiming();
  }
}

void FirstShowOfTheAcidTab(benchmark::State& state) {
  timeOnStartedProgram(
      state, [](ionvestra::app::Program&) {},
      [](ionvestra::app::Program& program) {
        program.form1().SSTab1->header(0)->click();
        QApplication::processEvents();
      });
}
BENCHMARK(FirstShowOfTheAcidTab)->Apply(eachFileSet);

void FirstDropDownOfTheAcidList(benchmark::State& state) {
  timeOnStartedProgram(
      state, [](ionvestra::app::Program& program) { program.form1().SSTab1->header(0)->click(); },
      [](ionvestra::app::Program& program) {
        auto* list = program.form1().findChild<QComboBox*>(QStringLiteral("Acidi"));
        list->showPopup();
        QApplication::processEvents();
        list->hidePopup();
      });
}
BENCHMARK(FirstDropDownOfTheAcidList)->Apply(eachFileSet);

}  // namespace

int main(int argc, char** argv) {
  return runQtBenchmarks(argc, argv);
}
