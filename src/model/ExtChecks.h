#pragma once
// Extended checks of one axis: whipping speed and buckling load of a ball screw, tangential force on
// a rack, load torque, the acceleration the peak torque reaches, the torque share of a target
// acceleration at the commanded speed, the RMS torque of a reference move and the energy of its
// stop, what limits the top traverse speed, the feedback count rate and the encoder resolution. Plain
// arithmetic over the mechanism model: the report section and a sweep over motor sizes and ratios read the
// same result.
//
// No check ever raises EFloatError. An input outside its valid range (or not finite), a model
// quantity that cannot be read, and a divisor that would be zero leave out the checks that need
// them; each such subject is recorded once, for one hint naming its caption.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ServoParamCalc.h"
#include "Units.h"

// ---------------------------------------------------------------------------------------------
// Inputs
// ---------------------------------------------------------------------------------------------

// NeedBrake of an axis element without the attribute: the brake box of the panel decides.
inline constexpr double kNeedBrakeFromBrakeBox = -1;

// The inputs of the extended checks, named as the attributes of the axis element, with their
// defaults. All are numbers as the dialog's fields and the attributes hold them; the codes
// (SupportType, EncoderBits, NeedBrake) are valid only as whole numbers. The last four are the
// design requirement of the axis, which the sizing assistant judges its candidates by.
struct TExtCheckInputs {
  double SupportType = 2;       // 0 fixed-free, 1 supported-supported, 2 fixed-supported, 3 fixed-fixed
  double SupportSpan = 0;       // mm between the screw supports; 0 = the screw length
  double RootDiameter = 0;      // mm, thread root diameter; 0 = 0.8 x screw diameter
  double PeakTorqueRatio = 3;   // peak over rated torque of the motor
  double Friction = 0.01;       // friction coefficient of the guides
  double Efficiency = 0.9;      // efficiency of screw or rack
  double ExternalForce = 0;     // N, process force against the motion
  double MoveDistance = 1000;   // mm, travel of the reference move
  double MoveAccel = 0.5;       // g, target acceleration
  double DwellTime = 0.5;       // s, pause after the move
  double CountLimit = 5000000;  // counts/s, highest feedback rate of the motion card; 0 = no check
  double EncoderBits = 17;      // encoder resolution in bits; 0 = no check
  double RackForce = 0;         // N, permissible tangential force of the rack; 0 = no check
  double TargetSpeed = 0;       // m/min (RPM at the output of a rotary axis); 0 = the top speed
  double TorqueMargin = 20;     // %, reserve asked of the peak and the rated torque
  double InertiaLimit = 5;      // highest inertia ratio, times (5 = 500 %)
  double NeedBrake = kNeedBrakeFromBrakeBox;  // 1 the motor must have a brake, 0 it need not

  bool operator==(const TExtCheckInputs&) const = default;
};

// The inputs one by one, in the order of the axis element's attributes and of the dialog.
enum class TExtCheckInput : std::uint8_t {
  SupportType,
  SupportSpan,
  RootDiameter,
  PeakTorqueRatio,
  Friction,
  Efficiency,
  ExternalForce,
  MoveDistance,
  MoveAccel,
  DwellTime,
  CountLimit,
  EncoderBits,
  RackForce,
  TargetSpeed,
  TorqueMargin,
  InertiaLimit,
  NeedBrake
};
inline constexpr std::size_t kExtCheckInputCount = 17;

// What the dialog and the configuration need to know of an input. The valid range is
// [Min, Max], without Min itself when MinOpen; Integer inputs take whole numbers only. Two inputs
// have a further rule that ExtCheckInputValid applies: RootDiameter is at most the screw diameter,
// and EncoderBits is 0 or 10..31.
struct TExtCheckInputInfo {
  TExtCheckInput Input;
  double TExtCheckInputs::*Field;
  const char* Attribute;  // attribute of the axis element
  const char* Caption;    // Chinese caption of the dialog, also named by the hints
  const char* Unit;       // empty for a pure number
  double Default;
  double Min;
  double Max;
  bool MinOpen;
  bool Integer;
};

// One row per input, in TExtCheckInput order.
extern const std::array<TExtCheckInputInfo, kExtCheckInputCount> kExtCheckInputInfo;

const TExtCheckInputInfo& ExtCheckInputInfo(TExtCheckInput Input);

// Whether Value is a finite, valid value of Input. ScrewDiameterMm (the screw diameter in mm) is
// the upper bound of RootDiameter and is read for no other input.
bool ExtCheckInputValid(TExtCheckInput Input, double Value, double ScrewDiameterMm);

