// The sizing sweep of one axis: its verdicts agree with the calculate run of each candidate, the
// worked screw example gives the verdicts worked out by hand, and the rows are ordered as the
// assistant shows them.
#include <gtest/gtest.h>

#include <QTextDocument>
#include <functional>
#include <memory>
#include <string>

#include "AxisCalcRun.h"
#include "AxisSizing.h"
#include "CalcTestSupport.h"
#include "ExampleForms.h"
#include "TAxisForm.h"
#include "TReportView.h"
#include "uMechConfig.h"

namespace {

// The record's default rack axis on Y with a motor of Brand and no reducer.
TAxisForm BrandRackForm(std::int32_t Brand) {
  TAxisMechConfig record(nullptr, "Axis2");
  record.MotorType = Brand;
  record.ReducerEn = 0;
  TAxisForm form;
  form.LoadConfig(record, aiY);
  return form;
}

// With a Sanyo motor the GrC.05 numerator of the Sanyo candidate is beyond its limit.
TAxisForm SanyoRackForm() {
  return BrandRackForm(mbSanyo);
}

// The rotary example on B, the reducer at its 1:20 of the list.
TAxisForm RotaryForm() {
  TAxisMechConfig record(nullptr, "AxisB");
  SetRotaryExample(record);
  TAxisForm form;
  form.LoadConfig(record, aiB);
  form.SetValue(TFormField::edtMM, 360);
  form.SetValue(TFormField::edtPulse, 10000);
  return form;
}

// A pulse travel of 0 mm: every candidate's run faults at the pulse equivalent.
TAxisForm ScrewWithoutTravelForm() {
  TAxisForm form = ScrewExampleForm();
  form.SetValue(TFormField::edtMM, 0);
  return form;
}

// What the calculate button gives for the form with the candidate put in, extended checks on.
struct TRunOutcome {
  TVerdictCounts Verdicts;
  bool Faulted = false;
};

TRunOutcome CalculateCandidate(const TAxisForm& Form, const TSizingCandidate& Candidate) {
  TAxisForm form = Form;
  form.ApplySizingCandidate(Candidate);
  form.SetExtChecks(true);
  TAxisMechConfig record(nullptr, "Axis");
  QTextDocument document;
  TReportView report(&document);
  TNCErrorList errors;
  std::unique_ptr<TMech> mech;
  TRunOutcome outcome;
  try {
    CalculateAxis(mech, record, form, report, errors);
  } catch (const EFloatError&) {
    outcome.Faulted = true;
  }
  outcome.Verdicts = {errors.NotesCount(), errors.WarningCount(), errors.ErrorCount()};
  return outcome;
}

struct TSweepCase {
  const char* Name;
  std::function<TAxisForm()> Make;
};

class SizingAgreementTest : public ::testing::TestWithParam<TSweepCase> {};

}  // namespace

// Every row of the sweep counts the notes, warnings and errors that the calculate run of its
// candidate raises, and faults where that run faults.
TEST_P(SizingAgreementTest, RowsCountWhatTheCalculateRunRaises) {
  const TAxisForm form = GetParam().Make();
  const TSizingSweep sweep = RunSizingSweep(form);
  std::vector<TSizingRow> rows = sweep.Rows;
  rows.push_back(sweep.Current);
  ASSERT_GE(rows.size(), 21u);
  for (const TSizingRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "size " << row.Candidate.Size << (row.Candidate.Brake ? " brake" : "")
                                    << " ratio " << row.Candidate.RatioNumerator << ":"
                                    << row.Candidate.RatioDenominator);
    const TRunOutcome run = CalculateCandidate(form, row.Candidate);
    EXPECT_EQ(row.Faulted(), run.Faulted);
    if (run.Faulted) continue;
    EXPECT_EQ(row.Verdicts.Notes, run.Verdicts.Notes);
    EXPECT_EQ(row.Verdicts.Warnings, run.Verdicts.Warnings);
    EXPECT_EQ(row.Verdicts.Errors, run.Verdicts.Errors);
  }
}

