/*
 * Turns one candidate's model into a sizing row, then judges and orders the rows.
 * EvaluateSizingCandidate runs the analysis, the drive parameters and the extended checks in the
 * report's order, collects every note into the row, fills the linear or rotary figures and builds
 * the chart. SizingFails judges the figures as the table rounds them; OrderSizingRows sorts by
 * that verdict, and RecommendedSizingRow depends on that order.
 */
#include "SizingSweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "ServoConstants.h"

namespace {

// Every message of the run in the order of the report: the analysis, the drive parameters, then the
// extended-check section (its heading's notes, then its lines').
class TMessageCollector {
 public:
  // Holds a reference to Row, which must outlive the collector; each note goes into Row's messages
  // and counts at once.
  explicit TMessageCollector(TSizingRow& Row) : FRow(Row) {}

  void Add(const TAnalysisResult& Result) {
    for (const TAnalysisLine& line : Result.Lines) {
      for (std::uint8_t i = 0; i < line.NoteCount; ++i) Add(line.Notes[i]);
    }
  }
  void Add(const TExtCheckResult& r) {
    for (const TExtNote& note : r.HeadingNotes()) Add(note);
    r.ForEachLine([this](const TExtLine& Line) {
      for (std::uint8_t i = 0; i < Line.NoteCount; ++i) Add(Line.Notes[i]);
    });
  }

 private:
  void Add(const TAnalysisNote& Note) {
    // The analysis's inertia-ratio error still counts in Verdicts but stays out of OtherErrors, so
    // the Error rule ignores the analysis's fixed limit and SizingFails judges the ratio against
    // Targets.InertiaLimit instead.
    Count(Note.Level, Note.Msg == TAnalysisMsg::InertiaRatioOverError);
    FRow.Messages.push_back({Note.Level, false, Note, {}});
  }
  void Add(const TExtNote& Note) {
    Count(Note.Level, false);
    FRow.Messages.push_back({Note.Level, true, {}, Note});
  }
  void Count(TNCErrorLevel Level, bool InertiaRatioError) {
    FRow.Verdicts.Add(Level);
    if (Level == elError && !InertiaRatioError) ++FRow.OtherErrors;
  }

