#include "AxisCalcRun.h"

namespace {

constexpr std::int32_t kRotaryAxisIdx = 5;
constexpr double kSteelDensity = 7900;  // kg/m³, screw and pinion; the record's MaterialDensity is not used
constexpr double kInertiaFieldScale = 10000;  // kg·cm² per kg·m²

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
  const double ri = 0.001 * Axis.PipeInnerDiameter / 2;
  const double ro = 0.001 * Axis.PipeOuterDiameter / 2;
  return FCheck((ri * ri + ro * ro) * (0.5 * Axis.LoadMass) / 2);
}

// The chuck and the pipe. Everything that can fault is worked out before the record's RotInertia is
// written.
std::unique_ptr<TMech> BuildRot(TAxisMechConfig& Axis, const TAxisPanelValues& Panel,
                                TCalcWriteBack& WriteBack) {
  auto rot = std::make_unique<TRot>();
  rot->RotMassKnown = Axis.RotMassKnown;
  rot->InnerRadius = Axis.InnerRadius;
  rot->OuterRadius = Axis.OuterRadius;
  rot->RotWidth = Axis.RotWidth;
  rot->RotMaterial = Axis.RotMaterial;
  rot->RotMass = Axis.RotMass;
  rot->PipeLoadInertia = PipeLoadInertia(Axis);
  rot->RotInertiaKnown = Axis.KnowRotInertia;

  const bool hasChuckFields = Panel.FAxisIdx == kRotaryAxisIdx;
  const double rotMass = rot->RRotMass();
  double rotInertia = Axis.RotInertia;  // a known inertia without a panel field stays as recorded
  if (!Axis.KnowRotInertia) {
    const double ro = Axis.OuterRadius;
    const double ri = Axis.InnerRadius;
    rotInertia = FCheck((ro * ro + ri * ri) * rotMass / 2);
  } else if (hasChuckFields) {
    rotInertia = FDiv(Panel.ceRotInertia, kInertiaFieldScale);
  }

  if (hasChuckFields && !Axis.RotMassKnown) WriteBack.cbRotMass = rotMass;
  if (hasChuckFields && !Axis.KnowRotInertia) WriteBack.ceRotInertia = rotInertia * kInertiaFieldScale;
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
  Mech.FeedbackMperPulse = Axis.FeedbackUmPerPulse * 1e-6;
  Mech.ReducerEn = Axis.ReducerEn != 0;
  Mech.MotorRatedSpeed = Axis.MotorRatedSpeed;
  Mech.MotorMaxSpeed = Axis.MotorMaxSpeed;
  Mech.StopR = Axis.StopR;
  Mech.IsDualDrive = Axis.GantryDualDrive != 0;
  Mech.MotorRatedPower = Axis.MotorRatedPower;
}

}  // namespace

TCalcInitResult CalcInit(TAxisMechConfig& Axis, const TAxisPanelValues& Panel) {
  // The reduction ratio is divided out first: a zero divisor then faults before anything is written.
  const double reduction = FDiv(Axis.ReductionNumerator, Axis.ReductionNominator);
  TCalcInitResult result;
  switch (Axis.TransMech) {
    case 0:
      result.Mech = BuildScrew(Axis);
      break;
    case 1:
      result.Mech = BuildGear(Axis);
      break;
    case 3:
      result.Mech = BuildRot(Axis, Panel, result.WriteBack);
      break;
    default:
      result.Mech = std::make_unique<TMech>();  // reported as unsupported by the analysis
      break;
  }
  SetSharedValues(*result.Mech, Axis, reduction);
  return result;
}

void CalcResults(std::unique_ptr<TMech>& FMech, TAxisMechConfig& Axis, const TAxisPanelValues& Panel,
                 TReportView& mmlogs, TNCErrorList& errList,
                 const std::function<void(const TCalcWriteBack&)>& OnWriteBack) {
  FMech.reset();
  TCalcInitResult init = CalcInit(Axis, Panel);
  FMech = std::move(init.Mech);
  if (OnWriteBack) OnWriteBack(init.WriteBack);
  CalcParam(*FMech, Axis, Panel, mmlogs, errList);
  CalcServo(FMech.get(), Axis, Panel, mmlogs, errList);
}
