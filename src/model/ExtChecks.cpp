#include "ExtChecks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>

#include "ServoConstants.h"
#include "Units.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kRootDiameterShare = 0.8;       // root diameter of a screw without a given one
constexpr double kSlendernessLimit = 50;         // span over screw diameter
constexpr double kShareLimit = 100;              // percent of the torque available
constexpr double kRootDiameterTolerance = 1e-9;  // relative, for the root diameter typed as the screw's

// By support type: fixed-free, supported-supported, fixed-supported, fixed-fixed.
constexpr std::array<double, 4> kCriticalSpeedFactor = {3.4, 9.7, 15.1, 21.9};
constexpr std::array<double, 4> kBucklingFactor = {1.3, 5.0, 10, 20};
// N/mm²: permissible compressive stress of the root section times π/4.
constexpr double kAxialLoadFactor = 116;

using enum TExtCheckInput;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Inputs

const std::array<TExtCheckInputInfo, kExtCheckInputCount> kExtCheckInputInfo = {{
    {SupportType, &TExtCheckInputs::SupportType, "SupportType", "支撑方式", "", 2, 0, 3, false, true},
    {SupportSpan, &TExtCheckInputs::SupportSpan, "SupportSpan", "支撑跨距", "mm", 0, 0, kInf, false, false},
    {RootDiameter, &TExtCheckInputs::RootDiameter, "RootDiameter", "丝杆底径", "mm", 0, 0, kInf, false,
     false},
    {PeakTorqueRatio, &TExtCheckInputs::PeakTorqueRatio, "PeakTorqueRatio", "峰值转矩倍数", "", 3, 1, 6,
     false, false},
    {Friction, &TExtCheckInputs::Friction, "Friction", "导轨摩擦系数", "", 0.01, 0, 1, false, false},
    {Efficiency, &TExtCheckInputs::Efficiency, "Efficiency", "传动效率", "", 0.9, 0, 1, true, false},
    {ExternalForce, &TExtCheckInputs::ExternalForce, "ExternalForce", "外部阻力", "N", 0, 0, kInf, false,
     false},
    {MoveDistance, &TExtCheckInputs::MoveDistance, "MoveDistance", "参考行程", "mm", 1000, 0, kInf, true,
     false},
    {MoveAccel, &TExtCheckInputs::MoveAccel, "MoveAccel", "目标加速度", "g", 0.5, 0, kInf, true, false},
    {DwellTime, &TExtCheckInputs::DwellTime, "DwellTime", "停顿时间", "s", 0.5, 0, kInf, false, false},
    {CountLimit, &TExtCheckInputs::CountLimit, "CountLimit", "运动控制卡计数上限", "Hz", 5000000, 0, kInf,
     false, false},
    {EncoderBits, &TExtCheckInputs::EncoderBits, "EncoderBits", "编码器位数", "bit", 17, 0, 31, false, true},
    {RackForce, &TExtCheckInputs::RackForce, "RackForce", "齿条许用切向力", "N", 0, 0, kInf, false, false},
    {TargetSpeed, &TExtCheckInputs::TargetSpeed, "TargetSpeed", "目标空移速度", "m/min", 0, 0, kInf, false,
     false},
    {TorqueMargin, &TExtCheckInputs::TorqueMargin, "TorqueMargin", "转矩余量", "%", 20, 0, 90, false, false},
    {InertiaLimit, &TExtCheckInputs::InertiaLimit, "InertiaLimit", "惯量比上限", "倍", 5, 0, 100, true,
     false},
    {NeedBrake, &TExtCheckInputs::NeedBrake, "NeedBrake", "需要抱闸", "", kNeedBrakeFromBrakeBox, 0, 1, false,
     true},
}};

const TExtCheckInputInfo& ExtCheckInputInfo(TExtCheckInput Input) {
  return kExtCheckInputInfo.at(static_cast<std::size_t>(Input));
}

bool ExtCheckInputValid(TExtCheckInput Input, double Value, double ScrewDiameterMm) {
  const TExtCheckInputInfo& info = ExtCheckInputInfo(Input);
  if (!std::isfinite(Value)) return false;
  if (info.Integer && std::trunc(Value) != Value) return false;
  if (info.MinOpen ? Value <= info.Min : Value < info.Min) return false;
  if (Value > info.Max) return false;
  switch (Input) {
    case RootDiameter:  // 0 stands for the default, which follows the screw diameter
      return Value == 0 || Value <= ScrewDiameterMm + kRootDiameterTolerance * std::fabs(ScrewDiameterMm);
    case EncoderBits:
      return Value == 0 || Value >= 10;  // 0 switches the check off; real encoders have 10 bits or more
    default:
      return true;
  }
}

double ExtRequirement(const TExtCheckInputs& Inputs, TExtCheckInput Input) {
  const TExtCheckInputInfo& info = ExtCheckInputInfo(Input);
  const double value = Inputs.*info.Field;
  return ExtCheckInputValid(Input, value, 0) ? value : info.Default;
}

