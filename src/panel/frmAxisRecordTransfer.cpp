// Transfer between the axis panel and its axis record: LoadConfig and SaveConfig.
//
// The panel shows millimetres, kg·cm², RPM and kW; the record holds metres, kg·m², rad/s and W.
// Conversions are worked out in extended precision and rounded once to the record's double, so that
// a value loaded and saved again without edits comes back exactly (1500 RPM gives the stored 50π).
#include <QCheckBox>
#include <QComboBox>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "TXmlDocument.h"
#include "frmAxisMechParams.h"
#include "uMechConfig.h"

namespace {

// Radians per second in one revolution per minute, 2π/60.
constexpr long double kRadPerSecPerRpm = 0.104719755119659774615L;

constexpr long double kMmPerM = 1000;
constexpr long double kMPerMm = 0.001L;
constexpr long double kCm2PerM2 = 10000;  // kg·cm² per kg·m²
constexpr long double kM2PerCm2 = 0.0001L;
constexpr long double kWPerKw = 1000;
constexpr long double kKwPerW = 0.001L;

constexpr double kSteelDensity = 7900;   // kg/m³, the pipe of the rotary axis
constexpr double kDefaultMM = 10;        // "MM" when missing or unreadable
constexpr double kDefaultPulse = 10000;  // "Pulse" when missing or unreadable
constexpr const char* kMMAttribute = "MM";
constexpr const char* kPulseAttribute = "Pulse";

constexpr std::int32_t kRotaryTransMech = 3;
constexpr std::int32_t kLongBoolTrue = -1;  // what the panel stores for a checked 32-bit boolean

double Scaled(double AValue, long double AFactor) {
  return static_cast<double>(AValue * AFactor);
}

double Divided(double AValue, long double ADivisor) {
  return static_cast<double>(AValue / ADivisor);
}

// A list value outside the list shows no selection.
void SetListIndex(QComboBox* AList, std::int32_t AValue) {
  AList->setCurrentIndex(AValue >= 0 && AValue < AList->count() ? AValue : -1);
}

std::int32_t LongBoolOf(const QCheckBox* ABox) {
  return ABox->isChecked() ? kLongBoolTrue : 0;
}

std::string AxisLabelOf(std::int32_t AAxisIdx, const std::string& ACurrent) {
  switch (AAxisIdx) {
    case 1:
      return "X";
    case 2:
      return "Y";
    case 3:
      return "Z";
    case TfrmAxisParam::kRotaryAxisIdx:
      return "B";
    default:
      return ACurrent;
  }
}

// The record of an axis index in MechConfig; a panel without configuration or an index without
// record is a programming error.
TAxisMechConfig& RecordOf(std::int32_t AAxisIdx) {
  if (MechConfig == nullptr) throw std::logic_error("axis panel used without a machine configuration");
  TAxisMechConfig* axis = MechConfig->Axis(AAxisIdx);  // std::out_of_range outside 1..5
  if (axis == nullptr) throw std::out_of_range("no axis record for index " + std::to_string(AAxisIdx));
  return *axis;
}

// Mass of a steel pipe in kg from its outer and inner diameter and its length in mm.
double PipeMass(double AOuterDiameter, double AInnerDiameter, double ALength) {
  const double ro = 0.001 * AOuterDiameter / 2;
  const double ri = 0.001 * AInnerDiameter / 2;
  return std::numbers::pi * (ro * ro - ri * ri) * (0.001 * ALength) * kSteelDensity;
}

}  // namespace

TAxisMechConfig& TfrmAxisParam::AxisRecord() const {
  return RecordOf(FAxisIdx);
}

TNumericField* TfrmAxisParam::RotField(const char* AName) const {
  return FindControl<TNumericField>(QString::fromLatin1(AName));
}

// ---------------------------------------------------------------------------------------------
// Load
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::LoadConfig(std::int32_t axisIdx) {
  // The record is looked up before the panel changes, so a wrong index leaves the panel as it was.
  TAxisMechConfig& axis = RecordOf(axisIdx);
  FAxisIdx = axisIdx;
  FAxisLabel = AxisLabelOf(axisIdx, FAxisLabel);

  LoadFields(axis);
  if (FAxisIdx == kRotaryAxisIdx) {
    CreateRotParamControls();  // once per panel
    LoadRotaryFields(axis);
  }
  FixGantryDualDrive();
  cbTransMechChange(this);
  UpdateReducerControls();
  if (FAxisIdx == kRotaryAxisIdx) AdjustPanelSize();
  // The state one refresh tick gives (rack-and-pinion growth, house-series motor data) holds as
  // soon as the load returns: callers that calculate right after a load see no stale motor values.
  tmr1Timer();
}