// The value of one of the design requirement's numbers (TargetSpeed, TorqueMargin, InertiaLimit)
// that the checks use: an invalid one is not used, its default stands.
double ExtRequirement(const TExtCheckInputs& Inputs, TExtCheckInput Input);

// Whether the motor must have a brake: NeedBrake when it is 0 or 1, else (not given or invalid) the
// panel's brake box BrakeBox.
bool ExtNeedsBrake(const TExtCheckInputs& Inputs, bool BrakeBox);

// ---------------------------------------------------------------------------------------------
// Transmissions
// ---------------------------------------------------------------------------------------------

enum class TExtTransmission : std::uint8_t { Screw, Rack, Rotary, Other };

// The transmission of a model (TScrew, TGear, TRot; anything else is Other).
TExtTransmission ExtTransmissionOf(const TMech& Mech);
// The transmission of the axis record's TransMech (0 ball screw, 1 rack, 3 rotary).
TExtTransmission ExtTransmissionOfTransMech(std::int32_t TransMech);

// Whether the checks of Transmission use Input: the screw support inputs only on a ball screw,
// RackForce only on a rack, on a rotary axis the peak torque ratio and the design requirement
// without the target acceleration, none elsewhere. The dialog shows these inputs, and only these
// can be reported invalid.
bool ExtCheckInputApplies(TExtCheckInput Input, TExtTransmission Transmission);

// ---------------------------------------------------------------------------------------------
// Formulas of the ball screw and the reference move
// ---------------------------------------------------------------------------------------------

// Critical (whipping) speed in RPM: lambda * d1 / l^2 * 10^7 with d1 and l in mm, lambda by the
// support type (3.4, 9.7, 15.1, 21.9). SupportType must be 0..3 and SpanMm nonzero.
double ScrewCriticalRpm(std::int32_t SupportType, double RootDiameterMm, double SpanMm);

// Permissible axial (buckling) load in N: min(eta * d1^4 / l^2 * 10^4, 116 * d1^2) with d1 and l in
// mm, eta by the support type (1.3, 5.0, 10, 20). SupportType must be 0..3 and SpanMm nonzero.
double ScrewPermissibleLoad(std::int32_t SupportType, double RootDiameterMm, double SpanMm);

// Times of a point-to-point move of Distance (m) at top speed Speed (m/s), accelerating and braking
// at Accel (m/s^2), then pausing Dwell (s). A move too short to reach the top speed is a triangle.
// Distance, Speed and Accel must be positive.
struct TExtMoveProfile {
  double AccelTime = 0;   // s, each of acceleration and braking
  double CruiseTime = 0;  // s at the top speed
  double CycleTime = 0;   // s, 2 * AccelTime + CruiseTime + Dwell
};
TExtMoveProfile ReferenceMove(double Distance, double Speed, double Accel, double Dwell);

// RMS torque over the cycle of Profile: AccelTorque while accelerating, LoadTorque while cruising,
// DecelTorque while braking, nothing while pausing. Profile.CycleTime must be positive.
double MoveRmsTorque(const TExtMoveProfile& Profile, double AccelTorque, double LoadTorque,
                     double DecelTorque);

// The energy (J) one stop gives back to the drive: the kinetic energy of Inertia (kg·m², at the
// motor) at MotorSpeed (rad/s) less what LoadTorque (N·m) takes over the braking time BrakeTime (s),
// never below 0.
double StopEnergy(double Inertia, double MotorSpeed, double LoadTorque, double BrakeTime);

// The peak torque (N·m) of a motor at Rpm: PeakRatio times RatedTorque up to the rated speed, then
// falling linearly to RatedTorque at the maximum speed (and staying there beyond it).
double PeakTorqueAtRpm(double RatedTorque, double PeakRatio, double RatedRpm, double MaxRpm, double Rpm);

// ---------------------------------------------------------------------------------------------
// Results
// ---------------------------------------------------------------------------------------------

// Model quantities whose fault or zero value leaves checks out, with the captions of the axis
// panel.
enum class TExtQuantity : std::uint8_t {
  ScrewLead,
  ScrewLength,
  ScrewDiameter,
  PitchDiameter,
  ReductionRatio,
  RatedTorque,
  MaxSpeed,
  LoadMass,
  Inertia,  // load inertia plus rotor inertia
  EncoderCounts,
  PulsesPerMm,
  MotorRatedSpeed,
  MotorMaxSpeed
};
inline constexpr std::size_t kExtQuantityCount = 13;
const char* ExtQuantityCaption(TExtQuantity Quantity);

