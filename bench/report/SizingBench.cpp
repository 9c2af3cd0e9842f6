// Time of the sizing sweep of one axis: 10 house-series sizes x 2 brake states x 12 ratios (the
// form's own 1:2 and the eleven listed) = 240 candidates, each built by CalcInit from the form and
// judged by the analysis rules and the extended checks; and the ordering for a change of targets.
#include <benchmark/benchmark.h>

#include "AxisSizing.h"
#include "ExampleAxes.h"
#include "TAxisForm.h"
#include "uMechConfig.h"

namespace {

// The worked ball-screw example on X with its reducer on at 1:2.
TAxisForm ScrewAxisWithReducer() {
  TAxisMechConfig axis(nullptr, "Axis1");
  SetScrewExample(axis);
  TAxisForm form;
  form.LoadConfig(axis, aiX);
  form.SetValue(TFormField::edtMM, 1);
  form.SetValue(TFormField::edtPulse, 1000);
  form.SetChecked(TFormCheck::cbReducerEn, true);
  form.SetValue(TFormField::ceReductionNumerator, 1);
  form.SetValue(TFormField::ceReductionNominator, 2);
  return form;
}

void BM_SizingSweep240(benchmark::State& state) {
  const TAxisForm form = ScrewAxisWithReducer();
  for (auto _ : state) {
    const TSizingSweep sweep = RunSizingSweep(form);
    benchmark::DoNotOptimize(sweep.Rows.data());
  }
  state.counters["candidates"] = static_cast<double>(RunSizingSweep(form).Rows.size());
}
BENCHMARK(BM_SizingSweep240)->Unit(benchmark::kMicrosecond);

// What a change of target costs: the 240 rows ordered anew.
void BM_SizingReorder240(benchmark::State& state) {
  const TSizingSweep sweep = RunSizingSweep(ScrewAxisWithReducer());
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