INSTANTIATE_TEST_SUITE_P(Axes, SizingAgreementTest,
                         ::testing::Values(TSweepCase{"Screw", ScrewExampleForm},
                                           TSweepCase{"ScrewWithReducer", ScrewExampleWithReducerForm},
                                           TSweepCase{"ScrewWithoutTravel", ScrewWithoutTravelForm},
                                           TSweepCase{"SanyoRack", SanyoRackForm},
                                           TSweepCase{"YaskawaRack", [] { return BrandRackForm(mbYaskawa); }},
                                           TSweepCase{"PanasonicRack",
                                                      [] { return BrandRackForm(mbPanasonic); }},
                                           TSweepCase{"DeltaRack", [] { return BrandRackForm(mbDelta); }},
                                           TSweepCase{"Rotary", RotaryForm}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The candidates: ten sizes without then with brake, each with the form's ratio where the list lacks
// it and the eleven listed ones; another brand's motor comes last; without reducer one ratio only.
TEST(SizingCandidatesTest, SizesBrakesAndRatios) {
  const std::vector<TSizingCandidate> withReducer = SizingCandidates(ScrewExampleWithReducerForm());
  ASSERT_EQ(withReducer.size(), 20u * 12u);
  EXPECT_EQ(withReducer[0].RatioDenominator, 2);  // the form's own 1:2 first
  EXPECT_EQ(withReducer[1].RatioDenominator, 3);
  EXPECT_EQ(withReducer[12].Brake, true);
  EXPECT_EQ(withReducer[12].Size, 0);
  EXPECT_EQ(withReducer[24].Size, 1);

  TAxisForm listed = ScrewExampleWithReducerForm();
  listed.SetValue(TFormField::ceReductionNumerator, 2);
  listed.SetValue(TFormField::ceReductionNominator, 14);  // the value of 1:7
  EXPECT_EQ(SizingCandidates(listed).size(), 20u * 11u);

  const std::vector<TSizingCandidate> sanyo = SizingCandidates(SanyoRackForm());
  ASSERT_EQ(sanyo.size(), 21u);
  EXPECT_EQ(sanyo.back().Brand, mbSanyo);
  EXPECT_EQ(sanyo.back().Size, -1);
  EXPECT_FALSE(sanyo.back().Reducer);
  EXPECT_EQ(sanyo.back().PowerKw, SanyoRackForm().Value(TFormField::ceRatedPower));
}

// The worked screw example without reducer, by hand (ExampleAxes.h): screw 9.530 kg, 12.199 kg·cm²,
// payload (20 mm / 2π)² × 200 kg = 20.264 kg·cm², load inertia (12.199 + 20.264) / 0.9 = 36.070 kg·cm².
// Precision screw of 32 mm: 70000 / 32 = 2187.5 RPM, so 43.75 m/min; every size reaches 3000 RPM or
// more (60 m/min): one warning. A rated speed of 3000 RPM (sizes 0..2) is over it too: a second.
// Whipping speed, fixed-supported over 1500 mm with a 25.6 mm root: 15.1 × 25.6 / 1500² × 10⁷ =
// 1718.0 RPM = 34.361 m/min, below every motor's top speed: a warning, and it limits the top speed.
// Buckling load 10 × 25.6⁴ / 1500² × 10⁴ = 19089 N against the peak thrust 3 × 0.9 × T / 3.1831 mm:
// size 3 (5.252 N·m) 4455 N passes, size 7 (28.17 N·m) 23895 N is over it: a warning.
// Target 0.5 g needs 1539.4 rad/s² × J + 0.069 N·m: size 0 (J 36.12 kg·cm²) 5.63 N·m against a peak
// of 0.955 N·m: a warning; size 3 7.90 N·m of 15.76 N·m passes. The reference move of 1000 mm at
// 34.361 m/min (0.117 s accelerating, 1.629 s cruising, 0.5 s pause) gives size 0 an RMS torque of
// about 1.77 N·m against its rated 0.318 N·m: a further warning; size 3 has 2.46 of 5.25 N·m.
// Inertia ratios 36.070 / 0.05 = 72140 % and / 1.62 = 2226.5 %: errors; / 14.8 = 243.7 %; / 88.5 =
// 40.8 %; / 142.6 (size 9 with brake) = 25.3 %.
TEST(SizingWorkedExampleTest, ScrewVerdictsBySize) {
  struct TExpected {
    std::int32_t Size;
    bool Brake;
    double InertiaRatio;
    std::int32_t Warnings;
    std::int32_t Errors;
  };
  const TExpected expected[] = {
      {0, false, 72140.1, 5, 1}, {2, false, 2226.5, 3, 1}, {3, false, 243.7, 2, 0},
      {7, false, 40.8, 3, 0},    {9, true, 25.3, 3, 0},
  };
  const TSizingSweep sweep = RunSizingSweep(ScrewExampleForm());
  ASSERT_EQ(sweep.Rows.size(), 20u);
  for (const TExpected& e : expected) {
    SCOPED_TRACE(testing::Message() << "size " << e.Size << (e.Brake ? " brake" : ""));
    const TSizingRow& row = sweep.Rows[static_cast<std::size_t>(e.Size * 2 + (e.Brake ? 1 : 0))];
    ASSERT_EQ(row.Candidate.Size, e.Size);
    EXPECT_NEAR(row.InertiaRatio, e.InertiaRatio, 0.05);
    EXPECT_EQ(row.Verdicts.Warnings, e.Warnings);
    EXPECT_EQ(row.Verdicts.Errors, e.Errors);
    EXPECT_NEAR(row.TopSpeed, 34.361, 0.0005);
    EXPECT_EQ(row.Limiter, TExtSpeedLimiter::CriticalSpeed);
  }
  // The current motor is size 2 (1.62 kg·cm², 3000/6000 RPM, 0.75 kW); the default targets are its top speed
  // and the screw's quarter g.
  EXPECT_NEAR(sweep.DefaultTargets.Speed, 34.361, 1e-9);
  EXPECT_EQ(sweep.DefaultTargets.Accel, 0.25);
  EXPECT_NEAR(sweep.Current.InertiaRatio, 2226.5, 0.05);
  EXPECT_FALSE(RecommendedSizingRow(sweep.Rows, sweep.DefaultTargets));
}

// With a reducer of 1:4 and more the whipping speed no longer limits the motor's top speed; the
// first row that passes is the recommendation, and the order holds: passing first, then power, then
// inertia ratio.
TEST(SizingWorkedExampleTest, OrderAndRecommendation) {
  TSizingSweep sweep = RunSizingSweep(ScrewExampleWithReducerForm());
  const TSizingTargets targets{20, 0.25};
  OrderSizingRows(sweep.Rows, targets);
  const auto recommended = RecommendedSizingRow(sweep.Rows, targets);
  ASSERT_TRUE(recommended);
  const TSizingRow& best = sweep.Rows[*recommended];
  EXPECT_TRUE(SizingPasses(best, targets));
  EXPECT_GE(SizingRounded(best.TopSpeed), 20);
  for (std::size_t i = 1; i < sweep.Rows.size(); ++i) {
    const TSizingRow& a = sweep.Rows[i - 1];
    const TSizingRow& b = sweep.Rows[i];
    const bool passA = SizingPasses(a, targets);
    const bool passB = SizingPasses(b, targets);
    ASSERT_GE(passA, passB) << "row " << i;
    if (passA != passB) continue;
    ASSERT_LE(a.Candidate.PowerKw, b.Candidate.PowerKw) << "row " << i;
    if (a.Candidate.PowerKw == b.Candidate.PowerKw && !b.Faulted()) {
      ASSERT_LE(a.InertiaRatio, b.InertiaRatio) << "row " << i;
    }
  }
  // A target beyond every candidate leaves no recommendation; the rows are then ordered by power.
  const TSizingTargets unreachable{1000, 0.25};
  OrderSizingRows(sweep.Rows, unreachable);
  EXPECT_FALSE(RecommendedSizingRow(sweep.Rows, unreachable));
  EXPECT_EQ(sweep.Rows.front().Candidate.PowerKw, 0.1);
}

// Targets compare with the figures rounded to the targets' three decimals, so the current design
// reaches its own default targets.
TEST(SizingTargetsTest, FiguresCompareAsShown) {
  TSizingRow row;
  row.TopSpeed = 34.36088;
  row.AccRated = 0.2504;
  EXPECT_TRUE(SizingReachesTargets(row, {34.361, 0.25}));
  EXPECT_FALSE(SizingReachesTargets(row, {34.362, 0.25}));
  EXPECT_FALSE(SizingReachesTargets(row, {34.361, 0.251}));
  row.Verdicts.Add(elHint);
  EXPECT_TRUE(SizingPasses(row, {34.361, 0.25}));  // notes do not fail a candidate
  row.Verdicts.Add(elWarning);
  EXPECT_FALSE(SizingPasses(row, {34.361, 0.25}));
  TSizingRow faulted;
  faulted.Fault = "浮点数除以零";
  EXPECT_FALSE(SizingReachesTargets(faulted, {0, 0}));
}

// Applying a house-series candidate chooses brand, size and brake, and the house data follow; the
// ratio goes into the reducer fields; another brand's candidate leaves the motor alone.
TEST(SizingApplyTest, CandidateGoesIntoTheForm) {
  TAxisForm form = SanyoRackForm();
  form.SetChecked(TFormCheck::cbReducerEn, true);
  const TAxisForm before = form;
  form.ApplySizingCandidate(TSizingCandidate{.Brand = mbQ6,
                                             .Size = 5,
                                             .Brake = true,
                                             .PowerKw = 2.4,
                                             .RatioNumerator = 1,
                                             .RatioDenominator = 10,
                                             .Reducer = true});
  EXPECT_EQ(form.ListIndex(TFormList::cbMotorType), mbQ6);
  EXPECT_EQ(form.ListIndex(TFormList::cbQ6RatedPower), 5);
  EXPECT_TRUE(form.Checked(TFormCheck::rckWithBreak));
  EXPECT_EQ(form.Value(TFormField::ceMotorRotorInertia), 28.1);
  EXPECT_EQ(form.Value(TFormField::ceRatedPower), 2.4);
  EXPECT_EQ(form.Value(TFormField::ceReductionNumerator), 1);
  EXPECT_EQ(form.Value(TFormField::ceReductionNominator), 10);
  EXPECT_EQ(form.Value(TFormField::ceLoadMass), before.Value(TFormField::ceLoadMass));

  TAxisForm other = before;
  other.ApplySizingCandidate(CurrentSizingCandidate(before));
  EXPECT_EQ(other, before);
}
