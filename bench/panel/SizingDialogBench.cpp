// Time from the click on "选型助手…" to the dialog painted: the sweep of 120 candidates, the table
// filled and sized to its contents, the chart of the recommendation, and one synchronous painting of
// the whole dialog (offscreen platform unless another is set).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "ExampleForms.h"
#include "TSizingDialog.h"

namespace {

void BM_SizingDialogFilledAndPainted(benchmark::State& state) {
  const TAxisForm form = ScrewExampleWithReducerForm();
  for (auto _ : state) {
    TSizingDialog dialog(form);
    dialog.show();
    dialog.repaint();
    benchmark::DoNotOptimize(dialog.Rows().data());
  }
}
BENCHMARK(BM_SizingDialogFilledAndPainted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