// What limits the top traverse speed; the order is the order of precedence on ties.
enum class TExtSpeedLimiter : std::uint8_t { Motor, ScrewDN, CriticalSpeed, FeedbackRate };
// "电机最高转速", "丝杆DN值", "丝杆临界转速" or "反馈计数频率".
const char* ExtSpeedLimiterName(TExtSpeedLimiter Limiter);

// The messages of the section.
enum class TExtMsg : std::uint8_t {
  CriticalSpeedExceeded,
  ScrewSlender,
  RatedThrustOverLoad,
  PeakThrustOverLoad,
  RatedForceOverRack,
  PeakForceOverRack,
  PeakTorqueBelowLoad,
  TargetAccelUnreached,
  AccelTorqueMarginLow,
  RmsOverRated,
  RmsMarginLow,
  TopSpeedLimited,  // Arg: the limiter's name
  FeedbackRateOverLimit,
  EncoderCountsOverResolution,
  CheckSkipped,  // Arg: the caption of the invalid input or unusable quantity
  TargetSpeedOverTop
};

struct TExtNote {
  TNCErrorLevel Level = elNone;
  TExtMsg Msg = TExtMsg::CheckSkipped;
  const char* Arg = nullptr;  // static text the message names, or nullptr
  double Value = 0;           // the number the message names: the torque margin (%) of the margin hints
};

// Notes are equal when level, message, the text of Arg and Value are.
bool operator==(const TExtNote& a, const TExtNote& b);

// The text of a note for the axis AxisLabel, which it begins with ("X 轴...").
std::string ExtNoteText(std::string_view AxisLabel, const TExtNote& Note);

// The judgement of one report line: red or plain, and up to two messages about it.
struct TExtLine {
  bool Red = false;
  std::array<TExtNote, 2> Notes{};
  std::uint8_t NoteCount = 0;

  void AddNote(TNCErrorLevel Level, TExtMsg Msg, const char* Arg = nullptr, double Value = 0) {
    Notes.at(NoteCount++) = TExtNote{Level, Msg, Arg, Value};
  }
};

// Ball screw: whipping speed.
struct TExtCriticalSpeed : TExtLine {
  double RootDiameterMm = 0;
  double SpanMm = 0;
  double Rpm = 0;          // N1
  double Speed = 0;        // v_c, m/s
  double Slenderness = 0;  // span over screw diameter
};

// Ball screw: buckling load against the motor's thrust.
struct TExtAxialLoad : TExtLine {
  double Permissible = 0;  // Pa, N
  double RatedThrust = 0;  // N at rated torque
  double PeakThrust = 0;   // N at peak torque
};

// Rack and pinion: tangential force on the rack.
struct TExtRackForce : TExtLine {
  double Rated = 0;  // N at rated torque
  double Peak = 0;   // N at peak torque
};

// Torque of friction and process force at the motor shaft.
struct TExtLoadTorque : TExtLine {
  double Torque = 0;  // N*m
};

// Acceleration of the peak torque less the load torque.
struct TExtPeakAccel : TExtLine {
  double AngAcc = 0;  // rad/s^2 at the motor shaft
  double Accel = 0;   // m/s^2 of the axis
};

// Torque the target acceleration needs, against the peak torque at the commanded speed, where the
// ramp ends.
struct TExtTargetTorque : TExtLine {
  double Accel = 0;       // a_t, m/s^2
  double AngAcc = 0;      // alpha_t, rad/s^2 at the motor shaft
  double Torque = 0;      // T_a, N*m
  double CommandRpm = 0;  // n_cmd, motor speed at the commanded speed
  double PeakTorque = 0;  // T_pk(n_cmd), N*m
  double Share = 0;       // percent of PeakTorque
};

// RMS torque of the reference move at the commanded speed.
struct TExtRmsTorque : TExtLine {
  double DistanceMm = 0;
  TExtMoveProfile Profile;
  double DecelTorque = 0;  // T_d, N*m
  double Torque = 0;       // T_rms, N*m
  double Share = 0;        // percent of the rated torque
};

// Energy of braking at the end of the reference move, and its mean over the move's cycle.
struct TExtStopEnergy : TExtLine {
  double Energy = 0;  // J per stop
  double Power = 0;   // W
};