bool ExtNeedsBrake(const TExtCheckInputs& Inputs, bool BrakeBox) {
  return ExtCheckInputValid(NeedBrake, Inputs.NeedBrake, 0) ? Inputs.NeedBrake == 1 : BrakeBox;
}

// ---------------------------------------------------------------------------------------------
// Transmissions

TExtTransmission ExtTransmissionOf(const TMech& Mech) {
  if (dynamic_cast<const TScrew*>(&Mech) != nullptr) return TExtTransmission::Screw;
  if (dynamic_cast<const TGear*>(&Mech) != nullptr) return TExtTransmission::Rack;
  if (dynamic_cast<const TRot*>(&Mech) != nullptr) return TExtTransmission::Rotary;
  return TExtTransmission::Other;
}

TExtTransmission ExtTransmissionOfTransMech(std::int32_t TransMech) {
  switch (TransMech) {
    case tmBallScrew:
      return TExtTransmission::Screw;
    case tmRackPinion:
      return TExtTransmission::Rack;
    case tmRotary:
      return TExtTransmission::Rotary;
    default:
      return TExtTransmission::Other;
  }
}

bool ExtCheckInputApplies(TExtCheckInput Input, TExtTransmission Transmission) {
  switch (Transmission) {
    case TExtTransmission::Screw:
      return Input != RackForce;
    case TExtTransmission::Rack:
      return Input != SupportType && Input != SupportSpan && Input != RootDiameter;
    case TExtTransmission::Rotary:
      return Input == PeakTorqueRatio || Input == TargetSpeed || Input == TorqueMargin ||
             Input == InertiaLimit || Input == NeedBrake;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Formulas

double ScrewCriticalRpm(std::int32_t SupportType, double RootDiameterMm, double SpanMm) {
  const double lambda = kCriticalSpeedFactor.at(static_cast<std::size_t>(SupportType));
  return lambda * RootDiameterMm / (SpanMm * SpanMm) * 1e7;
}

double ScrewPermissibleLoad(std::int32_t SupportType, double RootDiameterMm, double SpanMm) {
  const double eta = kBucklingFactor.at(static_cast<std::size_t>(SupportType));
  const double d2 = RootDiameterMm * RootDiameterMm;
  return std::min(eta * d2 * d2 / (SpanMm * SpanMm) * 1e4, kAxialLoadFactor * d2);
}

TExtMoveProfile ReferenceMove(double Distance, double Speed, double Accel, double Dwell) {
  TExtMoveProfile profile;
  const double rampDistance = Speed * Speed / Accel;  // accelerating and braking together
  if (Distance >= rampDistance) {
    profile.AccelTime = Speed / Accel;
    profile.CruiseTime = (Distance - rampDistance) / Speed;
  } else {
    profile.AccelTime = std::sqrt(Distance / Accel);
    profile.CruiseTime = 0;
  }
  profile.CycleTime = 2 * profile.AccelTime + profile.CruiseTime + Dwell;
  return profile;
}

double MoveRmsTorque(const TExtMoveProfile& Profile, double AccelTorque, double LoadTorque,
                     double DecelTorque) {
  const double heat = AccelTorque * AccelTorque * Profile.AccelTime +
                      LoadTorque * LoadTorque * Profile.CruiseTime +
                      DecelTorque * DecelTorque * Profile.AccelTime;
  return std::sqrt(heat / Profile.CycleTime);
}

double StopEnergy(double Inertia, double MotorSpeed, double LoadTorque, double BrakeTime) {
  // The load torque brakes too: over the braking time the shaft turns MotorSpeed * BrakeTime / 2.
  const double kinetic = 0.5 * Inertia * MotorSpeed * MotorSpeed;
  const double friction = LoadTorque * MotorSpeed * BrakeTime / 2;
  return std::max(0.0, kinetic - friction);
}

double PeakTorqueAtRpm(double RatedTorque, double PeakRatio, double RatedRpm, double MaxRpm, double Rpm) {
  const double peak = PeakRatio * RatedTorque;
  if (Rpm <= RatedRpm || MaxRpm <= RatedRpm) return peak;
  const double share = std::min(1.0, (Rpm - RatedRpm) / (MaxRpm - RatedRpm));
  return peak + (RatedTorque - peak) * share;
}

// ---------------------------------------------------------------------------------------------
// Messages

const char* ExtQuantityCaption(TExtQuantity Quantity) {
  static constexpr std::array<const char*, kExtQuantityCount> kCaptions = {
      "丝杆导程", "丝杆长度", "丝杆直径",     "分度圆直径", "减速比",   "额定扭矩", "最高转速",
      "负载质量", "转动惯量", "每转反馈计数", "脉冲当量",   "额定转速", "最高转速"};
  return kCaptions.at(static_cast<std::size_t>(Quantity));
}

const char* ExtSpeedLimiterName(TExtSpeedLimiter Limiter) {
  static constexpr std::array<const char*, 4> kNames = {"电机最高转速", "丝杆DN值", "丝杆临界转速",
                                                        "反馈计数频率"};
  return kNames.at(static_cast<std::size_t>(Limiter));
}

bool operator==(const TExtNote& a, const TExtNote& b) {
  const std::string_view argA = a.Arg != nullptr ? a.Arg : "";
  const std::string_view argB = b.Arg != nullptr ? b.Arg : "";
  return a.Level == b.Level && a.Msg == b.Msg && argA == argB && a.Value == b.Value;
}

namespace {

// A number of a message in its shortest form: 20, 12.5.
std::string ShortNumber(double Value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, Value).ptr;
  return std::string(buffer, end);
}

}  // namespace

std::string ExtNoteText(std::string_view AxisLabel, const TExtNote& Note) {
  std::string text(AxisLabel);
  const std::string arg = Note.Arg != nullptr ? Note.Arg : "";
  switch (Note.Msg) {
    case TExtMsg::CriticalSpeedExceeded:
      return text +
             " 轴最大空移速度超过丝杆临界转速对应的速度，建议缩短支撑跨距、改变支撑方式或加大丝杆直径。";
    case TExtMsg::ScrewSlender:
      return text + " 轴丝杆细长比超过50，建议增加中间支撑。";
    case TExtMsg::RatedThrustOverLoad:
      return text + " 轴电机额定推力超过丝杆许用轴向载荷，丝杆有失稳危险！";
    case TExtMsg::PeakThrustOverLoad:
      return text + " 轴电机峰值推力超过丝杆许用轴向载荷，建议限制电机峰值转矩。";
    case TExtMsg::RatedForceOverRack:
      return text + " 轴额定切向力超过齿条许用值！";
    case TExtMsg::PeakForceOverRack:
      return text + " 轴峰值切向力超过齿条许用值，建议限制电机峰值转矩。";
    case TExtMsg::PeakTorqueBelowLoad:
      return text + " 轴电机峰值转矩不足以克服负载转矩！";
    case TExtMsg::TargetAccelUnreached:
      return text + " 轴达不到目标加速度，建议降低目标加速度或选用更大的电机。";
    case TExtMsg::AccelTorqueMarginLow:
      return text + " 轴加速所需转矩接近峰值转矩，余量不足" + ShortNumber(Note.Value) + "%。";
    case TExtMsg::RmsOverRated:
      return text + " 轴有效转矩超过电机额定转矩，电机将过热。";
    case TExtMsg::RmsMarginLow:
      return text + " 轴有效转矩接近额定转矩，余量不足" + ShortNumber(Note.Value) + "%。";
    case TExtMsg::TopSpeedLimited:
      return text + " 轴空移速度受限于" + arg + "。";
    case TExtMsg::FeedbackRateOverLimit:
      return text + " 轴最高速度下的反馈计数频率超过运动控制卡上限。";
    case TExtMsg::EncoderCountsOverResolution:
      return text + " 轴每转反馈计数超过编码器分辨率，建议增大脉冲当量。";
    case TExtMsg::CheckSkipped:
      return text + " 轴扩展校核参数“" + arg + "”无效，已跳过相关校核。";
    case TExtMsg::TargetSpeedOverTop:
      return text + " 轴目标空移速度超过空移速度上限，按上限校核。";
  }
  return text;
}

std::vector<TExtNote> TExtCheckResult::SkipHints() const {
  std::vector<TExtNote> hints;
  for (const TExtCheckInputInfo& info : kExtCheckInputInfo) {
    if (InputInvalid(info.Input)) hints.push_back({elHint, TExtMsg::CheckSkipped, info.Caption});
  }
  for (std::size_t i = 0; i < kExtQuantityCount; ++i) {
    const auto quantity = static_cast<TExtQuantity>(i);
    if (!QuantityUnusable(quantity)) continue;
    // The axis's and the motor's maximum speed are one field of the panel: one hint.
    const TExtNote hint{elHint, TExtMsg::CheckSkipped, ExtQuantityCaption(quantity)};
    if (std::find(hints.begin(), hints.end(), hint) == hints.end()) hints.push_back(hint);
  }
  return hints;
}

std::vector<TExtNote> TExtCheckResult::HeadingNotes() const {
  std::vector<TExtNote> notes = SkipHints();
  if (Command && Command->Capped) notes.push_back({elHint, TExtMsg::TargetSpeedOverTop});
  return notes;
}

// ---------------------------------------------------------------------------------------------
// The checks

namespace {

// What a check is left out for: an input or a model quantity.
struct TSubject {
  bool IsInput;
  std::uint8_t Index;
  TSubject(TExtCheckInput Input) : IsInput(true), Index(static_cast<std::uint8_t>(Input)) {}
  TSubject(TExtQuantity Quantity) : IsInput(false), Index(static_cast<std::uint8_t>(Quantity)) {}
};

bool AllFinite(std::initializer_list<double> Values) {
  return std::all_of(Values.begin(), Values.end(), [](double v) { return std::isfinite(v); });
}

// One run of the checks over a model. Every figure is computed from values that were read
// without a fault and are finite, divisors are tested before they divide, and every figure is
// tested before it is kept; a failed test records its subject and leaves the line out.
class TExtCheckRun {
 public:
  TExtCheckRun(const TMech& Mech, const TExtCheckInputs& Inputs, double PulsesPerMm)
      : FMech(Mech), FIn(Inputs), FPulsesPerMm(PulsesPerMm) {
    FResult.Transmission = ExtTransmissionOf(Mech);
    FScrew = dynamic_cast<const TScrew*>(&Mech);
    FGear = dynamic_cast<const TGear*>(&Mech);
  }

  TExtCheckResult Run() {
    MarkInvalidInputs();
    switch (FResult.Transmission) {
      case TExtTransmission::Screw:
        CriticalSpeed();
        AxialLoad();
        LinearAxisChecks();
        break;
      case TExtTransmission::Rack:
        RackForce();
        LinearAxisChecks();
        break;
      case TExtTransmission::Rotary:
        RotaryCommand();
        RotaryAccel();
        break;
      case TExtTransmission::Other:
        break;
    }
    return FResult;
  }

  // The torque of the rotary target acceleration AngAcc (rad/s² at the output) at the commanded
  // speed.
  std::optional<TExtTargetTorque> RotaryTarget(double AngAcc) {
    MarkInvalidInputs();
    if (FResult.Transmission != TExtTransmission::Rotary || !Valid({PeakTorqueRatio})) return std::nullopt;
    RotaryCommand();
    const auto r = Quantity(TExtQuantity::ReductionRatio);
    const auto J = Quantity(TExtQuantity::Inertia);
    if (!FResult.Command || !r || !J || !NonZero(TExtQuantity::ReductionRatio, *r)) return std::nullopt;
    TExtTargetTorque line;
    line.AngAcc = AngAcc / *r;
    line.Torque = *J * line.AngAcc;
    if (!CommandPeak(line)) return std::nullopt;
    return line;
  }

 private:
  void Mark(TSubject Subject) {
    if (Subject.IsInput) {
      FResult.InvalidInputs |= 1u << Subject.Index;
    } else {
      FResult.UnusableQuantities =
          static_cast<std::uint16_t>(FResult.UnusableQuantities | 1u << Subject.Index);
    }
  }

  // Records Subject when a figure is not finite; true when all are.
  bool Finite(TSubject Subject, std::initializer_list<double> Figures) {
    if (AllFinite(Figures)) return true;
    Mark(Subject);
    return false;
  }

  // Records Subject when the divisor Value is zero; true when it is not.
  bool NonZero(TSubject Subject, double Value) {
    if (Value != 0) return true;
    Mark(Subject);
    return false;
  }

  void MarkInvalidInputs() {
    const double screwDiameterMm = FScrew != nullptr ? FScrew->ScrewDiameter * 1000 : 0;
    for (const TExtCheckInputInfo& info : kExtCheckInputInfo) {
      const double value = FIn.*info.Field;
      if (info.Input == NeedBrake && value == kNeedBrakeFromBrakeBox) continue;  // not given
      if (ExtCheckInputApplies(info.Input, FResult.Transmission) &&
          !ExtCheckInputValid(info.Input, value, screwDiameterMm)) {
        Mark(info.Input);
      }
    }
  }

  // The share of a torque (percent) above which a margin hint is given: 100 less the margin.
  double MarginLimit() const { return kShareLimit - TorqueMargin(); }
  double TorqueMargin() const { return ExtRequirement(FIn, TExtCheckInput::TorqueMargin); }

  bool Valid(std::initializer_list<TExtCheckInput> Inputs) const {
    return std::none_of(Inputs.begin(), Inputs.end(),
                        [this](TExtCheckInput i) { return FResult.InputInvalid(i); });
  }

  double ComputeQuantity(TExtQuantity Quantity) const {
    switch (Quantity) {
      case TExtQuantity::ScrewLead:
        return FScrew->ScrewPitch;
      case TExtQuantity::ScrewLength:
        return FScrew->ScrewLength;
      case TExtQuantity::ScrewDiameter:
        return FScrew->ScrewDiameter;
      case TExtQuantity::PitchDiameter:
        return FGear->Dgear;
      case TExtQuantity::ReductionRatio:
        return FMech.MReductionRatio();
      case TExtQuantity::RatedTorque:
        return FMech.MMotorTorque();
      case TExtQuantity::MaxSpeed:
        return FMech.MMaxSpeed();
      case TExtQuantity::LoadMass:
        return FMech.MLoadMassEqui();
      case TExtQuantity::Inertia:
        return FMech.MLoadInertia() + FMech.MMotorInertia();
      case TExtQuantity::EncoderCounts:
        return FMech.MEncNum();
      case TExtQuantity::PulsesPerMm:
        return FPulsesPerMm;
      case TExtQuantity::MotorRatedSpeed:
        return FMech.MMotorRatedSpeed();
      case TExtQuantity::MotorMaxSpeed:
        return FMech.MMotorMaxSpeed();
    }
    return 0;
  }

  // A model quantity, read once: a floating-point fault of the model or a non-finite value records
  // it and gives nothing.
  std::optional<double> Quantity(TExtQuantity Quantity) {
    const auto i = static_cast<std::size_t>(Quantity);
    if (!FRead[i]) {
      FRead[i] = true;
      try {
        const double value = ComputeQuantity(Quantity);
        if (std::isfinite(value)) FCache[i] = value;
      } catch (const EFloatError&) {
      }
      if (!FCache[i]) Mark(Quantity);
    }
    return FCache[i];
  }

  // Axis travel per radian of the motor shaft (m): p·r/2π for the screw, r·D/2 for the rack.
  // Lead or pitch diameter first, so that a zero among them is named before the ratio.
  std::optional<double> Lever() {
    if (FScrew != nullptr) {
      const auto p = Quantity(TExtQuantity::ScrewLead);
      const auto r = Quantity(TExtQuantity::ReductionRatio);
      if (!p || !r) return std::nullopt;
      return *p * *r / (2 * kPi);
    }
    const auto D = Quantity(TExtQuantity::PitchDiameter);
    const auto r = Quantity(TExtQuantity::ReductionRatio);
    if (!D || !r) return std::nullopt;
    return *r * *D / 2;
  }

  // The lever as a divisor: its zero factor is recorded.
  std::optional<double> NonZeroLever() {
    const auto lever = Lever();
    if (!lever) return std::nullopt;
    const TExtQuantity first = FScrew != nullptr ? TExtQuantity::ScrewLead : TExtQuantity::PitchDiameter;
    if (!NonZero(first, *Quantity(first)) ||
        !NonZero(TExtQuantity::ReductionRatio, *Quantity(TExtQuantity::ReductionRatio))) {
      return std::nullopt;
    }
    return lever;
  }

  // The span in mm and where it comes from.
  struct TSpan {
    double Mm;
    TSubject Subject;
  };
  std::optional<TSpan> Span() {
    if (FIn.SupportSpan > 0) return TSpan{FIn.SupportSpan, SupportSpan};
    const auto length = Quantity(TExtQuantity::ScrewLength);
    if (!length || !NonZero(TExtQuantity::ScrewLength, *length)) return std::nullopt;
    return TSpan{*length * 1000, TExtQuantity::ScrewLength};
  }

  // The screw diameter in mm, which the root diameter defaults from and the slenderness
  // divides by.
  std::optional<double> ScrewDiameterMm() {
    const auto d = Quantity(TExtQuantity::ScrewDiameter);
    if (!d || !NonZero(TExtQuantity::ScrewDiameter, *d)) return std::nullopt;
    return *d * 1000;
  }

  std::optional<double> RootDiameterMm() {
    const auto d = ScrewDiameterMm();
    if (!d) return std::nullopt;
    return FIn.RootDiameter > 0 ? FIn.RootDiameter : kRootDiameterShare * *d;
  }

  // Whipping speed of the screw against the top speed of the motor.
  void CriticalSpeed() {
    if (!Valid({SupportType, SupportSpan, RootDiameter})) return;
    const auto d = ScrewDiameterMm();
    const auto d1 = RootDiameterMm();
    const auto span = Span();
    const auto p = Quantity(TExtQuantity::ScrewLead);
    const auto vmax = Quantity(TExtQuantity::MaxSpeed);
    if (!d || !d1 || !span || !p || !vmax) return;
    TExtCriticalSpeed line;
    line.RootDiameterMm = *d1;
    line.SpanMm = span->Mm;
    line.Rpm = ScrewCriticalRpm(static_cast<std::int32_t>(FIn.SupportType), *d1, span->Mm);
    line.Speed = line.Rpm * *p / 60;
    line.Slenderness = span->Mm / *d;
    if (!Finite(span->Subject, {line.Rpm, line.Speed, line.Slenderness})) return;
    if (*vmax > line.Speed + kSpeedTolerance) {
      line.Red = true;
      line.AddNote(elWarning, TExtMsg::CriticalSpeedExceeded);
    }
    if (line.Slenderness > kSlendernessLimit) line.AddNote(elHint, TExtMsg::ScrewSlender);
    FResult.CriticalSpeed = line;
  }

  // Buckling load of the screw against the motor's thrust.
  void AxialLoad() {
    if (!Valid({SupportType, SupportSpan, RootDiameter, PeakTorqueRatio, Efficiency})) return;
    const auto d1 = RootDiameterMm();
    const auto span = Span();
    const auto T = Quantity(TExtQuantity::RatedTorque);
    const auto lever = NonZeroLever();
    if (!d1 || !span || !T || !lever) return;
    TExtAxialLoad line;
    line.Permissible = ScrewPermissibleLoad(static_cast<std::int32_t>(FIn.SupportType), *d1, span->Mm);
    if (!Finite(span->Subject, {line.Permissible})) return;
    line.RatedThrust = FIn.Efficiency * *T / *lever;  // 2π·η·T/(p·r)
    line.PeakThrust = FIn.PeakTorqueRatio * line.RatedThrust;
    if (!Finite(TExtQuantity::ScrewLead, {line.RatedThrust, line.PeakThrust})) return;
    if (line.RatedThrust > line.Permissible) {
      line.Red = true;
      line.AddNote(elError, TExtMsg::RatedThrustOverLoad);
    } else if (line.PeakThrust > line.Permissible) {
      line.Red = true;
      line.AddNote(elWarning, TExtMsg::PeakThrustOverLoad);
    }
    FResult.AxialLoad = line;
  }

  // Tangential force of the pinion on the rack.
  void RackForce() {
    if (!Valid({PeakTorqueRatio, TExtCheckInput::RackForce})) return;
    const auto T = Quantity(TExtQuantity::RatedTorque);
    const auto lever = NonZeroLever();
    if (!T || !lever) return;
    TExtRackForce line;
    line.Rated = *T / *lever;  // 2·T/(r·D)
    line.Peak = FIn.PeakTorqueRatio * line.Rated;
    if (!Finite(TExtQuantity::PitchDiameter, {line.Rated, line.Peak})) return;
    if (FIn.RackForce > 0) {
      if (line.Rated > FIn.RackForce) {
        line.Red = true;
        line.AddNote(elError, TExtMsg::RatedForceOverRack);
      } else if (line.Peak > FIn.RackForce) {
        line.Red = true;
        line.AddNote(elWarning, TExtMsg::PeakForceOverRack);
      }
    }
    FResult.RackForce = line;
  }

  // The checks shared by the ball screw and the rack. The top speed comes first: it caps the
  // commanded speed, at which the target torque is judged and the reference move runs.
  void LinearAxisChecks() {
    LoadTorque();
    TopSpeed();
    LinearCommand();
    if (FResult.LoadTorque && !FResult.LoadTorque->Red) {
      PeakAccel();
      TargetTorque();
      RmsTorque();
      StopEnergy();
    }
    FeedbackRate();
    Encoder();
  }

  // The commanded speed of a linear axis (TExtCommand) and the motor's speed at it.
  void LinearCommand() {
    if (!FResult.TopSpeed) return;
    const auto lever = NonZeroLever();
    if (!lever) return;
    FResult.Command = CommandBelow(FResult.TopSpeed->Speed, ExtRequirement(FIn, TargetSpeed) / 60, *lever);
  }

  // The commanded speed of the rotary axis: the target in RPM at the output, within its maximum speed.
  void RotaryCommand() {
    if (FResult.Command) return;
    const auto top = Quantity(TExtQuantity::MaxSpeed);
    const auto r = Quantity(TExtQuantity::ReductionRatio);
    if (!top || !r || !NonZero(TExtQuantity::ReductionRatio, *r)) return;
    FResult.Command = CommandBelow(*top, ExtRequirement(FIn, TargetSpeed) * kRadPerSecPerRpm, *r);
  }

  // The target Target (0: none) within the top speed Top, and the motor speed at it: the axis moves
  // Lever per radian of the motor shaft.
  std::optional<TExtCommand> CommandBelow(double Top, double Target, double Lever) {
    TExtCommand command;
    command.Speed = Top;
    if (Target > 0) {
      if (Target > Top + kSpeedTolerance) {
        command.Capped = true;
      } else {
        command.Speed = Target;
      }
    }
    command.MotorRpm = command.Speed / Lever / kRadPerSecPerRpm;
    if (!Finite(TExtQuantity::MaxSpeed, {command.Speed, command.MotorRpm})) return std::nullopt;
    return command;
  }

  // The peak torque at the commanded speed and Line's torque as a share of it; false when the
  // motor's speeds cannot be used or the peak torque is zero.
  bool CommandPeak(TExtTargetTorque& Line) {
    const auto T = Quantity(TExtQuantity::RatedTorque);
    const auto rated = Quantity(TExtQuantity::MotorRatedSpeed);
    const auto max = Quantity(TExtQuantity::MotorMaxSpeed);
    if (!FResult.Command || !T || !rated || !max) return false;
    Line.CommandRpm = FResult.Command->MotorRpm;
    Line.PeakTorque = PeakTorqueAtRpm(*T, FIn.PeakTorqueRatio, *rated / kRadPerSecPerRpm,
                                      *max / kRadPerSecPerRpm, Line.CommandRpm);
    if (!NonZero(TExtQuantity::RatedTorque, Line.PeakTorque)) return false;
    Line.Share = Line.Torque / Line.PeakTorque * 100;
    return Finite(TExtQuantity::RatedTorque, {Line.PeakTorque, Line.Share});
  }

  // Friction and process force at the motor shaft; the peak torque must overcome it.
  void LoadTorque() {
    if (!Valid({Friction, ExternalForce, Efficiency, PeakTorqueRatio})) return;
    const auto m = Quantity(TExtQuantity::LoadMass);
    const auto T = Quantity(TExtQuantity::RatedTorque);
    const auto lever = Lever();
    if (!m || !T || !lever) return;
    TExtLoadTorque line;
    line.Torque = (FIn.Friction * *m * kGravity + FIn.ExternalForce) * *lever / FIn.Efficiency;
    if (!Finite(Efficiency, {line.Torque})) return;
    if (FIn.PeakTorqueRatio * *T <= line.Torque) {
      line.Red = true;
      line.AddNote(elError, TExtMsg::PeakTorqueBelowLoad);
    }
    FResult.LoadTorque = line;
  }

  // The acceleration the peak torque reaches against the load torque.
  void PeakAccel() {
    const auto T = Quantity(TExtQuantity::RatedTorque);
    const auto J = Quantity(TExtQuantity::Inertia);
    const auto lever = Lever();
    if (!T || !J || !lever || !NonZero(TExtQuantity::Inertia, *J)) return;
    TExtPeakAccel line;
    line.AngAcc = (FIn.PeakTorqueRatio * *T - FResult.LoadTorque->Torque) / *J;
    line.Accel = line.AngAcc * *lever;
    if (!Finite(TExtQuantity::Inertia, {line.AngAcc, line.Accel})) return;
    FResult.PeakAccel = line;
  }

  // The torque of the target acceleration as a share of the peak torque at the commanded speed.
  void TargetTorque() {
    if (!Valid({MoveAccel})) return;
    const auto J = Quantity(TExtQuantity::Inertia);
    const auto lever = NonZeroLever();
    if (!J || !lever) return;
    TExtTargetTorque line;
    line.Accel = FIn.MoveAccel * kGravity;
    line.AngAcc = line.Accel / *lever;
    line.Torque = *J * line.AngAcc + FResult.LoadTorque->Torque;
    if (!Finite(FScrew != nullptr ? TExtQuantity::ScrewLead : TExtQuantity::PitchDiameter,
                {line.AngAcc, line.Torque})) {
      return;
    }
    if (!CommandPeak(line)) return;
    if (line.Share > kShareLimit) {
      line.Red = true;
      line.AddNote(elWarning, TExtMsg::TargetAccelUnreached);
    } else if (line.Share > MarginLimit()) {
      line.AddNote(elHint, TExtMsg::AccelTorqueMarginLow, nullptr, TorqueMargin());
    }
    FResult.TargetTorque = line;
  }

  // RMS torque of the reference move at the commanded speed.
  void RmsTorque() {
    if (!FResult.TargetTorque || !FResult.Command || !Valid({MoveDistance, DwellTime})) return;
    const auto T = Quantity(TExtQuantity::RatedTorque);
    const auto J = Quantity(TExtQuantity::Inertia);
    if (!T || !J || !NonZero(TExtQuantity::RatedTorque, *T)) return;
    const double speed = FResult.Command->Speed;
    if (!(speed > 0)) {
      // Only a motor without top speed or a screw without lead stops the axis.
      const TExtTopSpeed& top = *FResult.TopSpeed;
      Mark(top.Limiter == TExtSpeedLimiter::Motor ? TExtQuantity::MaxSpeed : TExtQuantity::ScrewLead);
      return;
    }
    const TExtTargetTorque& target = *FResult.TargetTorque;
    const double loadTorque = FResult.LoadTorque->Torque;
    TExtRmsTorque line;
    line.DistanceMm = FIn.MoveDistance;
    line.Profile = ReferenceMove(FIn.MoveDistance / 1000, speed, target.Accel, FIn.DwellTime);
    line.DecelTorque = *J * target.AngAcc - loadTorque;
    line.Torque = MoveRmsTorque(line.Profile, target.Torque, loadTorque, line.DecelTorque);
    line.Share = line.Torque / *T * 100;
    if (!Finite(MoveDistance, {line.Profile.CycleTime, line.Torque, line.Share})) return;
    if (line.Share > kShareLimit) {
      line.Red = true;
      line.AddNote(elWarning, TExtMsg::RmsOverRated);
    } else if (line.Share > MarginLimit()) {
      line.AddNote(elHint, TExtMsg::RmsMarginLow, nullptr, TorqueMargin());
    }
    FResult.RmsTorque = line;
  }

  // The energy each stop of the reference move gives back: from the motor speed at the peak of the
  // move (the commanded speed, or less on a move too short to reach it).
  void StopEnergy() {
    if (!FResult.RmsTorque) return;
    const auto J = Quantity(TExtQuantity::Inertia);
    if (!J) return;
    const TExtTargetTorque& target = *FResult.TargetTorque;
    const TExtMoveProfile& move = FResult.RmsTorque->Profile;
    const double motorSpeed = target.AngAcc * move.AccelTime;
    TExtStopEnergy line;
    line.Energy = ::StopEnergy(*J, motorSpeed, FResult.LoadTorque->Torque, move.AccelTime);
    line.Power = line.Energy / move.CycleTime;
    if (!Finite(MoveDistance, {line.Energy, line.Power})) return;
    FResult.StopEnergy = line;
  }

  // The smallest of the speed limits; on ties the first in limiter order.
  void TopSpeed() {
    const auto vmax = Quantity(TExtQuantity::MaxSpeed);
    if (!vmax) return;
    TExtTopSpeed line;
    line.Speed = *vmax;
    line.Limiter = TExtSpeedLimiter::Motor;
    const auto consider = [&line](double Speed, TExtSpeedLimiter Limiter) {
      if (Speed < line.Speed) {
        line.Speed = Speed;
        line.Limiter = Limiter;
      }
    };
    if (FScrew != nullptr && (FScrew->ScrewClass == 0 || FScrew->ScrewClass == 1)) {
      if (const auto dn = ScrewDnSpeed()) consider(*dn, TExtSpeedLimiter::ScrewDN);
    }
    if (FResult.CriticalSpeed) consider(FResult.CriticalSpeed->Speed, TExtSpeedLimiter::CriticalSpeed);
    if (Valid({CountLimit}) && FIn.CountLimit > 0) {
      const auto q = Quantity(TExtQuantity::PulsesPerMm);
      if (q && *q > 0) {
        const double vf = FIn.CountLimit / (1000 * *q);
        if (Finite(TExtQuantity::PulsesPerMm, {vf})) consider(vf, TExtSpeedLimiter::FeedbackRate);
      }
    }
    if (line.Limiter != TExtSpeedLimiter::Motor) {
      line.AddNote(elHint, TExtMsg::TopSpeedLimited, ExtSpeedLimiterName(line.Limiter));
    }
    FResult.TopSpeed = line;
  }

  // The screw's permitted axis speed by the DN rule; the model divides by the screw diameter.
  std::optional<double> ScrewDnSpeed() {
    if (!ScrewDiameterMm()) return std::nullopt;
    try {
      const double speed = FScrew->SScrewMaxSpeed();
      if (Finite(TExtQuantity::ScrewDiameter, {speed})) return speed;
    } catch (const EFloatError&) {
      Mark(TExtQuantity::ScrewDiameter);
    }
    return std::nullopt;
  }

  // Feedback count rate at the motor's top speed against the motion card.
  void FeedbackRate() {
    if (!Valid({CountLimit}) || !(FIn.CountLimit > 0)) return;
    const auto vmax = Quantity(TExtQuantity::MaxSpeed);
    const auto q = Quantity(TExtQuantity::PulsesPerMm);
    if (!vmax || !q) return;
    TExtFeedbackRate line;
    line.Rate = *vmax * 1000 * *q;
    if (!Finite(TExtQuantity::PulsesPerMm, {line.Rate})) return;
    if (line.Rate > FIn.CountLimit) {
      line.Red = true;
      line.AddNote(elWarning, TExtMsg::FeedbackRateOverLimit);
    }
    FResult.FeedbackRate = line;
  }

  // Feedback counts per motor revolution against the encoder's resolution.
  void Encoder() {
    if (!Valid({EncoderBits}) || !(FIn.EncoderBits > 0)) return;
    const auto counts = Quantity(TExtQuantity::EncoderCounts);
    if (!counts) return;
    TExtEncoder line;
    line.CountsPerRev = *counts;
    line.Resolution = std::ldexp(1.0, static_cast<int>(FIn.EncoderBits));
    if (line.CountsPerRev > line.Resolution) {
      line.Red = true;
      line.AddNote(elError, TExtMsg::EncoderCountsOverResolution);
    }
    FResult.Encoder = line;
  }

  // Angular acceleration of the peak torque at the rotary axis's output.
  void RotaryAccel() {
    if (!Valid({PeakTorqueRatio})) return;
    const auto r = Quantity(TExtQuantity::ReductionRatio);
    const auto T = Quantity(TExtQuantity::RatedTorque);
    const auto J = Quantity(TExtQuantity::Inertia);
    if (!r || !T || !J || !NonZero(TExtQuantity::Inertia, *J)) return;
    TExtRotaryAccel line;
    line.AngAcc = *r * FIn.PeakTorqueRatio * *T / *J;
    if (!Finite(TExtQuantity::Inertia, {line.AngAcc})) return;
    FResult.RotaryAccel = line;
  }

  const TMech& FMech;
  const TExtCheckInputs& FIn;
  const double FPulsesPerMm;
  const TScrew* FScrew = nullptr;
  const TGear* FGear = nullptr;
  std::array<bool, kExtQuantityCount> FRead{};
  std::array<std::optional<double>, kExtQuantityCount> FCache{};
  TExtCheckResult FResult;
};

}  // namespace

TExtCheckResult ComputeExtChecks(const TMech& Mech, const TExtCheckInputs& Inputs, double PulsesPerMm) {
  return TExtCheckRun(Mech, Inputs, PulsesPerMm).Run();
}

std::optional<TExtTargetTorque> ComputeRotaryTargetTorque(const TMech& Mech, const TExtCheckInputs& Inputs,
                                                          double AngAcc) {
  return TExtCheckRun(Mech, Inputs, 0).RotaryTarget(AngAcc);
}

TExtCheckResult ComputeExtChecks(const TMech& Mech, const TExtCheckInputs& Inputs,
                                 const TPulseCount& Pulses) {
  double q = std::numeric_limits<double>::quiet_NaN();
  try {
    q = PulsesPerMm(Pulses);
  } catch (const EFloatError&) {
    // left NaN: unusable where a check needs it
  }
  return ComputeExtChecks(Mech, Inputs, q);
}
