#include "PerformanceRules.h"

#include <cmath>
#include <numbers>

#include "DriveBrands.h"
#include "ExtChecks.h"
#include "ServoConstants.h"
#include "uQ6TechData.h"

namespace {

constexpr double kInertiaRatioError = 5;
constexpr double kInertiaRatioWarning = 3;
constexpr double kPulseEquivalentLow = 500;
constexpr double kPulseEquivalentHigh = 3000;
constexpr double kPulseEquivalentSmall = 1000;

// A line of the figure Value, which the report prints: a figure that cannot be printed (not finite)
// faults the section there.
TAnalysisLine Line(TAnalysisFigure Figure, double Value) {
  TAnalysisLine line;
  line.Figure = Figure;
  line.Value = FCheck(Value);
  return line;
}

// Builds the lines of a section one by one; a floating-point fault ends the section.
class TSectionRun {
 public:
  explicit TSectionRun(TAnalysisResult& Result) : FResult(Result) {}

  TAnalysisLine& Add(const TAnalysisLine& Line) { return FResult.Lines.emplace_back(Line); }

 private:
  TAnalysisResult& FResult;
};

void InertiaRatio(const TMech& Mech, TSectionRun& Run) {
  const double k = Mech.MInertiaRatio();
  TAnalysisLine& line = Run.Add(Line(TAnalysisFigure::InertiaRatio, k * 100));
  switch (InertiaRatioLevel(k)) {
    case elError:
      line.Red = true;
      line.AddNote(elError, TAnalysisMsg::InertiaRatioOverError);
      break;
    case elWarning:
      line.Red = true;
      line.AddNote(elWarning, TAnalysisMsg::InertiaRatioOverWarning);
      break;
    default:
      break;
  }
}

// One speed of a ball screw, judged against the speed to which the screw's permitted speed limits
// the axis; beyond it the line shows that limit, and the message names the screw's permitted speed.
void ScrewSpeed(const TScrew& Screw, double Speed, TAnalysisFigure Figure, TAnalysisMsg Msg,
                TSectionRun& Run) {
  const double limit = Screw.SScrewMaxSpeed();
  if (!ScrewSpeedExceeded(Speed, limit)) {
    Run.Add(Line(Figure, Speed * 60));
    return;
  }
  TAnalysisLine& line = Run.Add(Line(Figure, limit * 60));
  line.Red = true;
  const double permittedRpm = FCheck(Screw.SScrewMaxAV() * 60 / 2 / std::numbers::pi);
  line.AddNote(elWarning, Msg, permittedRpm);
}

void Acceleration(const TMech& Mech, double MinG, TSectionRun& Run) {
  TAnalysisLine& line = Run.Add(Line(TAnalysisFigure::Acceleration, Mech.MAcc() / kGravity));
  if (AccelerationReached(line.Value, MinG)) return;
  line.Red = true;
  line.AddNote(elHint, TAnalysisMsg::AccelerationLow);
}

void LinearAxisFigures(const TMech& Mech, TSectionRun& Run) {
  if (const auto* screw = dynamic_cast<const TScrew*>(&Mech)) {
    ScrewSpeed(*screw, Mech.MRatedSpeed(), TAnalysisFigure::CuttingSpeed, TAnalysisMsg::CuttingSpeedOverScrew,
               Run);
    ScrewSpeed(*screw, Mech.MMaxSpeed(), TAnalysisFigure::TraverseSpeed, TAnalysisMsg::TraverseSpeedOverScrew,
               Run);
    Acceleration(Mech, kScrewMinAccelG, Run);
  } else if (dynamic_cast<const TGear*>(&Mech) != nullptr) {
    Run.Add(Line(TAnalysisFigure::CuttingSpeed, Mech.MRatedSpeed() * 60));
    Run.Add(Line(TAnalysisFigure::TraverseSpeed, Mech.MMaxSpeed() * 60));
    Acceleration(Mech, kRackMinAccelG, Run);
  }
}

// The rotary axis is judged by its inertia ratio only; traverse speed comes before cutting speed.
void RotaryAxisFigures(const TMech& Mech, TSectionRun& Run) {
  if (dynamic_cast<const TRot*>(&Mech) == nullptr) return;
  Run.Add(Line(TAnalysisFigure::RotaryTraverseSpeed, Mech.MMaxSpeed() / kRadPerSecPerRpm));
  Run.Add(Line(TAnalysisFigure::RotaryCuttingSpeed, Mech.MRatedSpeed() / kRadPerSecPerRpm));
  Run.Add(Line(TAnalysisFigure::AngularAcceleration, Mech.MAcc()));
}

TAnalysisMsg PulseEquivalentMsg(double q) {
  if (q < kPulseEquivalentLow) return TAnalysisMsg::PulseEquivalentBelow500;
  if (q > kPulseEquivalentHigh) return TAnalysisMsg::PulseEquivalentAbove3000;
  return TAnalysisMsg::PulseEquivalentSmall;
}

void PulseEquivalent(const TMech& Mech, const TPulseCount& Pulses, TSectionRun& Run) {
  if (dynamic_cast<const TScrew*>(&Mech) == nullptr && dynamic_cast<const TGear*>(&Mech) == nullptr) return;
  const double q = PulsesPerMm(Pulses);
  TAnalysisLine& line = Run.Add(Line(TAnalysisFigure::PulseEquivalent, q));
  const TNCErrorLevel level = PulseEquivalentLevel(q);
  if (level != elNone) {
    line.Red = true;
    line.AddNote(level, PulseEquivalentMsg(q));
  }
  // The pulse rate at maximum speed has no line of its own: its message names the line above.
  if (PulseRateExceeded(Mech.MMaxSpeed(), q)) line.AddNote(elWarning, TAnalysisMsg::PulseRateOverLimit);
}

// The value a row of a brand's table shows.
double SourceValue(const TDriveParamRow& Row, const TMech& Mech, const std::array<std::int32_t, 3>& Tuning) {
  const auto [s1, s2, s3] = Tuning;
  const auto maxRpm = [&Mech] { return Mech.MMotorMaxSpeed() * 60 / (2 * std::numbers::pi); };
  switch (Row.Source) {
    case TParamSource::Constant:
      return Row.Constant;
    case TParamSource::S1:
      return s1;
    case TParamSource::S1Tenth:
      return s1 / 10;
    case TParamSource::S2:
      return s2;
    case TParamSource::S2Times10:
      return s2 * 10;
    case TParamSource::S2Tenth:
      return s2 / 10.0;
    case TParamSource::S3:
      return s3;
    case TParamSource::S1SpeedGain:
      return s1 * 0.1 * 2 * std::numbers::pi;
    case TParamSource::S1IntegralGain:
      return s1 * 0.1 * 1.2;
    case TParamSource::InertiaPercent:
      return Mech.MInertiaRatio() * 100;
    case TParamSource::QuarterPulses:
      return Mech.MEncNum() / 4;
    case TParamSource::SpeedRatio:
      return FDiv(Mech.MMotorRatedSpeed(), Mech.MMotorMaxSpeed()) * 1000;
    case TParamSource::MaxRpm:
      return maxRpm();
    case TParamSource::MaxRpmTenth:
      return maxRpm() / 10;
  }
  return 0;
}

// The value as the line prints it: a fixed number must be finite; a rounded one is cut to a whole
// number (TruncRounded).
double PrintedValue(const TDriveParamRow& Row, double Value) {
  switch (Row.Format) {
    case TParamFormat::Whole:
      return Value;
    case TParamFormat::Fixed:
      return FCheck(Value);
    case TParamFormat::Rounded:
      return TruncRounded(Value);
  }
  return Value;
}

// Runs Section, of at most MaxLines lines, into a result; a floating-point fault ends it with its
// text.
template <typename TSection>
TAnalysisResult RunSection(std::size_t MaxLines, TSection&& Section) {
  TAnalysisResult result;
  if (MaxLines > 0) result.Lines.reserve(MaxLines);  // one allocation: the sweep runs this per candidate
  TSectionRun run(result);
  try {
    Section(run);
  } catch (const EFloatError& fault) {
    result.Fault = fault.what();
  }
  return result;
}

}  // namespace

