#pragma once
// Mechanism model of one axis and the diagnostic message list of a calculation run.
#include <cstdint>
#include <string>
#include <vector>

#include "FloatCheck.h"

// ---------------------------------------------------------------------------------------------
// Diagnostic message list
// ---------------------------------------------------------------------------------------------

// Level of a message; the numbers are part of the contract (the message panel picks the icon
// by the number minus one).
enum TNCErrorLevel : std::uint8_t { elNone = 0, elHint = 1, elWarning = 2, elError = 3, elFatal = 4 };

// One message. Msg may hold the two characters backslash and n, which consumers show as a line break.
struct TNCErrorMsg {
  TNCErrorLevel ErrorLevel = elNone;
  std::int32_t Line = 0;  // zero-based index of the report line the message is about
  std::int32_t Col = 0;   // always 0 from the calculation
  std::string LineNo;     // kept empty
  std::string Msg;
};

// Ordered list of messages with a count per kind. Notes are elHint, warnings elWarning,
// errors every other level (elNone, elError, elFatal).
class TNCErrorList final {
 public:
  TNCErrorList() = default;
  TNCErrorList(const TNCErrorList&) = delete;
  TNCErrorList& operator=(const TNCErrorList&) = delete;

  void AddMsg(TNCErrorLevel Level, std::int32_t ARow, std::int32_t ACol, const std::string& Msg);
  void Clear();

  std::int32_t Count() const { return static_cast<std::int32_t>(FMsgs.size()); }
  // Read access by zero-based position; an index outside 0..Count()-1 throws std::out_of_range.
  const TNCErrorMsg& Items(std::int32_t Index) const { return FMsgs.at(static_cast<std::size_t>(Index)); }

  std::int32_t ErrorCount() const { return FCountErr; }
  std::int32_t WarningCount() const { return FCountWarning; }
  std::int32_t NotesCount() const { return FCountNotes; }

 private:
  std::vector<TNCErrorMsg> FMsgs;
  std::int32_t FCountErr = 0;
  std::int32_t FCountNotes = 0;
  std::int32_t FCountWarning = 0;
};

// ---------------------------------------------------------------------------------------------
// Mechanism model, SI units throughout (m, kg, s, rad, W; speeds in rad/s)
// ---------------------------------------------------------------------------------------------

class TMech {
 public:
  TMech() = default;
  virtual ~TMech() = default;
  TMech(const TMech&) = delete;
  TMech& operator=(const TMech&) = delete;

  // Stored values, in declaration order.
  double Rreduction = 0.0;         // reducer ratio, output over input speed
  double Ireducer = 0.0;           // reducer inertia at the motor side, kg*m^2
  double Imotor = 0.0;             // rotor inertia, kg*m^2
  double LoadMass = 0.0;           // moved mass, kg
  double Density = 0.0;            // screw or pinion material, kg/m^3
  double FeedbackMperPulse = 0.0;  // axis travel per command pulse, m
  bool ReducerEn = false;
  double MotorRatedSpeed = 0.0;  // rad/s
  double MotorMaxSpeed = 0.0;    // rad/s
  double StopR = 0.0;            // carried over from the axis record, used by no quantity
  double MotorTorque = 0.0;      // declared only; the rated torque is MMotorTorque()
  bool IsDualDrive = false;
  double MotorRatedPower = 0.0;  // W

  // Reducer properties are asymmetric: the setters store the raw values, the getters give
  // the effective ones (1 and 0 without a reducer).
  void SetMReductionRatio(double v) { Rreduction = v; }
  double MReductionRatio() const { return ReducerEn ? Rreduction : 1.0; }
  void SetMReducerInertia(double v) { Ireducer = v; }
  double MReducerInertia() const { return ReducerEn ? Ireducer : 0.0; }

  double MMotorInertia() const { return Imotor; }
  void SetMMotorInertia(double v) { Imotor = v; }
  double MLoadMass() const { return LoadMass; }
  void SetMLoadMass(double v) { LoadMass = v; }
  double MDensity() const { return Density; }
  void SetMDensity(double v) { Density = v; }
  double MFeedbackMperPulse() const { return FeedbackMperPulse; }
  void SetMFeedbackMperPulse(double v) { FeedbackMperPulse = v; }
  bool MReducerEn() const { return ReducerEn; }
  void SetMReducerEn(bool v) { ReducerEn = v; }
  double MMotorRatedSpeed() const { return MotorRatedSpeed; }
  void SetMMotorRatedSpeed(double v) { MotorRatedSpeed = v; }
  double MMotorMaxSpeed() const { return MotorMaxSpeed; }
  void SetMMotorMaxSpeed(double v) { MotorMaxSpeed = v; }
  double MStopR() const { return StopR; }
  void SetMStopR(double v) { StopR = v; }
  bool MIsDualDrive() const { return IsDualDrive; }
  void SetMIsDualDrive(bool v) { IsDualDrive = v; }
  double MMotorRatedPower() const { return MotorRatedPower; }
  void SetMMotorRatedPower(double v) { MotorRatedPower = v; }

