/*
 * Computes the derived quantities of one axis model and keeps the message list's counts. The
 * getters of TMech and its subclasses compute from the stored fields on every call and cache
 * nothing, so a setter's change shows in the next read. Each transmission reflects its load to the
 * motor shaft through the square of MReductionRatio, and the shared MInertiaRatio and MAngAcc
 * reach that result through the virtual MLoadInertia.
 */
#include "ServoParamCalc.h"

#include <numbers>

#include "ServoConstants.h"

namespace {
constexpr double kPi = std::numbers::pi;

// A solid cylinder of radius r (m), of screw or pinion: its mass (kg) from density and length, and
// its moment of inertia (kg·m²) about its axis from that mass.
double SolidCylinderMass(double r, double Density, double Length) {
  // Volume πr²L times density: r 0.01 m, L 1 m and 7900 kg/m³ give about 2.48 kg.
  return FCheck(r * r * Density * kPi * Length);
}
double SolidCylinderInertia(double r, double Mass) {
  return FCheck(r * r * Mass / 2.0);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// TNCErrorList

void TNCErrorList::AddMsg(TNCErrorLevel Level, std::int32_t ARow, std::int32_t ACol, const std::string& Msg) {
  FMsgs.push_back(TNCErrorMsg{Level, ARow, ACol, std::string(), Msg});
  switch (SeverityOf(Level)) {
    case svNote:
      ++FCountNotes;
      break;
    case svWarning:
      ++FCountWarning;
      break;
    case svError:
      ++FCountErr;
      break;
  }
}

void TNCErrorList::Clear() {
  FMsgs.clear();
  FCountErr = 0;
  FCountNotes = 0;
  FCountWarning = 0;
}

// ---------------------------------------------------------------------------------------------
// TMech

double TMech::MLoadMassEqui() const {
  return IsDualDrive ? LoadMass / 2.0 : LoadMass;
}

double TMech::MMotorTorque() const {
  // Watts over rad/s give N·m: 400 W at 314.16 rad/s (3000 RPM) gives about 1.27 N·m.
  return FDiv(MotorRatedPower, MotorRatedSpeed);
}

double TMech::MInertiaRatio() const {
  return FDiv(MLoadInertia(), Imotor);
}

double TMech::MAngAcc() const {
  // Rated torque over the whole inertia at the motor shaft; a plain TMech has MLoadInertia 0 and
  // so gets torque over Imotor.
  return FDiv(MMotorTorque(), MLoadInertia() + Imotor);
}

// ---------------------------------------------------------------------------------------------
// TScrew

double TScrew::SScrewMass() const {
  return SolidCylinderMass(ScrewDiameter / 2.0, Density, ScrewLength);
}

double TScrew::SScrewInertia() const {
  return SolidCylinderInertia(ScrewDiameter / 2.0, SScrewMass());
}

double TScrew::SScrewMaxAV() const {
  // dn is divided by the diameter in metres, and the /1000 makes that a division by millimetres;
  // with 2π/60 the result is rad/s. Class 0 at 0.02 m gives 50000/20 = 2500 RPM, about 261.8
  // rad/s. A class other than 0 or 1 leaves dn 0, so the permitted speed is 0.
  double dn = 0.0;
  if (ScrewClass == 0) dn = 50000.0;
  if (ScrewClass == 1) dn = 70000.0;
  return FDiv(dn, ScrewDiameter) * 2.0 * kPi / 60.0 / 1000.0;
}

double TScrew::SScrewMaxSpeed() const {
  // Lead over 2π turns screw rad/s into axis m/s: 261.8 rad/s at a 0.01 m lead gives about 0.417
  // m/s.
  return SScrewMaxAV() * ScrewPitch / 2.0 / kPi;
}

double TScrew::MRatedSpeed() const {
  return MReductionRatio() * MotorRatedSpeed * ScrewPitch / 2.0 / kPi;
}

double TScrew::MMaxSpeed() const {
  return MReductionRatio() * MotorMaxSpeed * ScrewPitch / 2.0 / kPi;
}

double TScrew::MPayloadInertia() const {
  // Load mass reflected by the lead radius squared: a lead of 0.01 m and 100 kg give about 2.53e-4
  // kg·m².
  const double k = ScrewPitch / 2.0 / kPi;
  return k * k * MLoadMassEqui();
}

double TScrew::MLoadInertia() const {
  const double r = MReductionRatio();
  // Screw and payload reach the motor through the ratio squared, the ratio being output over input
  // speed, while the reducer's inertia is already at the motor side. The sum is raised by 1/0.9,
  // about 11 %, which the rack and rotary sums are not.
  return FCheck(((SScrewInertia() + MPayloadInertia()) * r * r + MReducerInertia()) / 0.9);
}

double TScrew::MAcc() const {
  return MAngAcc() * ScrewPitch / 2.0 / kPi * MReductionRatio();
}

double TScrew::MEncNum() const {
  // Travel per motor revolution over travel per pulse: a lead of 0.01 m, ratio 1 and 1e-6 m per
  // pulse give 10000.
  return FDiv(MReductionRatio() * ScrewPitch, FeedbackMperPulse);
}

// ---------------------------------------------------------------------------------------------
// TGear

double TGear::GGearMass() const {
  return SolidCylinderMass(Dgear / 2.0, Density, Lgear);
}

double TGear::GGearInertia() const {
  return SolidCylinderInertia(Dgear / 2.0, GGearMass());
}

double TGear::MRatedSpeed() const {
  return MReductionRatio() * MotorRatedSpeed * Dgear / 2.0;
}

double TGear::MMaxSpeed() const {
  return MReductionRatio() * MotorMaxSpeed * Dgear / 2.0;
}

double TGear::MPayloadInertia() const {
  const double r = Dgear / 2.0;
  return r * r * MLoadMassEqui();
}

double TGear::MLoadInertia() const {
  const double r = MReductionRatio();
  return FCheck((GGearInertia() + MPayloadInertia()) * r * r + MReducerInertia());
}

double TGear::MAcc() const {
  return MReductionRatio() * MAngAcc() * Dgear / 2.0;
}

double TGear::MEncNum() const {
  return FDiv(MReductionRatio() * (kPi * Dgear), FeedbackMperPulse);
}

// ---------------------------------------------------------------------------------------------
// TRot

double TRot::RRotMass() const {
  if (RotMassKnown) return RotMass;
  // The material table has two rows; any other index has no density to read.
  if (RotMaterial < 0 || RotMaterial > 1) throw EFloatError(kRotMaterialInvalid);
  return FCheck((OuterRadius * OuterRadius - InnerRadius * InnerRadius) * kPi *
                kMaterialDensity[RotMaterial] * RotWidth);
}

double TRot::MPayloadInertia() const {
  if (RotInertiaKnown) return RotInertia + PipeLoadInertia;
  return FCheck(CylinderInertia(RRotMass(), OuterRadius, InnerRadius) + PipeLoadInertia);
}

double TRot::MLoadInertia() const {
  const double r = MReductionRatio();
  return FCheck(r * r * MPayloadInertia() + MReducerInertia());
}

double TRot::MRatedSpeed() const {
  return MReductionRatio() * MotorRatedSpeed;
}

double TRot::MMaxSpeed() const {
  return MReductionRatio() * MotorMaxSpeed;
}

double TRot::MAcc() const {
  return MReductionRatio() * MAngAcc();
}