TNCErrorLevel InertiaRatioLevel(double Ratio) {
  if (Ratio > kInertiaRatioError) return elError;
  if (Ratio > kInertiaRatioWarning) return elWarning;
  return elNone;
}

bool ScrewSpeedExceeded(double Speed, double Limit) {
  return !(Limit + kSpeedTolerance >= Speed);
}

TNCErrorLevel PulseEquivalentLevel(double PulsesPerMm) {
  if (PulsesPerMm < kPulseEquivalentLow || PulsesPerMm > kPulseEquivalentHigh) return elWarning;
  if (PulsesPerMm < kPulseEquivalentSmall) return elHint;
  return elNone;
}

bool AccelerationReached(double AccelG, double MinG) {
  return AccelG >= MinG;
}

bool PulseRateExceeded(double MaxSpeed, double PulsesPerMm) {
  return FCheck(MaxSpeed * PulsesPerMm * 100) > kMaxPulseRate;
}

void TAnalysisResult::ThrowFault() const {
  if (Faulted()) throw EFloatError(Fault);
}

TAnalysisResult AnalysePerformance(const TMech& Mech, const TPulseCount& Pulses) {
  // At most the inertia ratio, two speeds, the acceleration and the pulse equivalent.
  constexpr std::size_t kMaxLines = 5;
  return RunSection(kMaxLines, [&](TSectionRun& Run) {
    if (ExtTransmissionOf(Mech) != TExtTransmission::Other) {
      InertiaRatio(Mech, Run);
      LinearAxisFigures(Mech, Run);
      RotaryAxisFigures(Mech, Run);
    }
    PulseEquivalent(Mech, Pulses, Run);
  });
}