  // Quantities shared by every mechanism.
  double MLoadMassEqui() const;  // half the load for a dual-drive gantry
  double MMotorTorque() const;   // rated torque, N*m
  double MInertiaRatio() const;  // MLoadInertia / Imotor
  double MAngAcc() const;        // rad/s^2 at the motor shaft

  // The six virtual quantities, in slot order; the base gives 0 for each.
  virtual double MRatedSpeed() const { return 0.0; }
  virtual double MLoadInertia() const { return 0.0; }
  virtual double MPayloadInertia() const { return 0.0; }
  virtual double MEncNum() const { return 0.0; }
  virtual double MAcc() const { return 0.0; }
  virtual double MMaxSpeed() const { return 0.0; }
};

// Ball screw driving a linear axis.
class TScrew final : public TMech {
 public:
  double ScrewPitch = 0.0;  // lead, m per revolution
  double ScrewLength = 0.0;
  double ScrewDiameter = 0.0;
  std::int32_t ScrewClass = 0;  // 0 rolled, 1 precision

  double SScrewPitch() const { return ScrewPitch; }
  void SetSScrewPitch(double v) { ScrewPitch = v; }
  double SScrewLength() const { return ScrewLength; }
  void SetSScrewLength(double v) { ScrewLength = v; }
  double SScrewDiameter() const { return ScrewDiameter; }
  void SetSScrewDiameter(double v) { ScrewDiameter = v; }
  std::int32_t SScrewClass() const { return ScrewClass; }
  void SetSScrewClass(std::int32_t v) { ScrewClass = v; }

  double SScrewMass() const;
  double SScrewInertia() const;
  double SScrewMaxAV() const;     // highest permitted screw speed, rad/s
  double SScrewMaxSpeed() const;  // axis speed at that screw speed, m/s

  double MRatedSpeed() const override;
  double MLoadInertia() const override;
  double MPayloadInertia() const override;
  double MEncNum() const override;
  double MAcc() const override;
  double MMaxSpeed() const override;
};

// Rack and pinion driving a linear axis.
class TGear final : public TMech {
 public:
  double Lgear = 0.0;  // face width of the pinion, m
  double Dgear = 0.0;  // pitch circle diameter, m

  double GGearThick() const { return Lgear; }
  void SetGGearThick(double v) { Lgear = v; }
  double GGearDiameter() const { return Dgear; }
  void SetGGearDiameter(double v) { Dgear = v; }

  double GGearMass() const;
  double GGearInertia() const;

  double MRatedSpeed() const override;
  double MLoadInertia() const override;
  double MPayloadInertia() const override;
  double MEncNum() const override;
  double MAcc() const override;
  double MMaxSpeed() const override;
};

// Rotary axis: a chuck (hollow cylinder) turning a pipe. Pulses per revolution stay 0.
class TRot final : public TMech {
 public:
  bool RotMassKnown = false;
  double InnerRadius = 0.0;      // m
  double OuterRadius = 0.0;      // m
  double RotWidth = 0.0;         // m
  double RotMass = 0.0;          // kg, used when RotMassKnown
  std::int32_t RotMaterial = 0;  // 0 iron, 1 aluminium
  double PipeLoadInertia = 0.0;  // kg*m^2
  bool RotInertiaKnown = false;
  double RotInertia = 0.0;  // kg*m^2, used when RotInertiaKnown

  // Densities of the chuck material by RotMaterial, kg/m^3.
  static constexpr double kMaterialDensity[2] = {7900.0, 2700.0};

  bool RRotMassKnown() const { return RotMassKnown; }
  void SetRRotMassKnown(bool v) { RotMassKnown = v; }
  double RInnerRadius() const { return InnerRadius; }
  void SetRInnerRadius(double v) { InnerRadius = v; }
  double ROuterRadius() const { return OuterRadius; }
  void SetROuterRadius(double v) { OuterRadius = v; }
  double RRotWidth() const { return RotWidth; }
  void SetRRotWidth(double v) { RotWidth = v; }
  void SetRRotMass(double v) { RotMass = v; }
  std::int32_t RRotMaterial() const { return RotMaterial; }
  void SetRRotMaterial(std::int32_t v) { RotMaterial = v; }
  double RPipeLoadInertia() const { return PipeLoadInertia; }
  void SetRPipeLoadInertia(double v) { PipeLoadInertia = v; }
  bool RRotInertiaKnown() const { return RotInertiaKnown; }
  void SetRRotInertiaKnown(bool v) { RotInertiaKnown = v; }
  double RRotInertia() const { return RotInertia; }
  void SetRRotInertia(double v) { RotInertia = v; }

  double RRotMass() const;  // given mass, or the hollow cylinder's mass

  double MRatedSpeed() const override;
  double MLoadInertia() const override;
  double MPayloadInertia() const override;
  double MAcc() const override;
  double MMaxSpeed() const override;
};
