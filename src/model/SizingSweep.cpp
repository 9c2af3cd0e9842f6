#include "SizingSweep.h"

#include <algorithm>
#include <cmath>

#include "ServoConstants.h"

namespace {

// Every message of the extended-check section: the hints of skipped checks, then the lines' notes.
void CountExtVerdicts(const TExtCheckResult& r, TVerdictCounts& Counts) {
  for (const TExtNote& hint : r.SkipHints()) Counts.Add(hint.Level);
  r.ForEachLine([&Counts](const TExtLine& Line) {
    for (std::uint8_t i = 0; i < Line.NoteCount; ++i) Counts.Add(Line.Notes[i].Level);
  });
}

double PeakRatioOf(const TExtCheckInputs& Inputs) {
  const double ratio = Inputs.PeakTorqueRatio;
  return ExtCheckInputValid(TExtCheckInput::PeakTorqueRatio, ratio, 0)
             ? ratio
             : ExtCheckInputInfo(TExtCheckInput::PeakTorqueRatio).Default;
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
  if (!r.TopSpeed || !(axisMax > 0) || !std::isfinite(axisMax)) return chart;
  const auto motorRpm = [&](double AxisSpeed) { return chart.MaxRpm * AxisSpeed / axisMax; };
  const double topRpm = motorRpm(r.TopSpeed->Speed);
  if (r.TargetTorque) chart.Acceleration = TChartPoint{topRpm, r.TargetTorque->Torque};
  if (r.LoadTorque) chart.ConstantSpeed = TChartPoint{topRpm, r.LoadTorque->Torque};
  if (r.RmsTorque) {
    const TExtMoveProfile& p = r.RmsTorque->Profile;
    const double movingTime = 2 * p.AccelTime + p.CruiseTime;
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
  if (r.RmsTorque) Row.RmsShare = r.RmsTorque->Share;
}

void RotaryFigures(const TMech& Mech, const TExtCheckResult& r, TSizingRow& Row) {
  Row.TopSpeed = Mech.MMaxSpeed() / kRadPerSecPerRpm;
  Row.AccRated = Mech.MAcc();
  if (r.RotaryAccel) Row.AccPeak = r.RotaryAccel->AngAcc;
}

int PassRank(const TSizingRow& Row, const TSizingTargets& Targets) {
  return SizingPasses(Row, Targets) ? 0 : 1;
}

double RatioKey(const TSizingRow& Row) {
  return std::isnan(Row.InertiaRatio) ? std::numeric_limits<double>::infinity() : Row.InertiaRatio;
}

}  // namespace

double TTorqueSpeedChart::PeakTorqueAt(double Rpm) const {
  const double peak = PeakRatio * RatedTorque;
  if (Rpm <= RatedRpm || MaxRpm <= RatedRpm) return peak;
  const double share = std::min(1.0, (Rpm - RatedRpm) / (MaxRpm - RatedRpm));
  return peak + (RatedTorque - peak) * share;
}

double SizingRounded(double Value) {
  constexpr double kScale = 1000;  // 10^kSizingTargetDecimals
  static_assert(kSizingTargetDecimals == 3);
  return std::round(Value * kScale) / kScale;
}

TSizingRow EvaluateSizingCandidate(const TSizingCandidate& Candidate, const TMech& Mech,
                                   const TExtCheckInputs& Inputs, const TPulseCount& Pulses,
                                   const std::array<std::int32_t, 3>& Tuning) {
  TSizingRow row;
  row.Candidate = Candidate;
  const TExtTransmission transmission = ExtTransmissionOf(Mech);
  row.Transmission = transmission;
  if (transmission == TExtTransmission::Other) {
    row.SetFault(TSizingFault::UnsupportedTransmission, std::string(kSizingUnsupportedTransmission));
    return row;
  }
  // The report's sections in its order: a fault of one stops the run there.
  const TAnalysisResult performance = AnalysePerformance(Mech, Pulses);
  performance.ThrowFault();
  row.Verdicts.Add(performance);
  const TAnalysisResult drive = AnalyseDriveParameters(Mech, Candidate.Brand, Tuning);
  drive.ThrowFault();
  row.Verdicts.Add(drive);
  const TExtCheckResult ext = ComputeExtChecks(Mech, Inputs, Pulses);
  CountExtVerdicts(ext, row.Verdicts);
  row.InertiaRatio = Mech.MInertiaRatio() * 100;
  if (transmission == TExtTransmission::Rotary) {
    RotaryFigures(Mech, ext, row);
  } else {
    LinearFigures(Mech, ext, row);
  }
  row.Chart = ChartOf(Mech, ext, Inputs);
  return row;
}

bool SizingReachesTargets(const TSizingRow& Row, const TSizingTargets& Targets) {
  return !Row.Faulted() && SizingRounded(Row.TopSpeed) >= Targets.Speed &&
         SizingRounded(Row.AccRated) >= Targets.Accel;
}

bool SizingPasses(const TSizingRow& Row, const TSizingTargets& Targets) {
  return Row.Verdicts.Warnings == 0 && Row.Verdicts.Errors == 0 && SizingReachesTargets(Row, Targets);
}

void OrderSizingRows(std::vector<TSizingRow>& Rows, const TSizingTargets& Targets) {
  std::stable_sort(Rows.begin(), Rows.end(), [&Targets](const TSizingRow& a, const TSizingRow& b) {
    const int passA = PassRank(a, Targets);
    const int passB = PassRank(b, Targets);
    if (passA != passB) return passA < passB;
    if (a.Candidate.PowerKw != b.Candidate.PowerKw) return a.Candidate.PowerKw < b.Candidate.PowerKw;
    return RatioKey(a) < RatioKey(b);
  });
}

std::optional<std::size_t> RecommendedSizingRow(const std::vector<TSizingRow>& Rows,
                                                const TSizingTargets& Targets) {
  if (Rows.empty() || !SizingPasses(Rows.front(), Targets)) return std::nullopt;
  return 0;
}
