#pragma once
// The limits of the mechanical performance analysis and of the drive parameters: which figure is
// judged a note, a warning or an error. The report writes its red lines and messages from these
// rules, and the sizing sweep counts its verdicts with them, so both judge alike.
#include <cstdint>

#include "ServoParamCalc.h"

// Inertia ratio (load over rotor inertia): beyond 5 an error, beyond 3 a warning.
TNCErrorLevel InertiaRatioLevel(double Ratio);

// Axis speeds within this margin (m/s) of the screw's permitted speed still count as permitted.
inline constexpr double kScrewSpeedTolerance = 1e-6;
// Whether Speed (m/s) exceeds the axis speed Limit that the screw's permitted speed allows.
bool ScrewSpeedExceeded(double Speed, double Limit);

// The acceleration (in g) below which the analysis notes that the design is weak: a quarter g on a
// ball screw, half a g on a rack.
inline constexpr double kScrewMinAccelG = 0.25;
inline constexpr double kRackMinAccelG = 0.5;
// Gravity as the analysis converts m/s² to g.
inline constexpr double kAnalysisGravity = 9.8;
// Whether the acceleration AccelG (in g) reaches MinG.
bool AccelerationReached(double AccelG, double MinG);

// Pulse equivalent q (pulses per mm): below 500 or beyond 3000 a warning, below 1000 a note.
TNCErrorLevel PulseEquivalentLevel(double PulsesPerMm);
// The highest pulse rate of the motion system, pulses per second.
inline constexpr double kMaxPulseRate = 5000000;
// Whether the pulse rate at the axis's maximum speed MaxSpeed (m/s) exceeds kMaxPulseRate; throws
// EFloatError when it is not finite.
bool PulseRateExceeded(double MaxSpeed, double PulsesPerMm);

// The numerator limit of the Sanyo setting GrC.05: the denominator printed beside it (a numerator up
// to 32768 is a valid setting for an encoder of 32768 lines per revolution). The numerator is compared
// as printed, rounded to a whole number.
inline constexpr double kGrC05NumeratorLimit = 32768;
bool GrC05NumeratorExceeded(double QuarterPulses);

// Counts of verdicts by severity, as the message list counts them.
struct TVerdictCounts {
  std::int32_t Notes = 0;
  std::int32_t Warnings = 0;
  std::int32_t Errors = 0;

  // Counts one verdict of Level; elNone counts nothing.
  void Add(TNCErrorLevel Level);
};

// The verdicts of the performance analysis of Mech (inertia ratio, screw speeds, acceleration, pulse
// equivalent and pulse rate) and of the drive parameters of Brand (TMotorBrand), added to Counts in
// the order the report raises them. PulsesPerMm is the axis's pulse equivalent. Throws EFloatError
// where the report's run faults; what was counted before stays.
void CountAnalysisVerdicts(const TMech& Mech, double PulsesPerMm, std::int32_t Brand, TVerdictCounts& Counts);
