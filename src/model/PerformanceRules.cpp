#include "PerformanceRules.h"

#include <cmath>

#include "ServoConstants.h"

namespace {

constexpr double kInertiaRatioError = 5;
constexpr double kInertiaRatioWarning = 3;
constexpr double kPulseEquivalentLow = 500;
constexpr double kPulseEquivalentHigh = 3000;
constexpr double kPulseEquivalentSmall = 1000;

// The report prints every figure it judges; a figure that cannot be printed (not finite) faults the
// run there, so the count faults there too.
void CountScrewSpeed(const TScrew& Screw, double Speed, TVerdictCounts& Counts) {
  const double limit = Screw.SScrewMaxSpeed();
  if (!ScrewSpeedExceeded(Speed, limit)) {
    FCheck(Speed);
    return;
  }
  FCheck(limit);
  FCheck(Screw.SScrewMaxAV());  // the message names the screw's permitted speed
  Counts.Add(elWarning);
}

void CountAcceleration(const TMech& Mech, double MinG, TVerdictCounts& Counts) {
  if (!AccelerationReached(FCheck(Mech.MAcc() / kAnalysisGravity), MinG)) Counts.Add(elHint);
}

void CountAxisFigures(const TMech& Mech, TVerdictCounts& Counts) {
  if (const auto* screw = dynamic_cast<const TScrew*>(&Mech)) {
    CountScrewSpeed(*screw, Mech.MRatedSpeed(), Counts);
    CountScrewSpeed(*screw, Mech.MMaxSpeed(), Counts);
    CountAcceleration(Mech, kScrewMinAccelG, Counts);
  } else if (dynamic_cast<const TGear*>(&Mech) != nullptr) {
    FCheck(Mech.MRatedSpeed());
    FCheck(Mech.MMaxSpeed());
    CountAcceleration(Mech, kRackMinAccelG, Counts);
  } else {
    FCheck(Mech.MMaxSpeed());
    FCheck(Mech.MRatedSpeed());
    FCheck(Mech.MAcc());
  }
}

void CountPulseEquivalent(const TMech& Mech, double PulsesPerMm, TVerdictCounts& Counts) {
  if (dynamic_cast<const TScrew*>(&Mech) == nullptr && dynamic_cast<const TGear*>(&Mech) == nullptr) return;
  Counts.Add(PulseEquivalentLevel(FCheck(PulsesPerMm)));
  if (PulseRateExceeded(Mech.MMaxSpeed(), PulsesPerMm)) Counts.Add(elWarning);
}

// The parameter lines of an outside brand print the inertia ratio and the encoder pulses; Sanyo's
// GrC.05 numerator has a limit.
void CountDriveParameters(const TMech& Mech, std::int32_t Brand, TVerdictCounts& Counts) {
  if (Brand != mbYaskawa && Brand != mbPanasonic && Brand != mbDelta && Brand != mbSanyo) return;
  FCheck(Mech.MInertiaRatio() * 100);
  const double quarterPulses = FCheck(Mech.MEncNum() / 4);
  if (Brand == mbSanyo && GrC05NumeratorExceeded(quarterPulses)) Counts.Add(elError);
}

}  // namespace

TNCErrorLevel InertiaRatioLevel(double Ratio) {
  if (Ratio > kInertiaRatioError) return elError;
  if (Ratio > kInertiaRatioWarning) return elWarning;
  return elNone;
}

bool ScrewSpeedExceeded(double Speed, double Limit) {
  return !(Limit + kScrewSpeedTolerance >= Speed);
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

bool GrC05NumeratorExceeded(double QuarterPulses) {
  return !(std::round(QuarterPulses) <= kGrC05NumeratorLimit);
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

void CountAnalysisVerdicts(const TMech& Mech, double PulsesPerMm, std::int32_t Brand,
                           TVerdictCounts& Counts) {
  if (dynamic_cast<const TScrew*>(&Mech) == nullptr && dynamic_cast<const TGear*>(&Mech) == nullptr &&
      dynamic_cast<const TRot*>(&Mech) == nullptr) {
    return;  // an unsupported transmission is analysed no further
  }
  const double ratio = Mech.MInertiaRatio();
  FCheck(ratio * 100);
  Counts.Add(InertiaRatioLevel(ratio));
  CountAxisFigures(Mech, Counts);
  CountPulseEquivalent(Mech, PulsesPerMm, Counts);
  CountDriveParameters(Mech, Brand, Counts);
}
