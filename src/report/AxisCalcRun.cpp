#include "AxisCalcRun.h"

#include "AxisExtChecks.h"
#include "ServoConstants.h"

namespace {

// A dimension the transmission divides by or scales with must be positive (NaN is not).
void CheckPositive(double AValue, const char* AFault) {
  if (!(AValue > 0)) throw EFloatError(AFault);
}

// The dimensions of the record's transmission, checked before anything is written.
void CheckTransmissionDimensions(const TAxisMechConfig& Axis) {
  if (Axis.TransMech == tmBallScrew) {
    CheckPositive(Axis.ScrewPitch, kScrewPitchInvalid);
    CheckPositive(Axis.ScrewDiameter, kScrewDiameterInvalid);
  } else if (Axis.TransMech == tmRackPinion) {
    CheckPositive(Axis.PitchCircleDiameter, kPitchDiameterInvalid);
  }
}

std::unique_ptr<TMech> BuildScrew(const TAxisMechConfig& Axis) {
  auto screw = std::make_unique<TScrew>();
  screw->ScrewLength = Axis.ScrewLength;
  screw->ScrewDiameter = Axis.ScrewDiameter;
  screw->ScrewPitch = Axis.ScrewPitch;
  screw->ScrewClass = Axis.ScrewClass;
  return screw;
}

std::unique_ptr<TMech> BuildGear(const TAxisMechConfig& Axis) {
  auto gear = std::make_unique<TGear>();
  gear->Lgear = Axis.GearThick;
  gear->Dgear = Axis.PitchCircleDiameter;
  return gear;
}

// Inertia of the pipe in the chuck: a hollow cylinder of half the record's load mass, the
// diameters held in mm.
double PipeLoadInertia(const TAxisMechConfig& Axis) {
  if (!Axis.IsCircularPipe) return 0;
  const double ri = kMPerMm * Axis.PipeInnerDiameter / 2;
  const double ro = kMPerMm * Axis.PipeOuterDiameter / 2;
  return FCheck(CylinderInertia(0.5 * Axis.LoadMass, ri, ro));
}

// The chuck and the pipe. Everything that can fault is worked out before the record's RotInertia is
// written.
std::unique_ptr<TMech> BuildRot(TAxisMechConfig& Axis, TAxisForm& Form) {
  auto rot = std::make_unique<TRot>();
  rot->RotMassKnown = Axis.RotMassKnown;
  rot->InnerRadius = Axis.InnerRadius;
  rot->OuterRadius = Axis.OuterRadius;
  rot->RotWidth = Axis.RotWidth;
  rot->RotMaterial = Axis.RotMaterial;
  rot->RotMass = Axis.RotMass;
  rot->PipeLoadInertia = PipeLoadInertia(Axis);
  rot->RotInertiaKnown = Axis.KnowRotInertia;

  const bool hasChuckFields = Form.IsRotary();
  const double rotMass = rot->RRotMass();
  double rotInertia = Axis.RotInertia;  // a known inertia without a panel field stays as recorded
  if (!Axis.KnowRotInertia) {
    const double ro = Axis.OuterRadius;
    const double ri = Axis.InnerRadius;
    rotInertia = FCheck(CylinderInertia(rotMass, ro, ri));
  } else if (hasChuckFields) {
    rotInertia = FDiv(Form.Value(TFormField::ceRotInertia), kCm2PerM2);
  }

  if (hasChuckFields && !Axis.RotMassKnown) Form.SetValue(TFormField::cbRotMass, rotMass);
  if (hasChuckFields && !Axis.KnowRotInertia) Form.SetValue(TFormField::ceRotInertia, rotInertia * kCm2PerM2);
  Axis.RotInertia = rotInertia;
  rot->RotInertia = rotInertia;
  return rot;
}

void SetSharedValues(TMech& Mech, const TAxisMechConfig& Axis, double Reduction) {
  Mech.Ireducer = Axis.ReducerInertia;
  Mech.LoadMass = Axis.LoadMass;
  Mech.Imotor = Axis.MotorRotorInertia;
  Mech.Density = kSteelDensity;
  Mech.Rreduction = Reduction;
  Mech.FeedbackMperPulse = Axis.FeedbackUmPerPulse * kMPerUm;
  Mech.ReducerEn = Axis.ReducerEn != 0;
  Mech.MotorRatedSpeed = Axis.MotorRatedSpeed;
  Mech.MotorMaxSpeed = Axis.MotorMaxSpeed;
  Mech.StopR = Axis.StopR;
  Mech.IsDualDrive = Axis.GantryDualDrive != 0;
  Mech.MotorRatedPower = Axis.MotorRatedPower;
}

}  // namespace

std::unique_ptr<TMech> CalcInit(TAxisMechConfig& Axis, TAxisForm& Form) {
  // The divisors are checked first, so that a zero one faults before anything is written. A pulse
  // count of 0 (possible only from a file) defines no pulse equivalent: the record then still holds
  // the previous FeedbackUmPerPulse (TAxisForm::SaveConfig keeps it), and every pulse-derived value
  // would come from that stale figure.
  if (Form.Value(TFormField::edtPulse) == 0) throw EFloatError(kFloatDivByZero);
  const double reduction = FDiv(Axis.ReductionNumerator, Axis.ReductionNominator);
  CheckTransmissionDimensions(Axis);
  std::unique_ptr<TMech> mech;
  switch (Axis.TransMech) {
    case tmBallScrew:
      mech = BuildScrew(Axis);
      break;
    case tmRackPinion:
      mech = BuildGear(Axis);
      break;
    case tmRotary:
      mech = BuildRot(Axis, Form);
      break;
    default:
      mech = std::make_unique<TMech>();  // reported as unsupported by the analysis
      break;
  }
  SetSharedValues(*mech, Axis, reduction);
  return mech;
}

void CalcResults(std::unique_ptr<TMech>& FMech, TAxisMechConfig& Axis, TAxisForm& Form, TReportView& mmlogs,
                 TNCErrorList& errList) {
  FMech.reset();
  FMech = CalcInit(Axis, Form);
  CalcParam(*FMech, Axis, Form, mmlogs, errList);
  CalcServo(FMech.get(), Axis, Form, mmlogs, errList);
  if (Form.ExtChecks()) {
    CalcExtChecks(*FMech, Form.RunExtInputs(), Form.PulseCount(), QString::fromStdString(Form.AxisLabel()),
                  mmlogs, errList);
  }
}

void CalculateAxis(std::unique_ptr<TMech>& FMech, TAxisMechConfig& Axis, TAxisForm& Form, TReportView& mmlogs,
                   TNCErrorList& errList) {
  Form.CheckParamValid();
  Form.SaveConfig(Axis);
  errList.Clear();
  mmlogs.Clear();
  CalcResults(FMech, Axis, Form, mmlogs, errList);
}
