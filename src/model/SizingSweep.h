#pragma once
// The arithmetic of the sizing sweep: what one candidate motor and ratio give on an axis at the
// machine's requirement (the figures of its table row, its verdict counts, its messages and its
// torque-speed chart), the rules a candidate passes by, and the order of the rows. Which candidates there are
// and how each one's model is built from the axis form is the business of the sweep's run (AxisSizing).
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ExtChecks.h"
#include "MotorRow.h"
#include "PerformanceRules.h"
#include "ServoParamCalc.h"

// The fault text of a row whose axis has a transmission the analysis does not support.
inline constexpr std::string_view kSizingUnsupportedTransmission = "不支持的机械结构";

// Why a row has no figures: a floating-point fault of its calculation (EFloatError), or a
// transmission the analysis does not support.
enum class TSizingFault : std::uint8_t { None, Arithmetic, UnsupportedTransmission };

inline constexpr double kNoFigure = std::numeric_limits<double>::quiet_NaN();

// One motor and reducer to try: a house-series size with or without brake (as the requirement asks),
// or the axis's current motor of another brand (Size -1), and the reducer ratio
// Numerator:Denominator (1:1 without reducer).
struct TSizingCandidate {
  std::int32_t Brand = 0;                 // TMotorBrand
  std::int32_t Size = -1;                 // house-series size 0..9, -1 for another brand's motor
  std::optional<TMotorRow> LibraryMotor;  // a motor of the library, chosen by model
  bool Brake = false;
  double PowerKw = 0;
  double RatioNumerator = 1;
  double RatioDenominator = 1;
  bool Reducer = false;  // the reducer takes part (its ratio and inertia count)

  bool operator==(const TSizingCandidate&) const = default;
};

// An operating point of the chart: motor speed (RPM) and torque (N·m).
struct TChartPoint {
  double Rpm = 0;
  double Torque = 0;

  bool operator==(const TChartPoint&) const = default;
};

// The torque-speed chart of a motor on its axis. The envelope is an approximation from the rated
// data: the continuous zone at the rated torque up to the rated speed; the intermittent zone at
// PeakRatio times the rated torque up to the rated speed, falling linearly to the rated torque at
// the maximum speed. The operating points are those the extended checks give figures for.
struct TTorqueSpeedChart {
  double RatedTorque = 0;  // N·m
  double PeakRatio = 0;    // peak over rated torque
  double RatedRpm = 0;
  double MaxRpm = 0;
  std::optional<TChartPoint> Acceleration;   // commanded speed, torque of the target acceleration
  std::optional<TChartPoint> ConstantSpeed;  // commanded speed, load torque
  std::optional<TChartPoint> Rms;            // mean speed of the reference move, RMS torque

  // Peak torque of the intermittent zone at Rpm (0..MaxRpm).
  double PeakTorqueAt(double Rpm) const;
  bool operator==(const TTorqueSpeedChart&) const = default;
};

// What a candidate must do: the machine's requirement, in the units of the table (linear axes m/min
// and g, the rotary axis RPM and rad/s² at its output). Each candidate is calculated at it.
struct TSizingTargets {
  double Speed = 0;          // the commanded traverse speed
  double Accel = 0;          // the target acceleration
  double TorqueMargin = 20;  // %, reserve asked of the peak and the rated torque
  double InertiaLimit = 5;   // highest inertia ratio, times
  bool Brake = false;        // the motor must have a brake

  bool operator==(const TSizingTargets&) const = default;
};

// The rules a candidate passes by, in the order a failing row names them.
enum class TSizingRule : std::uint8_t {
  Speed,         // its top traverse speed reaches the target speed
  PeakTorque,    // the torque of the target acceleration within the peak torque at the target speed, with
                 // margin
  Rms,           // the RMS torque of the reference move within the rated torque, with margin (linear axes)
  InertiaRatio,  // the inertia ratio within the limit
  Error          // no error of its run other than the analysis's inertia-ratio error
};
inline constexpr std::size_t kSizingRuleCount = 5;

// The rules a row fails, one bit per TSizingRule.
struct TSizingFails {
  std::uint8_t Bits = 0;

  bool Has(TSizingRule Rule) const { return (Bits >> static_cast<unsigned>(Rule) & 1u) != 0; }
  void Add(TSizingRule Rule) { Bits = static_cast<std::uint8_t>(Bits | 1u << static_cast<unsigned>(Rule)); }
  bool None() const { return Bits == 0; }
  bool operator==(const TSizingFails&) const = default;
};

