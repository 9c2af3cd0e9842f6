// The sizing sweep of one axis: its verdicts agree with the calculate run of each candidate at the
// same requirement, the worked screw example gives the figures worked out by hand, each pass rule
// fails a row alone, the rows are ordered as the assistant shows them, and realistic axes get the
// smallest motor that does what they must.
#include <gtest/gtest.h>

#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AxisCalcRun.h"
#include "AxisSizing.h"
#include "CalcTestSupport.h"
#include "ExampleForms.h"
#include "MotorLibrary.h"
#include "SizingTable.h"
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

// The machine file FileName of the test samples, axis AxisIdx, as the window's form holds it.
TAxisForm SampleForm(const char* FileName, std::int32_t AxisIdx) {
  TQRX5060MechConfig config(std::string(SERVO_CONFIG_DATA_DIR) + "/" + FileName);
  config.ReadFromFile(config.ConfigFilename());
  TAxisForm form;
  form.LoadConfig(*config.Axis(AxisIdx), AxisIdx);
  return form;
}

// What the calculate button gives for the form with the candidate and the requirement put in,
// extended checks on.
struct TRunOutcome {
  TVerdictCounts Verdicts;
  bool Faulted = false;
};

TRunOutcome CalculateCandidate(const TAxisForm& Form, const TSizingCandidate& Candidate,
                               const TSizingTargets& Targets) {
  TAxisForm form = SizingCandidateForm(Form, Candidate, Targets);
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

// A row as the rules see it: a linear axis with every figure passing the default requirement.
TSizingRow PassingRow() {
  TSizingRow row;
  row.Transmission = TExtTransmission::Rack;
  row.TopSpeed = 140;
  row.PeakShare = 60;
  row.RmsShare = 70;
  row.InertiaRatio = 300;
  return row;
}

}  // namespace

