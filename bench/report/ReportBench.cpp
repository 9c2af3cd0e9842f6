// Time of the whole run of one axis (CalcInit, CalcParam, CalcServo) into a fresh report document.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdlib>

#include "AxisCalcRun.h"
#include "ExampleAxes.h"
#include "ServoParamCalc.h"
#include "TReportView.h"
#include "uMechConfig.h"

namespace {

// The ball-screw example on X with the "三洋" drive, the brand with the most lines: 22 report lines
// and four messages.
void SetScrewAxis(TAxisMechConfig& Axis, TAxisForm& Form) {
  SetScrewExample(Axis);
  Axis.MotorType = mbSanyo;
  Form.LoadConfig(Axis, aiX);
  Form.SetValue(TFormField::edtMM, 1);
  Form.SetValue(TFormField::edtPulse, 1000);
}

// Whole run into a document without layout, as the hidden report of export and print.
void BM_AxisRunFreshDocument(benchmark::State& state) {
  TAxisMechConfig axis(nullptr, "Axis1");
  TAxisForm panel;
  SetScrewAxis(axis, panel);
  for (auto _ : state) {
    QTextDocument document;
    TReportView report(&document);
    TNCErrorList errors;
    std::unique_ptr<TMech> mech;
    CalcResults(mech, axis, panel, report, errors);
    benchmark::DoNotOptimize(document.blockCount());
  }
}
BENCHMARK(BM_AxisRunFreshDocument)->Unit(benchmark::kMicrosecond);

// The same with the document laid out at the width of the panel's report view, as a view shows it.
void BM_AxisRunLaidOutDocument(benchmark::State& state) {
  TAxisMechConfig axis(nullptr, "Axis1");
  TAxisForm panel;
  SetScrewAxis(axis, panel);
  for (auto _ : state) {
    QTextDocument document;
    document.setTextWidth(291);
    TReportView report(&document);
    TNCErrorList errors;
    std::unique_ptr<TMech> mech;
    CalcResults(mech, axis, panel, report, errors);
    benchmark::DoNotOptimize(document.size());
  }
}
BENCHMARK(BM_AxisRunLaidOutDocument)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);  // fonts for the layout
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