// One message of a candidate's run: of the analysis or drive parameters, or of the extended checks.
struct TSizingMessage {
  TNCErrorLevel Level = elNone;
  bool Extended = false;
  TAnalysisNote Analysis;  // when not Extended
  TExtNote Ext;            // when Extended
};

// The figures of one candidate, in the units of its table: linear axes m/min and g, the rotary axis
// RPM and rad/s² at its output. A figure that cannot be had is kNoFigure.
struct TSizingRow {
  TSizingCandidate Candidate;
  TExtTransmission Transmission = TExtTransmission::Other;
  TSizingFault FaultKind = TSizingFault::None;
  std::string Fault;  // the fault's text when the calculation faulted; the figures are then kNoFigure
  double InertiaRatio = kNoFigure;  // percent
  double TopSpeed = kNoFigure;
  TExtSpeedLimiter Limiter = TExtSpeedLimiter::Motor;
  double AccRated = kNoFigure;     // acceleration from the rated torque
  double AccPeak = kNoFigure;      // acceleration from the peak torque
  double PeakShare = kNoFigure;    // torque of the target acceleration, percent of the peak torque at
                                   // the target speed (at its own top speed when that is lower)
  double RmsShare = kNoFigure;     // RMS torque of the reference move, percent of the rated torque
  double RegenEnergy = kNoFigure;  // J given back by each stop of the reference move
  TVerdictCounts Verdicts;
  std::int32_t OtherErrors = 0;          // errors besides the analysis's inertia-ratio error
  std::vector<TSizingMessage> Messages;  // every message of its run, in the order of the report
  TTorqueSpeedChart Chart;

  bool Faulted() const { return FaultKind != TSizingFault::None; }
  // The axis's transmission is one the analysis does not support: nothing was calculated.
  bool Unsupported() const { return FaultKind == TSizingFault::UnsupportedTransmission; }
  // The row faulted for Kind, with Text; that counts as one error.
  void SetFault(TSizingFault Kind, std::string Text) {
    FaultKind = Kind;
    Fault = std::move(Text);
    Verdicts.Add(elError);
    ++OtherErrors;
  }
  bool Rotary() const { return Transmission == TExtTransmission::Rotary; }
};

// The targets are entered, and the figures compared, with this many decimals.
inline constexpr int kSizingTargetDecimals = 3;
// Value rounded to kSizingTargetDecimals, half away from zero.
double SizingRounded(double Value);

// The inputs of a candidate's run: the axis's Inputs with the targets as its requirement (TargetSpeed,
// MoveAccel on a linear axis, TorqueMargin, InertiaLimit, NeedBrake). The calculate run of the axis
// with these inputs gives the candidate's verdicts.
TExtCheckInputs SizingRunInputs(const TExtCheckInputs& Inputs, const TSizingTargets& Targets,
                                TExtTransmission Transmission);

// Evaluates a candidate whose model is Mech at Targets: the performance and drive-parameter verdicts
// (Brand, with the tuning numbers Tuning), the extended checks with Inputs (SizingRunInputs), the
// figures, messages and chart. Pulses is the axis's pulse count. Throws EFloatError where the
// calculation of the axis would fault.
TSizingRow EvaluateSizingCandidate(const TSizingCandidate& Candidate, const TMech& Mech,
                                   const TExtCheckInputs& Inputs, const TPulseCount& Pulses,
                                   const std::array<std::int32_t, 3>& Tuning, const TSizingTargets& Targets);

// The rules Row fails at Targets. Figures are judged as the table shows them: speeds with the
// targets' decimals, shares and the inertia ratio with one; a missing figure fails its rule. A faulted
// row fails Error alone.
TSizingFails SizingFails(const TSizingRow& Row, const TSizingTargets& Targets);
bool SizingPasses(const TSizingRow& Row, const TSizingTargets& Targets);

// Orders the rows: passing first, then rated power ascending, then peak-torque share ascending (more
// reserve first), then inertia ratio ascending (a missing figure last); rows equal in all keep their
// order.
void OrderSizingRows(std::vector<TSizingRow>& Rows, const TSizingTargets& Targets);

// The index of the recommended row of ordered Rows: the first, when it passes.
std::optional<std::size_t> RecommendedSizingRow(const std::vector<TSizingRow>& Rows,
                                                const TSizingTargets& Targets);