  TSizingRow& FRow;
};

double PeakRatioOf(const TExtCheckInputs& Inputs) {
  return ExtRequirement(Inputs, TExtCheckInput::PeakTorqueRatio);
}

// The envelope from the motor's rated data, and the operating points of a linear axis: the axis
// speeds become motor speeds in the proportion of the motor's maximum speed to the axis's.
TTorqueSpeedChart ChartOf(const TMech& Mech, const TExtCheckResult& r, const TExtCheckInputs& Inputs) {
  TTorqueSpeedChart chart;
  chart.RatedTorque = Mech.MMotorTorque();
  chart.PeakRatio = PeakRatioOf(Inputs);
  chart.RatedRpm = Mech.MMotorRatedSpeed() / kRadPerSecPerRpm;
  chart.MaxRpm = Mech.MMotorMaxSpeed() / kRadPerSecPerRpm;
  const double axisMax = Mech.MMaxSpeed();
  // Without a top speed, or with an axis maximum that is zero, negative, infinite or NaN, the
  // chart keeps only its envelope, because motorRpm divides by axisMax.
  if (!r.TopSpeed || !(axisMax > 0) || !std::isfinite(axisMax)) return chart;
  // Linear proportion: with MaxRpm 3000 and an axis maximum of 0.5 m/s, 0.25 m/s maps to 1500 RPM.
  const auto motorRpm = [&](double AxisSpeed) { return chart.MaxRpm * AxisSpeed / axisMax; };
  // The move accelerates to the commanded speed and cruises there.
  const double commandRpm = r.Command ? r.Command->MotorRpm : motorRpm(r.TopSpeed->Speed);
  if (r.TargetTorque) chart.Acceleration = TChartPoint{r.TargetTorque->CommandRpm, r.TargetTorque->Torque};
  if (r.LoadTorque) chart.ConstantSpeed = TChartPoint{commandRpm, r.LoadTorque->Torque};
  if (r.RmsTorque) {
    const TExtMoveProfile& p = r.RmsTorque->Profile;
    const double movingTime = 2 * p.AccelTime + p.CruiseTime;
    // Millimetres to metres over the moving time, the acceleration counted twice: 100 mm, 0.1 s
    // and 0.3 s of cruise give 0.2 m/s. A zero moving time gives no RMS point.
    const double meanSpeed = r.RmsTorque->DistanceMm / 1000 / movingTime;
    if (std::isfinite(meanSpeed)) chart.Rms = TChartPoint{motorRpm(meanSpeed), r.RmsTorque->Torque};
  }
  return chart;
}

void LinearFigures(const TMech& Mech, const TExtCheckResult& r, TSizingRow& Row) {
  if (r.TopSpeed) {
    Row.TopSpeed = r.TopSpeed->Speed * 60;
    Row.Limiter = r.TopSpeed->Limiter;
  }
  Row.AccRated = Mech.MAcc() / kGravity;
  if (r.PeakAccel) Row.AccPeak = r.PeakAccel->Accel / kGravity;
  if (r.TargetTorque) Row.PeakShare = r.TargetTorque->Share;
  if (r.RmsTorque) Row.RmsShare = r.RmsTorque->Share;
  if (r.StopEnergy) Row.RegenEnergy = r.StopEnergy->Energy;
}

void RotaryFigures(const TMech& Mech, const TExtCheckResult& r, const TExtCheckInputs& Inputs,
                   double TargetAngAcc, TSizingRow& Row) {
  // RPM from rad/s, and the acceleration stays rad/s² at the output; RmsShare and RegenEnergy
  // remain kNoFigure on a rotary axis.
  Row.TopSpeed = Mech.MMaxSpeed() / kRadPerSecPerRpm;
  Row.AccRated = Mech.MAcc();
  if (r.RotaryAccel) Row.AccPeak = r.RotaryAccel->AngAcc;
  // The rotary peak share is computed here from the target angular acceleration, since
  // SizingRunInputs does not put the target into MoveAccel on a rotary axis.
  if (const auto target = ComputeRotaryTargetTorque(Mech, Inputs, TargetAngAcc))
    Row.PeakShare = target->Share;
}

// Value rounded to Decimals (0..3), half away from zero, as the table shows it.
double Shown(double Value, int Decimals) {
  constexpr std::array<double, 4> kScales = {1, 10, 100, 1000};
  const double scale = kScales.at(static_cast<std::size_t>(Decimals));
  return std::round(Value * scale) / scale;
}

// Whether Share (percent, as shown with one decimal) leaves the margin; a missing share does not.
bool WithinMargin(double Share, double Margin) {
  // With margin 20 the limit is 80: a share of 80.04 shows as 80.0 and passes, while 80.06 shows
  // as 80.1 and fails.
  return Shown(Share, 1) <= 100 - Margin;
}

int PassRank(const TSizingRow& Row, const TSizingTargets& Targets) {
  return SizingPasses(Row, Targets) ? 0 : 1;
}

// A figure as a sort key: a missing one after every other.
double Key(double Figure) {
  // Mapping NaN to infinity keeps the comparator a strict weak ordering, which std::stable_sort
  // needs, because a raw NaN compares false both ways.
  return std::isnan(Figure) ? std::numeric_limits<double>::infinity() : Figure;
}

}  // namespace

double TTorqueSpeedChart::PeakTorqueAt(double Rpm) const {
  return PeakTorqueAtRpm(RatedTorque, PeakRatio, RatedRpm, MaxRpm, Rpm);
}

double SizingRounded(double Value) {
  static_assert(kSizingTargetDecimals == 3);
  return Shown(Value, kSizingTargetDecimals);
}

TExtCheckInputs SizingRunInputs(const TExtCheckInputs& Inputs, const TSizingTargets& Targets,
                                TExtTransmission Transmission) {
  TExtCheckInputs inputs = Inputs;
  inputs.TargetSpeed = Targets.Speed;
  if (Transmission != TExtTransmission::Rotary) inputs.MoveAccel = Targets.Accel;
  inputs.TorqueMargin = Targets.TorqueMargin;
  inputs.InertiaLimit = Targets.InertiaLimit;
  inputs.NeedBrake = Targets.Brake ? 1 : 0;
  return inputs;
}