TAnalysisResult AnalyseDriveParameters(const TMech& Mech, std::int32_t Brand,
                                       const std::array<std::int32_t, 3>& Tuning) {
  const TDriveBrand* brand = DriveBrandOf(Brand);
  return RunSection(brand != nullptr ? brand->Rows.size() : 0, [&](TSectionRun& Run) {
    if (brand == nullptr) return;
    for (std::size_t i = 0; i < brand->Rows.size(); ++i) {
      const TDriveParamRow& row = brand->Rows[i];
      TAnalysisLine line;
      line.Figure = TAnalysisFigure::DriveParameter;
      line.Row = static_cast<std::int32_t>(i);
      line.Value = PrintedValue(row, SourceValue(row, Mech, Tuning));
      if (row.Limit != nullptr && !(std::round(line.Value) <= row.Limit->Max)) {
        line.Red = true;
        line.AddNote(elError, static_cast<TAnalysisMsg>(row.Limit->Msg), line.Value);
      }
      Run.Add(line);
    }
  });
}

std::array<std::int32_t, 3> TuningOfStiffness(std::int32_t Stiffness) {
  const bool valid = Stiffness >= 0 && Stiffness < kInflexibilityLevels;
  const auto& row = InflexibilityTable[static_cast<std::size_t>(valid ? Stiffness : kMediumStiffness)];
  return {row[0], row[1], row[2]};
}

void TVerdictCounts::Add(TNCErrorLevel Level) {
  if (Level == elNone) return;
  switch (SeverityOf(Level)) {
    case svNote:
      ++Notes;
      break;
    case svWarning:
      ++Warnings;
      break;
    case svError:
      ++Errors;
      break;
  }
}

void TVerdictCounts::Add(const TAnalysisResult& Result) {
  for (const TAnalysisLine& line : Result.Lines) {
    for (std::uint8_t i = 0; i < line.NoteCount; ++i) Add(line.Notes[i].Level);
  }
}
