#pragma once
// The units of the tool and the factors between them, each in one place. The model computes in SI
// units (m, kg, s, rad); the panel holds mm, kg·cm², RPM, kW and g. Factors come in double, and in
// long double where the transfer between panel and record applies them in extended precision: an
// expression keeps the type it was written with, so no printed digit moves.
#include <cstdint>

#include "FloatCheck.h"

// Length: mm and m; µm (the record's travel per pulse) and m.
inline constexpr long double kMmPerML = 1000;
inline constexpr long double kMPerMmL = 0.001L;
inline constexpr double kMmPerM = 1000;
inline constexpr double kMPerMm = 0.001;
inline constexpr double kMPerUm = 1e-6;

// Moment of inertia: kg·cm² and kg·m².
inline constexpr long double kCm2PerM2L = 10000;
inline constexpr long double kM2PerCm2L = 0.0001L;
inline constexpr double kCm2PerM2 = 10000;

// Power: W and kW.
inline constexpr long double kWPerKwL = 1000;
inline constexpr long double kKwPerWL = 0.001L;

// Speed: radians per second in one revolution per minute, 2π/60, in extended precision for the
// transfer between panel and record; the report divides by its double.
inline constexpr long double kRadPerSecPerRpmL = 0.104719755119659774615L;
inline constexpr double kRadPerSecPerRpm = 0.104719755119659774615;
static_assert(static_cast<double>(kRadPerSecPerRpmL) == kRadPerSecPerRpm);

// Acceleration: m/s² in one g, as the analysis, the extended checks and the sizing table convert.
inline constexpr double kGravity = 9.8;

// Axis speeds (m/s) within this margin of a speed limit still count as within it.
inline constexpr double kSpeedTolerance = 1e-6;

// The pulses of a pulse count and the axis travel (mm) they move: the axis form's edtPulse and
// edtMM.
struct TPulseCount {
  double Pulses = 0;
  double TravelMm = 0;
};

// The pulse equivalent q, pulses per mm; throws EFloatError for a travel of 0 or a result that is
// not finite.
inline double PulsesPerMm(const TPulseCount& Count) {
  return FDiv(Count.Pulses, Count.TravelMm);
}