TSizingRow EvaluateSizingCandidate(const TSizingCandidate& Candidate, const TMech& Mech,
                                   const TExtCheckInputs& Inputs, const TPulseCount& Pulses,
                                   const std::array<std::int32_t, 3>& Tuning, const TSizingTargets& Targets) {
  TSizingRow row;
  row.Candidate = Candidate;
  const TExtTransmission transmission = ExtTransmissionOf(Mech);
  row.Transmission = transmission;
  // An unsupported transmission returns at once, with every figure kNoFigure and one error counted
  // by SetFault.
  if (transmission == TExtTransmission::Other) {
    row.SetFault(TSizingFault::UnsupportedTransmission, std::string(kSizingUnsupportedTransmission));
    return row;
  }
  // The report's sections in its order: a fault of one stops the run there.
  TMessageCollector messages(row);
  const TAnalysisResult performance = AnalysePerformance(Mech, Pulses);
  // ThrowFault comes before each Add, so a faulted section throws EFloatError before its notes
  // join the messages, and no row is returned.
  performance.ThrowFault();
  messages.Add(performance);
  const TAnalysisResult drive = AnalyseDriveParameters(Mech, Candidate.Brand, Tuning);
  drive.ThrowFault();
  messages.Add(drive);
  const TExtCheckResult ext = ComputeExtChecks(Mech, Inputs, Pulses);
  messages.Add(ext);
  row.InertiaRatio = Mech.MInertiaRatio() * 100;
  if (transmission == TExtTransmission::Rotary) {
    RotaryFigures(Mech, ext, Inputs, Targets.Accel, row);
  } else {
    LinearFigures(Mech, ext, row);
  }
  row.Chart = ChartOf(Mech, ext, Inputs);
  return row;
}

TSizingFails SizingFails(const TSizingRow& Row, const TSizingTargets& Targets) {
  TSizingFails fails;
  // A faulted row's figures are all kNoFigure, so only Error is named rather than every rule.
  if (Row.Faulted()) {
    fails.Add(TSizingRule::Error);
    return fails;
  }
  // The negated comparisons make a NaN figure fail its rule. A top speed of 29.9996 rounds to 30.0
  // and so meets a target of 30.
  if (!(SizingRounded(Row.TopSpeed) >= Targets.Speed)) fails.Add(TSizingRule::Speed);
  if (!WithinMargin(Row.PeakShare, Targets.TorqueMargin)) fails.Add(TSizingRule::PeakTorque);
  if (!Row.Rotary() && !WithinMargin(Row.RmsShare, Targets.TorqueMargin)) fails.Add(TSizingRule::Rms);
  // The limit in times becomes percent: 5 gives 500, and a ratio shown as 500.0 passes.
  if (!(Shown(Row.InertiaRatio, 1) <= Targets.InertiaLimit * 100)) fails.Add(TSizingRule::InertiaRatio);
  if (Row.OtherErrors > 0) fails.Add(TSizingRule::Error);
  return fails;
}

bool SizingPasses(const TSizingRow& Row, const TSizingTargets& Targets) {
  return SizingFails(Row, Targets).None();
}

void OrderSizingRows(std::vector<TSizingRow>& Rows, const TSizingTargets& Targets) {
  std::stable_sort(Rows.begin(), Rows.end(), [&Targets](const TSizingRow& a, const TSizingRow& b) {
    const int passA = PassRank(a, Targets);
    const int passB = PassRank(b, Targets);
    if (passA != passB) return passA < passB;
    if (a.Candidate.PowerKw != b.Candidate.PowerKw) return a.Candidate.PowerKw < b.Candidate.PowerKw;
    if (Key(a.PeakShare) != Key(b.PeakShare)) return Key(a.PeakShare) < Key(b.PeakShare);
    return Key(a.InertiaRatio) < Key(b.InertiaRatio);
  });
}

std::optional<std::size_t> RecommendedSizingRow(const std::vector<TSizingRow>& Rows,
                                                const TSizingTargets& Targets) {
  // Only meaningful on rows sorted by OrderSizingRows: passing rows come first there, so a failing
  // first row means that no row passes.
  if (Rows.empty() || !SizingPasses(Rows.front(), Targets)) return std::nullopt;
  return 0;
}