void TfrmAxisParam::LoadFields(TAxisMechConfig& AAxis) {
  cbGantryDualDrive->setChecked(AAxis.GantryDualDrive != 0);
  SetListIndex(cbTransMech, AAxis.TransMech);
  ceRange->SetValue(Scaled(AAxis.Range, kMmPerM));
  cbReducerEn->setChecked(AAxis.ReducerEn != 0);
  ceReductionNumerator->SetValue(AAxis.ReductionNumerator);
  ceReductionNominator->SetValue(AAxis.ReductionNominator);
  ceReducerInertia->SetValue(Scaled(AAxis.ReducerInertia, kCm2PerM2));
  ceScrewLength->SetValue(Scaled(AAxis.ScrewLength, kMmPerM));
  ceScrewDiameter->SetValue(Scaled(AAxis.ScrewDiameter, kMmPerM));
  ceScrewPitch->SetValue(Scaled(AAxis.ScrewPitch, kMmPerM));
  cePitchCircleDiameter->SetValue(Scaled(AAxis.PitchCircleDiameter, kMmPerM));
  ceGearThick->SetValue(Scaled(AAxis.GearThick, kMmPerM));
  SetListIndex(cbMotorType, AAxis.MotorType);
  ceMotorRatedTorque->SetValue(AAxis.MotorRatedTorque);
  ceMotorRotorInertia->SetValue(Scaled(AAxis.MotorRotorInertia, kCm2PerM2));
  ceMotorRatedSpeed->SetValue(Divided(AAxis.MotorRatedSpeed, kRadPerSecPerRpm));
  ceMotorMaxSpeed->SetValue(Divided(AAxis.MotorMaxSpeed, kRadPerSecPerRpm));
  ceLoadMass->SetValue(AAxis.LoadMass);
  ceRatedPower->SetValue(Scaled(AAxis.MotorRatedPower, kKwPerW));
  SetListIndex(cbQ6RatedPower, AAxis.Q6RatedPower);
  SetListIndex(cbScrewClass, AAxis.ScrewClass);
  LoadPulseEquivalent(AAxis);
  SetListIndex(cbInflexibility, AAxis.Inflexibility);
}

void TfrmAxisParam::LoadPulseEquivalent(TAxisMechConfig& AAxis) {
  const pugi::xml_node node = AAxis.XmlNode();  // creates the axis element when the document has none
  edtMM->SetValue(TXmlDocument::ReadFloat(node, kMMAttribute, kDefaultMM));
  edtPulse->SetValue(TXmlDocument::ReadFloat(node, kPulseAttribute, kDefaultPulse));
}

void TfrmAxisParam::LoadRotaryFields(const TAxisMechConfig& AAxis) {
  RotField("ceInnerRadius")->SetValue(Scaled(AAxis.InnerRadius * 2, kMmPerM));
  RotField("ceOuterRadius")->SetValue(Scaled(AAxis.OuterRadius * 2, kMmPerM));
  RotField("cbRotMass")->SetValue(AAxis.RotMass);
  RotField("ceLoadOuterRadius")->SetValue(AAxis.PipeOuterDiameter);
  RotField("ceMaxPipeLen")->SetValue(AAxis.PipeMaxLen);
  RotField("cePipeThickness")->SetValue(AAxis.PipeThickness);
  // The load of the rotary axis is the pipe, worked out on save.
  ceLoadMass->setEnabled(false);
  FindControl<QCheckBox>(QStringLiteral("cbRotInertiaKnown"))->setChecked(AAxis.KnowRotInertia);
  // Enables ceRotInertia exactly when the inertia is known, the chuck fields otherwise; a check
  // state that did not change has sent no signal, so the switch is applied here in any case.
  DoKnowRotInertiaClick(this);
  RotField("ceRotInertia")->SetValue(Scaled(AAxis.RotInertia, kCm2PerM2));
}

void TfrmAxisParam::FixGantryDualDrive() {
  // X is never dual-driven, B always is; the Y panel shows the record and stays editable.
  if (FAxisIdx == 1) {
    cbGantryDualDrive->setChecked(false);
    cbGantryDualDrive->setEnabled(false);
  } else if (FAxisIdx == kRotaryAxisIdx) {
    cbGantryDualDrive->setChecked(true);
    cbGantryDualDrive->setEnabled(false);
  }
}

