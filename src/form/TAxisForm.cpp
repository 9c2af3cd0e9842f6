#include "TAxisForm.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "DriveBrands.h"
#include "TXmlDocument.h"
#include "Units.h"
#include "uMechConfig.h"
#include "uQ6TechData.h"

namespace {

constexpr double kDefaultMM = 10;        // "MM" when missing or unreadable
constexpr double kDefaultPulse = 10000;  // "Pulse" when missing or unreadable
constexpr const char* kMMAttribute = "MM";
constexpr const char* kPulseAttribute = "Pulse";
constexpr const char* kExtChecksAttribute = "ExtChecks";
constexpr const char* kWithBrakeAttribute = "WithBrake";
constexpr const char* kMotorModelAttribute = "MotorModel";
// The name of a library motor's brake version after its model.
constexpr std::string_view kBrakeEntrySuffix = " 带制动";

// The motor values a library entry fills; an edit of one of them leaves the entry.
bool IsLibraryMotorField(TFormField AField) {
  return AField == TFormField::ceRatedPower || AField == TFormField::ceMotorRatedSpeed ||
         AField == TFormField::ceMotorMaxSpeed || AField == TFormField::ceMotorRotorInertia ||
         AField == TFormField::ceMotorRatedTorque;
}

constexpr std::int32_t kLongBoolTrue = -1;  // what the panel stores for a checked 32-bit boolean
constexpr std::int32_t kRolledScrew = 0;    // item "轧制级" of cbScrewClass

// Upper bounds of the rotary-axis fields (their lower bound is 0).
constexpr double kChuckMax = 2000;
constexpr double kPipeMax = 50000;
constexpr double kRotInertiaMax = 1000000;

struct TFieldEntry {
  std::string_view Name;
  TFieldRule Rule;
};

// Name and rule of every field, in the order of TFormField. The pulse count keeps three decimals, so
// a stored count such as 3000.3 survives a load and a save unchanged.
constexpr std::array<TFieldEntry, kFormFieldCount> kFields = {{
    {"ceRange", {"0.###", 0, 0, false, false}},
    {"ceReductionNumerator", {",0;(,0)", 0, 0, false, true}},
    {"ceReductionNominator", {",0;(,0)", 1, 99999, true, true}},
    {"ceReducerInertia", {"0.###", 0, 100, true, false}},
    {"ceScrewLength", {"0.###", 100, 5000, true, false}},
    {"ceScrewDiameter", {"0.###", 5, 200, true, false}},
    {"ceScrewPitch", {"0.###", 1, 200, true, false}},
    {"cePitchCircleDiameter", {"0.###", 5, 500, true, false}},
    {"ceGearThick", {"0.###", 5, 200, true, false}},
    {"ceMotorRatedTorque", {"0.### N*m", 0, 0, false, false}},
    {"ceMotorRotorInertia", {"0.###", 0.001, 200, true, false}},
    {"ceMotorRatedSpeed", {"0.###", 600, 10000, true, false}},
    {"ceMotorMaxSpeed", {"0.###", 600, 10000, true, false}},
    {"ceLoadMass", {"0.###", 1, 9999, true, false}},
    {"ceRatedPower", {"0.###", 0.005, 20, true, false}},
    {"edtMM", {"0.##mm", 0.01, 9999, true, false}},
    {"edtPulse", {"0.###", 1, 999999999, true, false}},
    {"ceInnerRadius", {"0.###", 0, kChuckMax, true, false}},
    {"ceOuterRadius", {"0.###", 0, kChuckMax, true, false}},
    {"cbRotMass", {"0.###", 0, kChuckMax, true, false}},
    {"ceLoadOuterRadius", {"0.###", 0, kPipeMax, true, false}},
    {"ceMaxPipeLen", {"0.###", 0, kPipeMax, true, false}},
    {"cePipeThickness", {"0.###", 0, kPipeMax, true, false}},
    {"ceRotInertia", {"0.###", 0, kRotInertiaMax, true, false}},
}};

// The pulse travel of the rotary axis is a turn in degrees.
constexpr std::string_view kRotaryTravelFormat = "0.##°";

constexpr std::array<std::string_view, kFormListCount> kListNames = {
    "cbTransMech", "cbScrewClass", "cbMotorType", "cbQ6RatedPower", "cbInflexibility"};
constexpr std::array<std::int32_t, kFormListCount> kListItemCounts = {2, 2, kDriveBrandCount, kQ6SizeCount,
                                                                      kInflexibilityLevels};
constexpr std::array<std::string_view, kFormCheckCount> kCheckNames = {"cbGantryDualDrive", "cbReducerEn",
                                                                       "rckWithBreak", "cbRotInertiaKnown"};
constexpr std::array<std::string_view, 4> kGroupNames = {"gbScrew", "gbGear", "lbTransMech", "gbReducer"};

double Scaled(double AValue, long double AFactor) {
  return static_cast<double>(AValue * AFactor);
}

double Divided(double AValue, long double ADivisor) {
  return static_cast<double>(AValue / ADivisor);
}

// How a record value comes into its field's units.
enum class TUnitStep : std::uint8_t { Multiply, Divide };

// Scaled or Divided, but no value where the result lies beyond the range of a double (a record value
// too large for its field's units): the extended-precision result is checked before it is rounded.
std::optional<double> ConvertedInRange(double AValue, TUnitStep AStep, long double AFactor) {
  const long double Exact = AStep == TUnitStep::Multiply ? AValue * AFactor : AValue / AFactor;
  if (!(std::fabs(Exact) <= std::numeric_limits<double>::max())) return std::nullopt;
  return static_cast<double>(Exact);
}

// The values of a record nothing has changed.
const TAxisMechConfig& DefaultRecord() {
  static const TAxisMechConfig Defaults(nullptr, std::string());
  return Defaults;
}

// The name of the record's number property AMember.
std::string_view PropertyName(const TAxisMechConfig& AAxis, double TAxisMechConfig::*AMember) {
  const auto Member = static_cast<double TXmlSubConfig::*>(AMember);
  for (const TPersistentProperty& Prop : AAxis.PersistentProperties()) {
    if (Prop.Kind == TPropertyKind::pkDouble && std::get<double TXmlSubConfig::*>(Prop.Member) == Member) {
      return Prop.Name;
    }
  }
  return {};
}

// The record value AMember in its field's units. A value the conversion takes beyond the range of a
// double is treated as an attribute that could not be read: the record's default, converted the
// same way, stands in, and the attribute is added to AUnread (when given) with that default as the
// value used.
double FieldUnits(TAxisMechConfig& AAxis, double TAxisMechConfig::*AMember, TUnitStep AStep,
                  long double AFactor, TUnreadValues* AUnread) {
  if (const std::optional<double> Value = ConvertedInRange(AAxis.*AMember, AStep, AFactor)) return *Value;
  const double Default = DefaultRecord().*AMember;
  if (AUnread != nullptr) {
    const pugi::xml_node Node = AAxis.XmlNode();
    const std::string_view Name = PropertyName(AAxis, AMember);
    const pugi::xml_attribute Attr = TXmlDocument::FindAttribute(Node, Name);
    AddUnreadValue(*AUnread,
                   {Node ? Node.name() : AAxis.NodeName(), Attr ? Attr.name() : std::string(Name),
                    Attr ? Attr.value() : DoubleToConfigText(AAxis.*AMember), DoubleToConfigText(Default)});
  }
  return *ConvertedInRange(Default, AStep, AFactor);
}

std::int32_t LongBoolOf(bool AChecked) {
  return AChecked ? kLongBoolTrue : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Field rules
// ---------------------------------------------------------------------------------------------

double TFieldRule::CodeValue(double AValue) const {
  if (!std::isfinite(AValue)) return EmptyValue();
  return TDisplayFormat(QString::fromUtf8(Format.data(), static_cast<qsizetype>(Format.size())))
      .Round(AValue);
}

double TFieldRule::UserValue(double AValue) const {
  double value = IntegersOnly ? std::round(AValue) : AValue;
  if (CheckRange) value = std::clamp(value, Min, std::max(Min, Max));
  return CodeValue(value);
}

// ---------------------------------------------------------------------------------------------
// Form
// ---------------------------------------------------------------------------------------------

TAxisForm::TAxisForm() {
  FLists.fill(-1);
  FLists[Index(TFormList::cbMotorType)] = mbQ6;
  FLists[Index(TFormList::cbInflexibility)] = kMediumStiffness;
}

std::string_view TAxisForm::Name(TFormField AField) {
  return kFields[Index(AField)].Name;
}
std::string_view TAxisForm::Name(TFormList AList) {
  return kListNames[Index(AList)];
}
std::string_view TAxisForm::Name(TFormCheck ACheck) {
  return kCheckNames[Index(ACheck)];
}
std::string_view TAxisForm::Name(TFormGroup AGroup) {
  return kGroupNames[static_cast<std::size_t>(AGroup)];
}

TFieldRule TAxisForm::Rule(TFormField AField) const {
  TFieldRule rule = kFields[Index(AField)].Rule;
  if (AField == TFormField::edtMM && IsRotary()) rule.Format = kRotaryTravelFormat;
  return rule;
}

std::int32_t TAxisForm::ItemCount(TFormList AList) {
  return kListItemCounts[Index(AList)];
}

void TAxisForm::SetValue(TFormField AField, double AValue) {
  FValues[Index(AField)] = Rule(AField).CodeValue(AValue);
  Refresh();
}

void TAxisForm::EnterValue(TFormField AField, double AValue) {
  const double value = Rule(AField).UserValue(AValue);
  // Compared with the entry's value, not the one held: the panel holds typed text in the form as it is
  // typed (SetValue), before leaving the field enters it here.
  if (IsLibraryMotorField(AField) && value != FEntryValues[Index(AField)]) ClearMotorModel();
  FValues[Index(AField)] = value;
  Refresh();
}

void TAxisForm::SetListIndex(TFormList AList, std::int32_t AIndex) {
  const std::int32_t index = AIndex >= 0 && AIndex < ItemCount(AList) ? AIndex : -1;
  if (AList == TFormList::cbMotorType && index != FLists[Index(AList)]) ClearMotorModel();
  FLists[Index(AList)] = index;
  Refresh();
}

void TAxisForm::SetChecked(TFormCheck ACheck, bool AChecked) {
  FChecks[Index(ACheck)] = AChecked;
  Refresh();
}

std::string TAxisForm::MotorTypeText() const {
  const std::int32_t brand = ListIndex(TFormList::cbMotorType);
  return std::string(DriveBrandName(brand));
}

// ---------------------------------------------------------------------------------------------
// States
// ---------------------------------------------------------------------------------------------

bool TAxisForm::Enabled(TFormField AField) const {
  switch (AField) {
    case TFormField::ceReductionNumerator:
      return false;  // the left number of the ratio comes from the record and is never edited
    case TFormField::ceReductionNominator:
    case TFormField::ceReducerInertia:
      return Checked(TFormCheck::cbReducerEn);
    case TFormField::ceLoadMass:
      return !IsRotary();  // the load of the rotary axis is the pipe, worked out on save
    case TFormField::ceRatedPower:
    case TFormField::ceMotorRotorInertia:
    case TFormField::ceMotorRatedSpeed:
    case TFormField::ceMotorMaxSpeed:
      return !HouseSeries();  // the house series takes these from its table
    case TFormField::ceRotInertia:
      return Checked(TFormCheck::cbRotInertiaKnown);
    case TFormField::ceInnerRadius:
    case TFormField::ceOuterRadius:
    case TFormField::cbRotMass:
      return !Checked(TFormCheck::cbRotInertiaKnown);
    default:
      return true;
  }
}

bool TAxisForm::Enabled(TFormList AList) const {
  if (AList == TFormList::cbQ6RatedPower) return HouseSeries();
  return true;
}

bool TAxisForm::Enabled(TFormCheck ACheck) const {
  switch (ACheck) {
    case TFormCheck::cbGantryDualDrive:
      return FAxisIdx != aiX && FAxisIdx != aiB;
    case TFormCheck::rckWithBreak:
      return HouseSeries();
    default:
      return true;
  }
}

bool TAxisForm::Enabled(TFormGroup AGroup) const {
  if (AGroup == TFormGroup::gbReducer) return Checked(TFormCheck::cbReducerEn);
  return true;
}

bool TAxisForm::Visible(TFormGroup AGroup) const {
  const std::int32_t transMech = ListIndex(TFormList::cbTransMech);
  switch (AGroup) {
    case TFormGroup::gbScrew:
      return !IsRotary() && transMech == tmBallScrew;
    case TFormGroup::gbGear:
      return !IsRotary() && transMech == tmRackPinion;
    case TFormGroup::lbTransMech:
      return !IsRotary();  // the rotary axis stacks its own groups instead
    default:
      return true;
  }
}

bool TAxisForm::Visible(TFormField AField) const {
  if (AField == TFormField::ceRatedPower) return !HouseSeries();
  return true;
}

bool TAxisForm::Visible(TFormList AList) const {
  if (AList == TFormList::cbTransMech) return !IsRotary();
  if (AList == TFormList::cbQ6RatedPower) return HouseSeries();
  return true;
}

bool TAxisForm::Visible(TFormCheck ACheck) const {
  if (ACheck == TFormCheck::rckWithBreak) return HouseSeries();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------------------------

void TAxisForm::CheckParamValid() {
  if (ListIndex(TFormList::cbInflexibility) < 0) SetListIndex(TFormList::cbInflexibility, kMediumStiffness);
  if (ListIndex(TFormList::cbScrewClass) < 0) SetListIndex(TFormList::cbScrewClass, kRolledScrew);
  if (Value(TFormField::ceMotorMaxSpeed) < Value(TFormField::ceMotorRatedSpeed)) {
    SetValue(TFormField::ceMotorMaxSpeed, Value(TFormField::ceMotorRatedSpeed));
  }
}

void TAxisForm::FixGantryDualDrive() {
  if (FAxisIdx == aiX) SetChecked(TFormCheck::cbGantryDualDrive, false);
  if (FAxisIdx == aiB) SetChecked(TFormCheck::cbGantryDualDrive, true);
}

void TAxisForm::Refresh() {
  RefreshHouseSeries();
  RefreshRotaryValues();
}

void TAxisForm::RefreshRotaryValues() {
  if (!IsRotary()) return;
  // The pipe's mass, worked out from the pipe fields as the save works it out.
  const double outer = Value(TFormField::ceLoadOuterRadius);
  const double inner = outer - 2 * Value(TFormField::cePipeThickness);
  FValues[Index(TFormField::ceLoadMass)] =
      Rule(TFormField::ceLoadMass).CodeValue(PipeMass(outer, inner, Value(TFormField::ceMaxPipeLen)));
  // The chuck's inertia from its mass and diameters, as the calculation works it out from the
  // record; a known inertia is the user's own.
  if (!Checked(TFormCheck::cbRotInertiaKnown)) {
    FValues[Index(TFormField::ceRotInertia)] =
        Rule(TFormField::ceRotInertia).CodeValue(ChuckInertia() * kCm2PerM2);
  }
}

double TAxisForm::ChuckInertia() const {
  const double outerRadius = Scaled(Value(TFormField::ceOuterRadius) / 2, kMPerMmL);
  const double innerRadius = Scaled(Value(TFormField::ceInnerRadius) / 2, kMPerMmL);
  return CylinderInertia(Value(TFormField::cbRotMass), outerRadius, innerRadius);
}

void TAxisForm::RefreshHouseSeries() {
  // A size outside the table (nothing chosen, or a file with a size beyond 0..9) has no data: the
  // motor values stay as they are.
  const std::int32_t size = ListIndex(TFormList::cbQ6RatedPower);
  if (!HouseSeries() || size < 0 || size >= kQ6SizeCount) return;
  const auto i = static_cast<std::size_t>(size);
  const bool brake = Checked(TFormCheck::rckWithBreak);
  // Straight into the values: the table's numbers are what the fields show (three decimals at most).
  FValues[Index(TFormField::ceMotorRotorInertia)] =
      Rule(TFormField::ceMotorRotorInertia).CodeValue(brake ? Q6BrakeInertiaTable[i] : Q6InertiaTable[i]);
  FValues[Index(TFormField::ceMotorRatedSpeed)] =
      Rule(TFormField::ceMotorRatedSpeed).CodeValue(Q6RatedSpeedTable[i]);
  FValues[Index(TFormField::ceMotorMaxSpeed)] =
      Rule(TFormField::ceMotorMaxSpeed).CodeValue(Q6MaxSpeedTable[i]);
  FValues[Index(TFormField::ceRatedPower)] = Rule(TFormField::ceRatedPower).CodeValue(Q6PowerTable[i]);
}

void TAxisForm::ApplySizingCandidate(const TSizingCandidate& ACandidate) {
  // The choices go in first and the house-series data follow once, as after the last of the
  // single changes.
  if (ACandidate.Size >= 0) {
    if (FLists[Index(TFormList::cbMotorType)] != mbQ6) ClearMotorModel();
    FLists[Index(TFormList::cbMotorType)] = mbQ6;
    FLists[Index(TFormList::cbQ6RatedPower)] = ACandidate.Size < kQ6SizeCount ? ACandidate.Size : -1;
    FChecks[Index(TFormCheck::rckWithBreak)] = ACandidate.Brake;
  } else if (ACandidate.LibraryMotor) {
    ChooseLibraryMotor(*ACandidate.LibraryMotor, ACandidate.Brake);
  }
  if (ACandidate.Reducer) {
    FValues[Index(TFormField::ceReductionNumerator)] =
        Rule(TFormField::ceReductionNumerator).CodeValue(ACandidate.RatioNumerator);
    FValues[Index(TFormField::ceReductionNominator)] =
        Rule(TFormField::ceReductionNominator).CodeValue(ACandidate.RatioDenominator);
  }
  Refresh();
}

std::string TAxisForm::MotorEntryName(const TMotorRow& ARow, bool ABrake) {
  return ABrake ? ARow.Model + std::string(kBrakeEntrySuffix) : ARow.Model;
}

void TAxisForm::ChooseLibraryMotor(const TMotorRow& ARow, bool ABrake) {
  FLists[Index(TFormList::cbMotorType)] = ARow.Brand;
  const double inertia = ABrake && ARow.BrakeInertia ? *ARow.BrakeInertia : ARow.RotorInertia;
  const auto put = [this](TFormField AField, double AValue) {
    FValues[Index(AField)] = Rule(AField).CodeValue(AValue);
  };
  put(TFormField::ceRatedPower, ARow.RatedPower / 1000);
  put(TFormField::ceMotorRatedSpeed, ARow.RatedSpeed);
  put(TFormField::ceMotorMaxSpeed, ARow.MaxSpeed);
  put(TFormField::ceMotorRotorInertia, inertia);
  FMotorModel = MotorEntryName(ARow, ABrake && ARow.BrakeInertia.has_value());
  FMotorRow = ARow;
  FMotorRowBrake = ABrake && ARow.BrakeInertia.has_value();
  Refresh();
  FEntryValues = FValues;
}

void TAxisForm::ResolveMotorModel(const TMotorRow& ARow, bool ABrake) {
  FMotorRow = ARow;
  FMotorRowBrake = ABrake;
}

void TAxisForm::ForgetMotorRow() {
  FMotorRow.reset();
  FMotorRowBrake = false;
}

void TAxisForm::ClearMotorModel() {
  FMotorModel.clear();
  FMotorRow.reset();
  FMotorRowBrake = false;
}

TExtCheckInputs TAxisForm::RunExtInputs() const {
  TExtCheckInputs inputs = FExtInputs;
  if (!FMotorRow) return inputs;
  try {
    inputs.PeakTorqueRatio = PeakTorqueRatio(*FMotorRow);
  } catch (const EFloatError&) {
    // a row the library took always has a ratio; the axis's own input stands otherwise
  }
  if (FMotorRow->EncoderBits) inputs.EncoderBits = *FMotorRow->EncoderBits;
  return inputs;
}

double TAxisForm::PipeMass(double AOuterDiameter, double AInnerDiameter, double ALength) {
  const double ro = 0.001 * AOuterDiameter / 2;
  const double ri = 0.001 * AInnerDiameter / 2;
  return std::numbers::pi * (ro * ro - ri * ri) * (0.001 * ALength) * kSteelDensity;
}

// ---------------------------------------------------------------------------------------------
// Load
// ---------------------------------------------------------------------------------------------

void TAxisForm::LoadConfig(TAxisMechConfig& AAxis, std::int32_t AAxisIdx, TUnreadValues* AUnread) {
  FAxisIdx = AAxisIdx;
  if (const std::string_view letter = AxisLetter(AAxisIdx); !letter.empty()) FAxisLabel = std::string(letter);
  // The brake choice goes in before the motor values, so the house-series refresh takes the
  // inertia of the motor the file was saved with.
  SetChecked(TFormCheck::rckWithBreak,
             TXmlDocument::ReadFloat(AAxis.XmlNode(), kWithBrakeAttribute, 0, AUnread) == 1);
  LoadFields(AAxis, AUnread);
  // The entry the file names; its row is looked up by whoever holds the library. The values stay the
  // file's.
  ClearMotorModel();
  FMotorModel = TXmlDocument::AttributeByName(AAxis.XmlNode(), kMotorModelAttribute);
  LoadPulseEquivalent(AAxis, AUnread);
  LoadExtChecks(AAxis, AUnread);
  SetListIndex(TFormList::cbInflexibility, AAxis.Inflexibility);
  if (IsRotary()) LoadRotaryFields(AAxis);
  FixGantryDualDrive();
  Refresh();
  FEntryValues = FValues;
}

void TAxisForm::LoadFields(TAxisMechConfig& AAxis, TUnreadValues* AUnread) {
  using T = TAxisMechConfig;
  constexpr TUnitStep Mul = TUnitStep::Multiply;
  SetChecked(TFormCheck::cbGantryDualDrive, AAxis.GantryDualDrive != 0);
  SetListIndex(TFormList::cbTransMech, AAxis.TransMech);
  SetValue(TFormField::ceRange, FieldUnits(AAxis, &T::Range, Mul, kMmPerML, AUnread));
  SetChecked(TFormCheck::cbReducerEn, AAxis.ReducerEn != 0);
  SetValue(TFormField::ceReductionNumerator, AAxis.ReductionNumerator);
  SetValue(TFormField::ceReductionNominator, AAxis.ReductionNominator);
  SetValue(TFormField::ceReducerInertia, FieldUnits(AAxis, &T::ReducerInertia, Mul, kCm2PerM2L, AUnread));
  SetValue(TFormField::ceScrewLength, FieldUnits(AAxis, &T::ScrewLength, Mul, kMmPerML, AUnread));
  SetValue(TFormField::ceScrewDiameter, FieldUnits(AAxis, &T::ScrewDiameter, Mul, kMmPerML, AUnread));
  SetValue(TFormField::ceScrewPitch, FieldUnits(AAxis, &T::ScrewPitch, Mul, kMmPerML, AUnread));
  SetValue(TFormField::cePitchCircleDiameter,
           FieldUnits(AAxis, &T::PitchCircleDiameter, Mul, kMmPerML, AUnread));
  SetValue(TFormField::ceGearThick, FieldUnits(AAxis, &T::GearThick, Mul, kMmPerML, AUnread));
  SetListIndex(TFormList::cbMotorType, AAxis.MotorType);
  SetValue(TFormField::ceMotorRatedTorque, AAxis.MotorRatedTorque);
  SetValue(TFormField::ceMotorRotorInertia,
           FieldUnits(AAxis, &T::MotorRotorInertia, Mul, kCm2PerM2L, AUnread));
  SetValue(TFormField::ceMotorRatedSpeed,
           FieldUnits(AAxis, &T::MotorRatedSpeed, TUnitStep::Divide, kRadPerSecPerRpmL, AUnread));
  SetValue(TFormField::ceMotorMaxSpeed,
           FieldUnits(AAxis, &T::MotorMaxSpeed, TUnitStep::Divide, kRadPerSecPerRpmL, AUnread));
  SetValue(TFormField::ceLoadMass, AAxis.LoadMass);
  SetValue(TFormField::ceRatedPower, FieldUnits(AAxis, &T::MotorRatedPower, Mul, kKwPerWL, AUnread));
  SetListIndex(TFormList::cbQ6RatedPower, AAxis.Q6RatedPower);
  SetListIndex(TFormList::cbScrewClass, AAxis.ScrewClass);
}

void TAxisForm::LoadPulseEquivalent(TAxisMechConfig& AAxis, TUnreadValues* AUnread) {
  const pugi::xml_node node = AAxis.XmlNode();  // creates the axis element when the document has none
  SetValue(TFormField::edtMM, TXmlDocument::ReadFloat(node, kMMAttribute, kDefaultMM, AUnread));
  SetValue(TFormField::edtPulse, TXmlDocument::ReadFloat(node, kPulseAttribute, kDefaultPulse, AUnread));
}

void TAxisForm::LoadExtChecks(TAxisMechConfig& AAxis, TUnreadValues* AUnread) {
  const pugi::xml_node node = AAxis.XmlNode();
  FExtChecks = TXmlDocument::ReadFloat(node, kExtChecksAttribute, 0, AUnread) == 1;
  for (const TExtCheckInputInfo& input : kExtCheckInputInfo) {
    FExtInputs.*input.Field = TXmlDocument::ReadFloat(node, input.Attribute, input.Default, AUnread);
  }
}

void TAxisForm::LoadRotaryFields(const TAxisMechConfig& AAxis) {
  SetValue(TFormField::ceInnerRadius, Scaled(AAxis.InnerRadius * 2, kMmPerML));
  SetValue(TFormField::ceOuterRadius, Scaled(AAxis.OuterRadius * 2, kMmPerML));
  SetValue(TFormField::cbRotMass, AAxis.RotMass);
  SetValue(TFormField::ceLoadOuterRadius, AAxis.PipeOuterDiameter);
  SetValue(TFormField::ceMaxPipeLen, AAxis.PipeMaxLen);
  SetValue(TFormField::cePipeThickness, AAxis.PipeThickness);
  SetChecked(TFormCheck::cbRotInertiaKnown, AAxis.KnowRotInertia);
  SetValue(TFormField::ceRotInertia, Scaled(AAxis.RotInertia, kCm2PerM2L));
}

// ---------------------------------------------------------------------------------------------
// Save
// ---------------------------------------------------------------------------------------------

void TAxisForm::SaveConfig(TAxisMechConfig& AAxis) {
  SavePulseEquivalent(AAxis);
  SaveBrakeChoice(AAxis);
  SaveMotorModel(AAxis);
  SaveExtChecks(AAxis);
  SaveValues(AAxis);
}

void TAxisForm::SaveValues(TAxisMechConfig& AAxis) {
  SaveFields(AAxis);
  AAxis.Inflexibility = ListIndex(TFormList::cbInflexibility);
  if (IsRotary()) SaveRotaryFields(AAxis);
}

void TAxisForm::SaveFields(TAxisMechConfig& AAxis) const {
  AAxis.GantryDualDrive = LongBoolOf(Checked(TFormCheck::cbGantryDualDrive));
  AAxis.TransMech = ListIndex(TFormList::cbTransMech);
  AAxis.Range = Scaled(Value(TFormField::ceRange), kMPerMmL);
  AAxis.ReducerEn = LongBoolOf(Checked(TFormCheck::cbReducerEn));
  AAxis.ReductionNumerator = Value(TFormField::ceReductionNumerator);
  AAxis.ReductionNominator = Value(TFormField::ceReductionNominator);
  AAxis.ReducerInertia = Scaled(Value(TFormField::ceReducerInertia), kM2PerCm2L);
  AAxis.ScrewLength = Scaled(Value(TFormField::ceScrewLength), kMPerMmL);
  AAxis.ScrewDiameter = Scaled(Value(TFormField::ceScrewDiameter), kMPerMmL);
  AAxis.ScrewPitch = Scaled(Value(TFormField::ceScrewPitch), kMPerMmL);
  AAxis.PitchCircleDiameter = Scaled(Value(TFormField::cePitchCircleDiameter), kMPerMmL);
  AAxis.GearThick = Scaled(Value(TFormField::ceGearThick), kMPerMmL);
  AAxis.MotorType = ListIndex(TFormList::cbMotorType);
  AAxis.MotorRatedTorque = Value(TFormField::ceMotorRatedTorque);
  AAxis.MotorRotorInertia = Scaled(Value(TFormField::ceMotorRotorInertia), kM2PerCm2L);
  AAxis.MotorRatedSpeed = Scaled(Value(TFormField::ceMotorRatedSpeed), kRadPerSecPerRpmL);
  AAxis.MotorMaxSpeed = Scaled(Value(TFormField::ceMotorMaxSpeed), kRadPerSecPerRpmL);
  AAxis.LoadMass = Value(TFormField::ceLoadMass);
  AAxis.MotorRatedPower = Scaled(Value(TFormField::ceRatedPower), kWPerKwL);
  AAxis.Q6RatedPower = ListIndex(TFormList::cbQ6RatedPower);
  AAxis.ScrewClass = ListIndex(TFormList::cbScrewClass);
  // µm per pulse. A pulse count of 0 (possible only from a file: the field starts at 1) defines no
  // pulse equivalent: the record keeps the one it has.
  const double pulses = Value(TFormField::edtPulse);
  const double umPerPulse = Value(TFormField::edtMM) * 1000 / pulses;
  if (pulses != 0 && std::isfinite(umPerPulse)) AAxis.FeedbackUmPerPulse = umPerPulse;
}

void TAxisForm::SavePulseEquivalent(TAxisMechConfig& AAxis) const {
  const pugi::xml_node node = AAxis.XmlNode();
  TXmlDocument::WriteFloat(node, kMMAttribute, Value(TFormField::edtMM));
  TXmlDocument::WriteFloat(node, kPulseAttribute, Value(TFormField::edtPulse));
}

void TAxisForm::SaveBrakeChoice(TAxisMechConfig& AAxis) const {
  const pugi::xml_node node = AAxis.XmlNode();
  // Written only while the box is checked: a file that never used the brake stays as it is.
  if (Checked(TFormCheck::rckWithBreak)) {
    TXmlDocument::WriteFloat(node, kWithBrakeAttribute, 1);
  } else if (TXmlDocument::FindAttribute(node, kWithBrakeAttribute)) {
    TXmlDocument::WriteFloat(node, kWithBrakeAttribute, 0);
  }
}

void TAxisForm::SaveMotorModel(TAxisMechConfig& AAxis) const {
  pugi::xml_node node = AAxis.XmlNode();
  // Written only while an entry is chosen: a file that never used the library stays as it is.
  if (!FMotorModel.empty()) {
    TXmlDocument::SetAttribute(node, kMotorModelAttribute, FMotorModel);
  } else if (const pugi::xml_attribute attr = TXmlDocument::FindAttribute(node, kMotorModelAttribute)) {
    node.remove_attribute(attr);
  }
}

void TAxisForm::SaveExtChecks(TAxisMechConfig& AAxis) const {
  const pugi::xml_node node = AAxis.XmlNode();
  if (!FExtChecks) {
    // A file that never used the section stays as it is.
    if (TXmlDocument::FindAttribute(node, kExtChecksAttribute))
      TXmlDocument::WriteFloat(node, kExtChecksAttribute, 0);
    return;
  }
  TXmlDocument::WriteFloat(node, kExtChecksAttribute, 1);
  for (const TExtCheckInputInfo& input : kExtCheckInputInfo) {
    const double value = FExtInputs.*input.Field;
    // A brake requirement not given follows the brake box: it stays out of the file.
    if (input.Input == TExtCheckInput::NeedBrake && value == kNeedBrakeFromBrakeBox) continue;
    TXmlDocument::WriteFloat(node, input.Attribute, value);
  }
}

void TAxisForm::SaveRotaryFields(TAxisMechConfig& AAxis) {
  AAxis.TransMech = tmRotary;
  AAxis.RotMassKnown = true;
  AAxis.InnerRadius = Scaled(Value(TFormField::ceInnerRadius) / 2, kMPerMmL);
  AAxis.OuterRadius = Scaled(Value(TFormField::ceOuterRadius) / 2, kMPerMmL);
  AAxis.RotMass = Value(TFormField::cbRotMass);
  AAxis.IsCircularPipe = true;
  AAxis.PipeOuterDiameter = Value(TFormField::ceLoadOuterRadius);
  AAxis.PipeMaxLen = Value(TFormField::ceMaxPipeLen);
  AAxis.PipeThickness = Value(TFormField::cePipeThickness);
  AAxis.PipeInnerDiameter = AAxis.PipeOuterDiameter - 2 * AAxis.PipeThickness;
  AAxis.LoadMass = PipeMass(AAxis.PipeOuterDiameter, AAxis.PipeInnerDiameter, AAxis.PipeMaxLen);
  SetValue(TFormField::ceLoadMass, AAxis.LoadMass);  // the load mass field shows the pipe mass
  AAxis.KnowRotInertia = Checked(TFormCheck::cbRotInertiaKnown);
  AAxis.RotInertia = Divided(Value(TFormField::ceRotInertia), kCm2PerM2L);
}
