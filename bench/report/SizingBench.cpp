// Time of the sizing sweep of one axis at its requirement: 10 house-series sizes in the brake state
// asked for x 12 ratios (the form's own 1:2 and the eleven listed) = 120 candidates, each built by
// CalcInit from the form and judged by the analysis rules, the extended checks and the pass rules;
// a change of requirement (which calculates every candidate anew); and the ordering of the rows.
#include <benchmark/benchmark.h>

#include "AxisSizing.h"
#include "ExampleForms.h"

namespace {

void BM_SizingSweep120(benchmark::State& state) {
  const TAxisForm form = ScrewExampleWithReducerForm();
  for (auto _ : state) {
    const TSizingSweep sweep = RunSizingSweep(form);
    benchmark::DoNotOptimize(sweep.Rows.data());
  }
  state.counters["candidates"] = static_cast<double>(RunSizingSweep(form).Rows.size());
}
BENCHMARK(BM_SizingSweep120)->Unit(benchmark::kMicrosecond);

// What a typed target costs in the dialog: the candidates calculated at it, then ordered.
void BM_SizingNewTarget120(benchmark::State& state) {
  const TAxisForm form = ScrewExampleWithReducerForm();
  TSizingTargets targets = DefaultSizingTargets(form);
  for (auto _ : state) {
    targets.Speed = targets.Speed == 20 ? 30 : 20;
    TSizingSweep sweep = RunSizingSweep(form, targets);
    OrderSizingRows(sweep.Rows, targets);
    benchmark::DoNotOptimize(sweep.Rows.data());
  }
}
BENCHMARK(BM_SizingNewTarget120)->Unit(benchmark::kMicrosecond);

// The ordering alone.
void BM_SizingReorder120(benchmark::State& state) {
  const TSizingSweep sweep = RunSizingSweep(ScrewExampleWithReducerForm());
  for (auto _ : state) {
    std::vector<TSizingRow> rows = sweep.Rows;
    OrderSizingRows(rows, sweep.Targets);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_SizingReorder120)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