// ---------------------------------------------------------------------------------------------
// Save
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::SaveConfig() {
  TAxisMechConfig& axis = AxisRecord();
  SaveFields(axis);
  SavePulseEquivalent(axis);
  axis.Inflexibility = cbInflexibility->currentIndex();
  if (FAxisIdx == kRotaryAxisIdx) SaveRotaryFields(axis);
}

void TfrmAxisParam::SaveFields(TAxisMechConfig& AAxis) const {
  AAxis.GantryDualDrive = LongBoolOf(cbGantryDualDrive);
  AAxis.TransMech = cbTransMech->currentIndex();
  AAxis.Range = Scaled(ceRange->Value(), kMPerMm);
  AAxis.ReducerEn = LongBoolOf(cbReducerEn);
  AAxis.ReductionNumerator = ceReductionNumerator->Value();
  AAxis.ReductionNominator = ceReductionNominator->Value();
  AAxis.ReducerInertia = Scaled(ceReducerInertia->Value(), kM2PerCm2);
  AAxis.ScrewLength = Scaled(ceScrewLength->Value(), kMPerMm);
  AAxis.ScrewDiameter = Scaled(ceScrewDiameter->Value(), kMPerMm);
  AAxis.ScrewPitch = Scaled(ceScrewPitch->Value(), kMPerMm);
  AAxis.PitchCircleDiameter = Scaled(cePitchCircleDiameter->Value(), kMPerMm);
  AAxis.GearThick = Scaled(ceGearThick->Value(), kMPerMm);
  AAxis.MotorType = cbMotorType->currentIndex();
  AAxis.MotorRatedTorque = ceMotorRatedTorque->Value();
  AAxis.MotorRotorInertia = Scaled(ceMotorRotorInertia->Value(), kM2PerCm2);
  AAxis.MotorRatedSpeed = Scaled(ceMotorRatedSpeed->Value(), kRadPerSecPerRpm);
  AAxis.MotorMaxSpeed = Scaled(ceMotorMaxSpeed->Value(), kRadPerSecPerRpm);
  AAxis.LoadMass = ceLoadMass->Value();
  AAxis.MotorRatedPower = Scaled(ceRatedPower->Value(), kWPerKw);
  AAxis.Q6RatedPower = cbQ6RatedPower->currentIndex();
  AAxis.ScrewClass = cbScrewClass->currentIndex();
  // µm per pulse. A pulse count of 0 (possible only from a file: the field starts at 1) defines no
  // pulse equivalent: the record keeps the one it has.
  const double pulses = edtPulse->Value();
  const double umPerPulse = edtMM->Value() * 1000 / pulses;
  if (pulses != 0 && std::isfinite(umPerPulse)) AAxis.FeedbackUmPerPulse = umPerPulse;
}

void TfrmAxisParam::SavePulseEquivalent(TAxisMechConfig& AAxis) const {
  const pugi::xml_node node = AAxis.XmlNode();
  TXmlDocument::WriteFloat(node, kMMAttribute, edtMM->Value());
  TXmlDocument::WriteFloat(node, kPulseAttribute, edtPulse->Value());
}

void TfrmAxisParam::SaveRotaryFields(TAxisMechConfig& AAxis) {
  AAxis.TransMech = kRotaryTransMech;
  AAxis.RotMassKnown = true;
  AAxis.InnerRadius = Scaled(RotField("ceInnerRadius")->Value() / 2, kMPerMm);
  AAxis.OuterRadius = Scaled(RotField("ceOuterRadius")->Value() / 2, kMPerMm);
  AAxis.RotMass = RotField("cbRotMass")->Value();
  AAxis.IsCircularPipe = true;
  AAxis.PipeOuterDiameter = RotField("ceLoadOuterRadius")->Value();
  AAxis.PipeMaxLen = RotField("ceMaxPipeLen")->Value();
  AAxis.PipeThickness = RotField("cePipeThickness")->Value();
  AAxis.PipeInnerDiameter = AAxis.PipeOuterDiameter - 2 * AAxis.PipeThickness;
  AAxis.LoadMass = PipeMass(AAxis.PipeOuterDiameter, AAxis.PipeInnerDiameter, AAxis.PipeMaxLen);
  ceLoadMass->SetValue(AAxis.LoadMass);  // the disabled field shows the pipe mass
  AAxis.KnowRotInertia = FindControl<QCheckBox>(QStringLiteral("cbRotInertiaKnown"))->isChecked();
  AAxis.RotInertia = Divided(RotField("ceRotInertia")->Value(), kCm2PerM2);
}