// Every row of the sweep counts the notes, warnings and errors that the calculate run of its
// candidate at the same requirement raises, and faults where that run faults.
TEST_P(SizingAgreementTest, RowsCountWhatTheCalculateRunRaises) {
  const TAxisForm form = GetParam().Make();
  const TSizingSweep sweep = RunSizingSweep(form);
  std::vector<TSizingRow> rows = sweep.Rows;
  rows.push_back(sweep.Current);
  ASSERT_GE(rows.size(), 11u);
  for (const TSizingRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "size " << row.Candidate.Size << (row.Candidate.Brake ? " brake" : "")
                                    << " ratio " << row.Candidate.RatioNumerator << ":"
                                    << row.Candidate.RatioDenominator);
    const TRunOutcome run = CalculateCandidate(form, row.Candidate, sweep.Targets);
    EXPECT_EQ(row.Faulted(), run.Faulted);
    if (run.Faulted) continue;
    EXPECT_EQ(row.Verdicts.Notes, run.Verdicts.Notes);
    EXPECT_EQ(row.Verdicts.Warnings, run.Verdicts.Warnings);
    EXPECT_EQ(row.Verdicts.Errors, run.Verdicts.Errors);
    EXPECT_EQ(row.Messages.size(),
              static_cast<std::size_t>(run.Verdicts.Notes + run.Verdicts.Warnings + run.Verdicts.Errors));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, SizingAgreementTest,
    ::testing::Values(
        TSweepCase{"Screw", ScrewExampleForm}, TSweepCase{"ScrewWithReducer", ScrewExampleWithReducerForm},
        TSweepCase{"ScrewWithoutTravel", ScrewWithoutTravelForm}, TSweepCase{"SanyoRack", SanyoRackForm},
        TSweepCase{"YaskawaRack", [] { return BrandRackForm(mbYaskawa); }},
        TSweepCase{"PanasonicRack", [] { return BrandRackForm(mbPanasonic); }},
        TSweepCase{"DeltaRack", [] { return BrandRackForm(mbDelta); }}, TSweepCase{"Rotary", RotaryForm},
        TSweepCase{"GantryY", [] { return SampleForm("LaserCutter1530.xml", aiY); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// The rows of the library take part as candidates of their brand: each library candidate's counts
// equal the calculate run of the form with that motor chosen by model (its peak torque ratio and
// encoder bits in the checks), and a brake requirement leaves out the rows without brake version.
TEST(SizingLibraryTest, LibraryCandidatesAgreeWithTheRunOfTheChosenModel) {
  const TAxisForm form = SampleForm("LaserCutter1530.xml", aiY);
  TSizingMotors motors = DefaultSizingMotors(form, BuiltInMotorRows());
  motors.Brands = {mbYaskawa};
  const TSizingTargets targets = DefaultSizingTargets(form);
  const TSizingSweep sweep = RunSizingSweep(form, targets, motors);
  // The gantry's own 1:5 is among the listed ratios: eleven per motor.
  ASSERT_EQ(sweep.Rows.size(), BuiltInMotorRows().size() * 11);
  for (const TSizingRow& row : sweep.Rows) {
    ASSERT_TRUE(row.Candidate.LibraryMotor);
    SCOPED_TRACE(row.Candidate.LibraryMotor->Model);
    const TRunOutcome run = CalculateCandidate(form, row.Candidate, targets);
    ASSERT_FALSE(run.Faulted);
    EXPECT_EQ(row.Verdicts.Notes, run.Verdicts.Notes);
    EXPECT_EQ(row.Verdicts.Warnings, run.Verdicts.Warnings);
    EXPECT_EQ(row.Verdicts.Errors, run.Verdicts.Errors);
  }
  const TAxisForm chosen = SizingCandidateForm(form, sweep.Rows.front().Candidate, targets);
  EXPECT_EQ(chosen.MotorModel(), sweep.Rows.front().Candidate.LibraryMotor->Model);

  const std::vector<TSizingCandidate> withBrake = SizingCandidates(form, true, motors);
  const auto brakeVersions = std::count_if(BuiltInMotorRows().begin(), BuiltInMotorRows().end(),
                                           [](const TMotorRow& r) { return HasBrakeVersion(r); });
  EXPECT_EQ(withBrake.size(), static_cast<std::size_t>(brakeVersions) * 11);
  EXPECT_TRUE(
      std::all_of(withBrake.begin(), withBrake.end(), [](const TSizingCandidate& c) { return c.Brake; }));
}

// The candidates: the ten sizes in the brake state asked for, each with the form's ratio where the
// list lacks it and the eleven listed ones; another brand's motor comes last; without reducer one
// ratio only.
TEST(SizingCandidatesTest, SizesBrakeAndRatios) {
  const std::vector<TSizingCandidate> withReducer = SizingCandidates(ScrewExampleWithReducerForm(), false);
  ASSERT_EQ(withReducer.size(), 10u * 12u);
  EXPECT_EQ(withReducer[0].RatioDenominator, 2);  // the form's own 1:2 first
  EXPECT_EQ(withReducer[1].RatioDenominator, 3);
  EXPECT_EQ(withReducer[12].Size, 1);
  EXPECT_TRUE(std::none_of(withReducer.begin(), withReducer.end(), [](const auto& c) { return c.Brake; }));
  const std::vector<TSizingCandidate> braked = SizingCandidates(ScrewExampleWithReducerForm(), true);
  EXPECT_TRUE(std::all_of(braked.begin(), braked.end(), [](const auto& c) { return c.Brake; }));

  TAxisForm listed = ScrewExampleWithReducerForm();
  listed.SetValue(TFormField::ceReductionNumerator, 2);
  listed.SetValue(TFormField::ceReductionNominator, 14);  // the value of 1:7
  EXPECT_EQ(SizingCandidates(listed, false).size(), 10u * 11u);

  const std::vector<TSizingCandidate> sanyo = SizingCandidates(SanyoRackForm(), true);
  ASSERT_EQ(sanyo.size(), 11u);
  EXPECT_EQ(sanyo.back().Brand, mbSanyo);
  EXPECT_EQ(sanyo.back().Size, -1);
  EXPECT_FALSE(sanyo.back().Brake);
  EXPECT_FALSE(sanyo.back().Reducer);
  EXPECT_EQ(sanyo.back().PowerKw, SanyoRackForm().Value(TFormField::ceRatedPower));
}

// The worked screw example without reducer at its own requirement, by hand (ExampleAxes.h): screw
// 9.530 kg, 12.199 kg·cm², payload (20 mm / 2π)² × 200 kg = 20.264 kg·cm², load inertia (12.199 +
// 20.264) / 0.9 = 36.070 kg·cm². Whipping speed, fixed-supported over 1500 mm with a 25.6 mm root:
// 15.1 × 25.6 / 1500² × 10⁷ = 1718.0 RPM = 34.361 m/min, below every motor's top speed: it limits
// the top speed, which stands for the target speed not given; the target acceleration is the default
// 0.5 g: α_t = 4.9 × 2π / 0.02 = 1539.38 rad/s², the load torque 0.0693 N·m. n_cmd = 1718 RPM is below
// every rated speed, so T_pk = 3·T:
//   size 0: 0.318 N·m, rotor 0.05 kg·cm²: T_a = 36.12e-4 × 1539.38 + 0.069 = 5.63 N·m = 589.5 % of 0.955;
//           inertia ratio 36.070 / 0.05 = 72140 %: fails peak torque, RMS and inertia ratio
//   size 2: 2.387 N·m, 1.62 kg·cm²: T_a = 37.69e-4 × 1539.38 + 0.069 = 5.871 N·m = 82.0 % of 7.162 (over
//           80 %), RMS 76.5 % (within), ratio 2226.5 %: fails peak torque and inertia ratio
//   size 3: 5.252 N·m, 14.8 kg·cm²: T_a = 50.87e-4 × 1539.38 + 0.069 = 7.900 N·m = 50.1 % of 15.756,
//           ratio 243.7 %: passes, the lightest that does
TEST(SizingWorkedExampleTest, ScrewRowsAtTheAxisRequirement) {
  const TSizingSweep sweep = RunSizingSweep(ScrewExampleForm());
  EXPECT_NEAR(sweep.Targets.Speed, 34.361, 1e-9);
  EXPECT_EQ(sweep.Targets.Accel, 0.5);
  EXPECT_EQ(sweep.Targets.TorqueMargin, 20);
  EXPECT_EQ(sweep.Targets.InertiaLimit, 5);
  EXPECT_FALSE(sweep.Targets.Brake);
  ASSERT_EQ(sweep.Rows.size(), 10u);
  struct TExpected {
    std::int32_t Size;
    double InertiaRatio;
    double PeakShare;
    std::uint8_t Fails;
  };
  constexpr auto bit = [](TSizingRule Rule) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(Rule));
  };
  const TExpected expected[] = {
      {0, 72140.1, 589.5,
       static_cast<std::uint8_t>(bit(TSizingRule::PeakTorque) | bit(TSizingRule::Rms) |
                                 bit(TSizingRule::InertiaRatio))},
      {2, 2226.5, 82.0,
       static_cast<std::uint8_t>(bit(TSizingRule::PeakTorque) | bit(TSizingRule::InertiaRatio))},
      {3, 243.7, 50.1, 0},
  };
  for (const TExpected& e : expected) {
    SCOPED_TRACE(testing::Message() << "size " << e.Size);
    const TSizingRow& row = sweep.Rows[static_cast<std::size_t>(e.Size)];
    ASSERT_EQ(row.Candidate.Size, e.Size);
    EXPECT_NEAR(row.InertiaRatio, e.InertiaRatio, 0.05);
    EXPECT_NEAR(row.PeakShare, e.PeakShare, 0.05);
    EXPECT_NEAR(row.TopSpeed, 34.361, 0.0005);
    EXPECT_EQ(row.Limiter, TExtSpeedLimiter::CriticalSpeed);
    EXPECT_EQ(SizingFails(row, sweep.Targets).Bits, e.Fails);
  }
  // The chart of size 3: the move accelerates to n_cmd with T_a and cruises there with the load torque.
  const TTorqueSpeedChart& chart = sweep.Rows[3].Chart;
  ASSERT_TRUE(chart.Acceleration && chart.ConstantSpeed);
  EXPECT_NEAR(chart.Acceleration->Rpm, 1718.0, 0.05);
  EXPECT_NEAR(chart.Acceleration->Torque, 7.900, 0.0005);
  EXPECT_NEAR(chart.ConstantSpeed->Rpm, 1718.0, 0.05);
  EXPECT_NEAR(chart.ConstantSpeed->Torque, 0.0693, 0.00005);
  std::vector<TSizingRow> rows = sweep.Rows;
  OrderSizingRows(rows, sweep.Targets);
  ASSERT_TRUE(RecommendedSizingRow(rows, sweep.Targets));
  EXPECT_EQ(rows.front().Candidate.Size, 3);
}

// One rule failing alone fails the row for that rule only, judged as the table shows the figures.
TEST(SizingRulesTest, EachRuleFailsAlone) {
  const TSizingTargets targets{
      .Speed = 140, .Accel = 1.2, .TorqueMargin = 20, .InertiaLimit = 5, .Brake = false};
  struct TCase {
    const char* Name;
    std::function<void(TSizingRow&)> Change;
    std::optional<TSizingRule> Fails;
  };
  const TCase cases[] = {
      {"passing", [](TSizingRow&) {}, std::nullopt},
      {"speed as shown", [](TSizingRow& r) { r.TopSpeed = 139.9996; }, std::nullopt},
      {"speed", [](TSizingRow& r) { r.TopSpeed = 139.999; }, TSizingRule::Speed},
      {"peak as shown", [](TSizingRow& r) { r.PeakShare = 80.04; }, std::nullopt},
      {"peak", [](TSizingRow& r) { r.PeakShare = 80.06; }, TSizingRule::PeakTorque},
      {"peak missing", [](TSizingRow& r) { r.PeakShare = kNoFigure; }, TSizingRule::PeakTorque},
      {"rms", [](TSizingRow& r) { r.RmsShare = 80.1; }, TSizingRule::Rms},
      {"rms not judged on a rotary axis",
       [](TSizingRow& r) {
         r.Transmission = TExtTransmission::Rotary;
         r.RmsShare = kNoFigure;
       },
       std::nullopt},
      {"inertia ratio", [](TSizingRow& r) { r.InertiaRatio = 500.1; }, TSizingRule::InertiaRatio},
      {"inertia ratio at the limit", [](TSizingRow& r) { r.InertiaRatio = 500; }, std::nullopt},
      {"inertia ratio error alone", [](TSizingRow& r) { r.Verdicts.Add(elError); }, std::nullopt},
      {"other error",
       [](TSizingRow& r) {
         r.Verdicts.Add(elError);
         r.OtherErrors = 1;
       },
       TSizingRule::Error},
      {"warnings never fail", [](TSizingRow& r) { r.Verdicts.Add(elWarning); }, std::nullopt},
      {"fault", [](TSizingRow& r) { r.SetFault(TSizingFault::Arithmetic, "浮点数除以零"); },
       TSizingRule::Error},
  };
  for (const TCase& c : cases) {
    TSizingRow row = PassingRow();
    c.Change(row);
    const TSizingFails fails = SizingFails(row, targets);
    TSizingFails expected;
    if (c.Fails) expected.Add(*c.Fails);
    EXPECT_EQ(fails, expected) << c.Name;
    EXPECT_EQ(SizingPasses(row, targets), !c.Fails) << c.Name;
  }
  // The margin and the limit come from the requirement.
  TSizingRow row = PassingRow();
  EXPECT_TRUE(SizingFails(row, {.Speed = 140, .TorqueMargin = 35}).Has(TSizingRule::Rms));
  EXPECT_FALSE(SizingFails(row, {.Speed = 140, .TorqueMargin = 35}).Has(TSizingRule::PeakTorque));
  EXPECT_TRUE(SizingFails(row, {.Speed = 140, .InertiaLimit = 2.9}).Has(TSizingRule::InertiaRatio));
}

// The order: passing first, then rated power, then peak-torque share, then inertia ratio.
TEST(SizingRulesTest, OrderPassingThenPowerThenReserveThenInertia) {
  const TSizingTargets targets{.Speed = 140, .Accel = 1.2};
  const auto row = [](double Power, double Peak, double Ratio, bool Pass) {
    TSizingRow r = PassingRow();
    r.Candidate.PowerKw = Power;
    r.PeakShare = Peak;
    r.InertiaRatio = Ratio;
    if (!Pass) r.TopSpeed = 100;
    return r;
  };
  std::vector<TSizingRow> rows = {row(0.4, 20, 100, false), row(1.7, 60, 100, true), row(1.1, 70, 200, true),
                                  row(1.1, 50, 300, true), row(1.1, 50, 250, true)};
  OrderSizingRows(rows, targets);
  std::vector<std::pair<double, double>> order;
  for (const TSizingRow& r : rows) order.emplace_back(r.Candidate.PowerKw, r.InertiaRatio);
  EXPECT_EQ(order, (std::vector<std::pair<double, double>>{
                       {1.1, 250}, {1.1, 300}, {1.1, 200}, {1.7, 100}, {0.4, 100}}));
  EXPECT_EQ(RecommendedSizingRow(rows, targets), 0u);
}

namespace {

struct TMachineCase {
  const char* Name;
  const char* File;
  std::int32_t AxisIdx;
};

class SizingMachineTest : public ::testing::TestWithParam<TMachineCase> {};

}  // namespace

// Realistic axes of a 1500 × 3000 mm laser cutter: the recommendation satisfies every rule by its
// own figures, and no candidate of lower power passes. The gantry Y at 140 m/min and 1.2 g takes
// 1.7 kW at 1:4 (68 % of the peak torque at that speed, 78 % of the rated torque RMS); the direct
// ball screw, whose whipping speed allows 49.7 m/min, finds one at 30 m/min.
TEST_P(SizingMachineTest, RecommendationMeetsEveryRuleAndNothingSmallerDoes) {
  const TAxisForm form = SampleForm(GetParam().File, GetParam().AxisIdx);
  TSizingSweep sweep = RunSizingSweep(form);
  const TSizingTargets& targets = sweep.Targets;
  OrderSizingRows(sweep.Rows, targets);
  const auto recommended = RecommendedSizingRow(sweep.Rows, targets);
  ASSERT_TRUE(recommended);
  const TSizingRow& best = sweep.Rows[*recommended];
  EXPECT_GE(SizingRounded(best.TopSpeed), targets.Speed);
  EXPECT_LE(best.PeakShare, 100 - targets.TorqueMargin);
  EXPECT_LE(best.RmsShare, 100 - targets.TorqueMargin);
  EXPECT_LE(best.InertiaRatio, targets.InertiaLimit * 100);
  EXPECT_EQ(best.OtherErrors, 0);
  EXPECT_EQ(best.Candidate.Brake, targets.Brake);
  for (const TSizingRow& row : sweep.Rows) {
    if (row.Candidate.PowerKw < best.Candidate.PowerKw) {
      EXPECT_FALSE(SizingPasses(row, targets)) << SizingCandidateText(row).toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(LaserCutter, SizingMachineTest,
                         ::testing::Values(TMachineCase{"RackY", "LaserCutter1530.xml", aiY},
                                           TMachineCase{"RackX", "LaserCutter1530.xml", aiX},
                                           TMachineCase{"DirectScrewX", "LaserCutterScrewX.xml", aiX}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SizingMachineFigures, GantryYTakesTheSmallerMotorTheHandCheckFound) {
  TSizingSweep sweep = RunSizingSweep(SampleForm("LaserCutter1530.xml", aiY));
  EXPECT_EQ(sweep.Targets.Speed, 140);
  EXPECT_EQ(sweep.Targets.Accel, 1.2);
  OrderSizingRows(sweep.Rows, sweep.Targets);
  const TSizingRow& best = sweep.Rows.front();
  EXPECT_EQ(best.Candidate.PowerKw, 1.7);
  EXPECT_EQ(best.Candidate.RatioDenominator, 4);
  EXPECT_NEAR(best.PeakShare, 68.2, 0.05);
  EXPECT_NEAR(best.RmsShare, 78.3, 0.05);

  const TSizingSweep screw = RunSizingSweep(SampleForm("LaserCutterScrewX.xml", aiX));
  EXPECT_NEAR(screw.Current.TopSpeed, 49.697, 0.0005);
  EXPECT_EQ(screw.Current.Limiter, TExtSpeedLimiter::CriticalSpeed);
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
