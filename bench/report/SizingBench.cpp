// Time of the sizing sweep of one axis: 10 house-series sizes x 2 brake states x 12 ratios (the
// form's own 1:2 and the eleven listed) = 240 candidates, each built by CalcInit from the form and
// judged by the analysis rules and the extended checks; and the ordering for a change of targets.
#include <benchmark/benchmark.h>

#include "AxisSizing.h"
#include "ExampleForms.h"

namespace {

void BM_SizingSweep240(benchmark::State& state) {
  const TAxisForm form = ScrewExampleWithReducerForm();
  for (auto _ : state) {
    const TSizingSweep sweep = RunSizingSweep(form);
    benchmark::DoNotOptimize(sweep.Rows.data());
  }
  state.counters["candidates"] = static_cast<double>(RunSizingSweep(form).Rows.size());
}
BENCHMARK(BM_SizingSweep240)->Unit(benchmark::kMicrosecond);

// What a change of target costs: the 240 rows ordered anew.
void BM_SizingReorder240(benchmark::State& state) {
  const TSizingSweep sweep = RunSizingSweep(ScrewExampleWithReducerForm());
  double speed = 20;
  for (auto _ : state) {
    std::vector<TSizingRow> rows = sweep.Rows;
    OrderSizingRows(rows, TSizingTargets{speed, 0.25});
    speed = speed == 20 ? 30 : 20;
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_SizingReorder240)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