// Top traverse speed and what limits it.
struct TExtTopSpeed : TExtLine {
  double Speed = 0;  // m/s
  TExtSpeedLimiter Limiter = TExtSpeedLimiter::Motor;
};

// Feedback count rate at the motor's top speed.
struct TExtFeedbackRate : TExtLine {
  double Rate = 0;  // counts/s
};

// Feedback counts per motor revolution against the encoder's resolution.
struct TExtEncoder : TExtLine {
  double CountsPerRev = 0;
  double Resolution = 0;  // 2^bits
};

// Rotary axis: angular acceleration of the peak torque at the output.
struct TExtRotaryAccel : TExtLine {
  double AngAcc = 0;  // rad/s^2
};

// The speed the checks command the axis to: the target speed when it is given and within the top
// speed, else the top speed.
struct TExtCommand {
  double Speed = 0;     // v_cmd: m/s, on the rotary axis rad/s at the output
  double MotorRpm = 0;  // n_cmd, the motor's speed at Speed
  bool Capped = false;  // the target speed lies above the top speed
};

// Every figure and judgement of the extended checks; an empty line is left out of the report.
struct TExtCheckResult {
  TExtTransmission Transmission = TExtTransmission::Other;
  std::uint32_t InvalidInputs = 0;       // bit i: TExtCheckInput i is invalid
  std::uint16_t UnusableQuantities = 0;  // bit i: TExtQuantity i faulted, is not finite or a zero divisor
  std::optional<TExtCommand> Command;

  std::optional<TExtCriticalSpeed> CriticalSpeed;
  std::optional<TExtAxialLoad> AxialLoad;
  std::optional<TExtRackForce> RackForce;
  std::optional<TExtLoadTorque> LoadTorque;
  std::optional<TExtPeakAccel> PeakAccel;
  std::optional<TExtTargetTorque> TargetTorque;
  std::optional<TExtRmsTorque> RmsTorque;
  std::optional<TExtStopEnergy> StopEnergy;
  std::optional<TExtTopSpeed> TopSpeed;
  std::optional<TExtFeedbackRate> FeedbackRate;
  std::optional<TExtEncoder> Encoder;
  std::optional<TExtRotaryAccel> RotaryAccel;

  bool InputInvalid(TExtCheckInput Input) const {
    return (InvalidInputs >> static_cast<unsigned>(Input) & 1u) != 0;
  }
  bool QuantityUnusable(TExtQuantity Quantity) const {
    return (UnusableQuantities >> static_cast<unsigned>(Quantity) & 1u) != 0;
  }
  // One elHint CheckSkipped note per invalid input (in input order), then per unusable quantity.
  std::vector<TExtNote> SkipHints() const;
  // The notes of the section's heading: SkipHints, then the hint of a target speed above the top
  // speed.
  std::vector<TExtNote> HeadingNotes() const;

  // Calls Visit with each line there is, in the order of the report.
  template <typename TVisitor>
  void ForEachLine(TVisitor&& Visit) const {
    const auto visit = [&Visit](const auto& Line) {
      if (Line) Visit(*Line);
    };
    visit(CriticalSpeed);
    visit(AxialLoad);
    visit(RackForce);
    visit(LoadTorque);
    visit(PeakAccel);
    visit(TargetTorque);
    visit(RmsTorque);
    visit(StopEnergy);
    visit(TopSpeed);
    visit(FeedbackRate);
    visit(Encoder);
    visit(RotaryAccel);
  }
};

// Runs the extended checks of Mech. PulsesPerMm is the axis's pulse equivalent q (pulses per mm).
// Never throws EFloatError.
TExtCheckResult ComputeExtChecks(const TMech& Mech, const TExtCheckInputs& Inputs, double PulsesPerMm);
// The same with the pulse equivalent of Pulses (PulsesPerMm); where that division faults, the pulse
// equivalent is a quantity that cannot be used, as a non-finite one.
TExtCheckResult ComputeExtChecks(const TMech& Mech, const TExtCheckInputs& Inputs, const TPulseCount& Pulses);

// Rotary axis: the torque at the motor that accelerates the load at AngAcc (rad/s² at the output),
// without load torque, against the peak torque at the commanded speed (TargetSpeed within the
// maximum speed). Nothing when a quantity it needs cannot be used. Accel is left 0.
std::optional<TExtTargetTorque> ComputeRotaryTargetTorque(const TMech& Mech, const TExtCheckInputs& Inputs,
                                                          double AngAcc);
