#pragma once
// The mechanical performance analysis and the drive parameters of one axis as results: every figure
// the report prints, red or plain, with the notes that judge it. The report writes these results
// (CalcParam, CalcServo) and the sizing sweep counts the same notes, so both judge alike.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ServoParamCalc.h"
#include "Units.h"

// Inertia ratio (load over rotor inertia): beyond 5 an error, beyond 3 a warning.
TNCErrorLevel InertiaRatioLevel(double Ratio);

// Whether Speed (m/s) exceeds the axis speed Limit that the screw's permitted speed allows
// (within kSpeedTolerance it does not).
bool ScrewSpeedExceeded(double Speed, double Limit);

// The acceleration (in g) below which the analysis notes that the design is weak: a quarter g on a
// ball screw, half a g on a rack.
inline constexpr double kScrewMinAccelG = 0.25;
inline constexpr double kRackMinAccelG = 0.5;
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

// The messages of the analysis and of the drive parameters, each by its own id.
enum class TAnalysisMsg : std::uint8_t {
  InertiaRatioOverError,     // inertia ratio beyond 500 %
  InertiaRatioOverWarning,   // inertia ratio beyond 300 %
  CuttingSpeedOverScrew,     // Arg: the screw's permitted speed, RPM
  TraverseSpeedOverScrew,    // Arg: the screw's permitted speed, RPM
  AccelerationLow,           // below kScrewMinAccelG or kRackMinAccelG
  PulseEquivalentBelow500,   // q below 500
  PulseEquivalentAbove3000,  // q beyond 3000
  PulseEquivalentSmall,      // q below 1000
  PulseRateOverLimit,        // beyond kMaxPulseRate at the maximum speed
  GrC05NumeratorOverLimit    // Arg: the numerator as printed
};

struct TAnalysisNote {
  TNCErrorLevel Level = elNone;
  TAnalysisMsg Msg = TAnalysisMsg::AccelerationLow;
  double Arg = 0;  // the figure the message names, where it names one
};

// What a line of the analysis shows.
enum class TAnalysisFigure : std::uint8_t {
  InertiaRatio,         // percent
  CuttingSpeed,         // m/min (the screw's limit when it is exceeded)
  TraverseSpeed,        // m/min (likewise)
  Acceleration,         // g
  PulseEquivalent,      // pulses per mm
  RotaryTraverseSpeed,  // RPM
  RotaryCuttingSpeed,   // RPM
  AngularAcceleration,  // rad/s²
  DriveParameter        // the row Row of the brand's table
};

// One judged line: the figure as printed, red or plain, and up to two messages about it.
struct TAnalysisLine {
  TAnalysisFigure Figure = TAnalysisFigure::InertiaRatio;
  double Value = 0;
  bool Red = false;
  std::array<TAnalysisNote, 2> Notes{};
  std::uint8_t NoteCount = 0;
  std::int32_t Row = -1;  // DriveParameter: index of the brand's row

  void AddNote(TNCErrorLevel Level, TAnalysisMsg Msg, double Arg = 0) {
    Notes.at(NoteCount++) = TAnalysisNote{Level, Msg, Arg};
  }
};

// The lines of one section in the order of the report. A floating-point fault stops the section:
// Lines holds what came before it and Fault its text (the report writes those lines and then stops
// with that fault).
struct TAnalysisResult {
  std::vector<TAnalysisLine> Lines;
  std::string Fault;

  bool Faulted() const { return !Fault.empty(); }
  // Throws the fault as EFloatError, when there is one.
  void ThrowFault() const;
};

// The performance analysis of Mech: inertia ratio, speeds and acceleration of the transmission, and
// the pulse equivalent of Pulses on a ball screw or rack (with the pulse rate at maximum speed, whose
// note joins the pulse equivalent's line). An unsupported transmission gives no lines.
TAnalysisResult AnalysePerformance(const TMech& Mech, const TPulseCount& Pulses);

// The parameter lines of Brand (TMotorBrand) for the tuning numbers S1..S3 of a stiffness level.
TAnalysisResult AnalyseDriveParameters(const TMech& Mech, std::int32_t Brand,
                                       const std::array<std::int32_t, 3>& Tuning);

// The tuning numbers of the stiffness list's item index; without a valid one, the medium level.
std::array<std::int32_t, 3> TuningOfStiffness(std::int32_t Stiffness);

// Counts of verdicts by severity, as the message list counts them.
struct TVerdictCounts {
  std::int32_t Notes = 0;
  std::int32_t Warnings = 0;
  std::int32_t Errors = 0;

  // Counts one verdict of Level; elNone counts nothing.
  void Add(TNCErrorLevel Level);
  // Counts every note of Result's lines.
  void Add(const TAnalysisResult& Result);
};
