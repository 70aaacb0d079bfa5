// Start-up as the user waits for it: a whole process from exec to its
// first window shown and painted, for the program and for a bare Qt
// window, measured in the same run. The benchmark starts itself as the
// child with one of the two roles below.
#include "app/program.h"
#include "ui/message_sink.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace {

int runChild(const char* role, int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (std::strcmp(role, "--bare") == 0) {
    QWidget w;
    w.resize(626, 397);
    w.show();
    QApplication::processEvents();
    std::_Exit(0);  // start-up only: tear-down is not what the user waits for
  }
  const auto dir = std::filesystem::temp_directory_path() / "ionvestra-bench";
  std::filesystem::create_directories(dir);
  ionvestra::app::RecordingMessageSink sink;
  ionvestra::app::Program program({dir, &sink});
  program.start();
  QApplication::processEvents();
  std::_Exit(0);
}

void spawn(benchmark::State& state, const char* role) {
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      execl("/proc/self/exe", "startup_process_bench", role, static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("child failed");
  }
}

void BareQtWindowProcess(benchmark::State& state) { spawn(state, "--bare"); }
void ProgramProcess(benchmark::State& state) { spawn(state, "--program"); }
BENCHMARK(BareQtWindowProcess)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ProgramProcess)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 1 && (std::strcmp(argv[1], "--bare") == 0 || std::strcmp(argv[1], "--program") == 0))
    return runChild(argv[1], argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
