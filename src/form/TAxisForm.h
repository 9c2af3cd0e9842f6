#pragma once
// The axis form: every input of one axis panel as its control holds it, and the rules that change
// those values or decide which controls are enabled and visible. The panel is a view of it; the
// headless command and the sizing tools use it without any widget.
//
// Values are in panel units (mm, kg, kg·cm², RPM, kW; degrees for the rotary pulse travel), each
// rounded to the decimals its display format shows, exactly as the field would hold it. List indices
// are -1 where nothing is chosen. The transfer to and from the axis record converts the units.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ExtChecks.h"
#include "MotorRow.h"
#include "ServoConstants.h"
#include "SizingSweep.h"
#include "TDisplayFormat.h"
#include "TXmlDocument.h"

class TAxisMechConfig;

// The numeric fields of a panel; the names are the object names of their controls. The last seven
// exist on the rotary-axis panel only (its form holds them on every axis).
enum class TFormField : std::int32_t {
  ceRange,
  ceReductionNumerator,
  ceReductionNominator,
  ceReducerInertia,
  ceScrewLength,
  ceScrewDiameter,
  ceScrewPitch,
  cePitchCircleDiameter,
  ceGearThick,
  ceMotorRatedTorque,
  ceMotorRotorInertia,
  ceMotorRatedSpeed,
  ceMotorMaxSpeed,
  ceLoadMass,
  ceRatedPower,
  edtMM,
  edtPulse,
  ceInnerRadius,
  ceOuterRadius,
  cbRotMass,
  ceLoadOuterRadius,
  ceMaxPipeLen,
  cePipeThickness,
  ceRotInertia,
};
inline constexpr std::size_t kFormFieldCount = 24;

// The drop-down lists of a panel.
enum class TFormList : std::int32_t {
  cbTransMech,
  cbScrewClass,
  cbMotorType,
  cbQ6RatedPower,
  cbInflexibility
};
inline constexpr std::size_t kFormListCount = 5;

// The check boxes of a panel (cbRotInertiaKnown on the rotary-axis panel only).
enum class TFormCheck : std::int32_t { cbGantryDualDrive, cbReducerEn, rckWithBreak, cbRotInertiaKnown };
inline constexpr std::size_t kFormCheckCount = 4;

// The controls whose visibility the form decides.
enum class TFormGroup : std::int32_t { gbScrew, gbGear, lbTransMech, gbReducer };

// How a field shows and takes its value: display format, range applied to what the user enters, and
// whether only whole numbers are taken.
struct TFieldRule {
  std::string_view Format = "0.###";
  double Min = 0;
  double Max = 0;
  bool CheckRange = false;
  bool IntegersOnly = false;

  // The value a field holds after code has put AValue into it: rounded to the format's decimals;
  // a value that cannot be shown as a number (infinite, NaN) reads back as the lower bound (0
  // without range).
  double CodeValue(double AValue) const;
  // The value a field holds after the user has entered AValue: made whole on a whole-numbers field,
  // held to the range, then as CodeValue.
  double UserValue(double AValue) const;
  // The value an empty or unreadable text reads as.
  double EmptyValue() const { return CheckRange ? Min : 0.0; }
};

class TAxisForm final {
 public:
  // A form in the state of a new panel: every field 0, the brand "栎澜Q6", the stiffness "中", no
  // other choice, no box checked, bound to no axis.
  TAxisForm();

  // The name (= object name of the control) and the rule of a field; the pulse travel shows degrees
  // on the rotary axis.
  static std::string_view Name(TFormField AField);
  static std::string_view Name(TFormList AList);
  static std::string_view Name(TFormCheck ACheck);
  static std::string_view Name(TFormGroup AGroup);
  TFieldRule Rule(TFormField AField) const;
  // Number of items of a list.
  static std::int32_t ItemCount(TFormList AList);

  std::int32_t AxisIdx() const { return FAxisIdx; }
  // Axis letter of the report texts ("X", "Y", "Z", "B").
  const std::string& AxisLabel() const { return FAxisLabel; }
  bool IsRotary() const { return FAxisIdx == aiB; }
  // The transmission the extended checks judge: rotary on the B axis, else the chosen one.
  TExtTransmission Transmission() const {
    return IsRotary() ? TExtTransmission::Rotary
                      : ExtTransmissionOfTransMech(ListIndex(TFormList::cbTransMech));
  }

  // ---- Values ----------------------------------------------------------------------------------
  double Value(TFormField AField) const { return FValues[Index(AField)]; }
  // As code sets a field: shown as it is (rounded to the format), no range applied.
  void SetValue(TFormField AField, double AValue);
  // As the user enters a value (typed and left, or confirmed in the calculator): whole numbers
  // where the field takes only those, held to the range, rounded.
  void EnterValue(TFormField AField, double AValue);

  // -1 where nothing is chosen; a value outside the list chooses nothing.
  std::int32_t ListIndex(TFormList AList) const { return FLists[Index(AList)]; }
  void SetListIndex(TFormList AList, std::int32_t AIndex);
  bool Checked(TFormCheck ACheck) const { return FChecks[Index(ACheck)]; }
  void SetChecked(TFormCheck ACheck, bool AChecked);

  // Text of the chosen brand; empty when none is chosen.
  std::string MotorTypeText() const;

  // ---- Extended checks (attributes of the axis element, edited in their own dialog) ------------
  // Whether the run writes the extended-check section ("ExtChecks" 1).
  bool ExtChecks() const { return FExtChecks; }
  void SetExtChecks(bool AOn) { FExtChecks = AOn; }
  const TExtCheckInputs& ExtInputs() const { return FExtInputs; }
  void SetExtInputs(const TExtCheckInputs& AInputs) { FExtInputs = AInputs; }
  // The pulse count of the pulse equivalent: edtPulse pulses per edtMM mm (per degree on the rotary
  // axis); PulsesPerMm divides it, checked.
  TPulseCount PulseCount() const { return {Value(TFormField::edtPulse), Value(TFormField::edtMM)}; }

  // ---- States decided by the rules -------------------------------------------------------------
  bool Enabled(TFormField AField) const;
  bool Enabled(TFormList AList) const;
  bool Enabled(TFormCheck ACheck) const;
  // Whether the inputs of the group are enabled (the reducer's, as cbReducerEn says).
  bool Enabled(TFormGroup AGroup) const;
  // Only the controls with a visibility rule are asked: gbScrew, gbGear, lbTransMech, cbTransMech,
  // cbQ6RatedPower, rckWithBreak and ceRatedPower; every other control keeps its design visibility.
  bool Visible(TFormGroup AGroup) const;
  bool Visible(TFormField AField) const;
  bool Visible(TFormList AList) const;
  bool Visible(TFormCheck ACheck) const;
  // The house series is chosen: its size list and brake box replace the power field, and the motor
  // values come from its table.
  bool HouseSeries() const { return ListIndex(TFormList::cbMotorType) == mbQ6; }

  // ---- Transfer ---------------------------------------------------------------------------------
  // Binds the form to axis 1 (X), 2 (Y), 3 (Z) or 5 (B) and fills it from the record, its "WithBrake"
  // attribute (the brake box is checked when it is 1), its "MM" and
  // "Pulse" attributes (missing or unreadable: 10 and 10000) and the extended-check attributes
  // (missing or unreadable: their defaults); on the rotary axis also the chuck and pipe fields. Ends
  // with the dual-drive rule and the house-series refresh. Attributes that could not be read are
  // added to AUnread when given, and so are values too large for their field's units (which show the
  // record default instead, as an unreadable attribute leaves it).
  void LoadConfig(TAxisMechConfig& AAxis, std::int32_t AAxisIdx, TUnreadValues* AUnread = nullptr);
  // Writes the form into the record, "MM" and "Pulse" into its element, "WithBrake" 1 while the
  // brake box is checked (0 where the element has the attribute and the box is clear); on the rotary axis the
  // chuck and pipe values, the pipe's inner diameter and mass (which the load mass field then shows).
  // The extended-check attributes are written only while the section is on; turning it off writes
  // ExtChecks="0" where the element has the attribute and leaves the others as they stand.
  void SaveConfig(TAxisMechConfig& AAxis);
  // Only the extended-check attributes, as SaveConfig writes them.
  void SaveExtChecks(TAxisMechConfig& AAxis) const;
  // The record's values as SaveConfig writes them, without touching the axis element's attributes
  // (the record may belong to no document). On the rotary axis the load mass field shows the pipe
  // mass afterwards, as after SaveConfig.
  void SaveValues(TAxisMechConfig& AAxis);

  // ---- Rules ------------------------------------------------------------------------------------
  // Before a run: medium stiffness and rolled screw grade where nothing is chosen, and a maximum
  // speed not below the rated speed.
  void CheckParamValid();
  // X is never dual-driven and B always is; the Y form keeps the record's choice, editable.
  void FixGantryDualDrive();
  // The house-series refresh: with the house series and a size of its table chosen, rotor inertia
  // (brake column when the brake box is checked), speeds and rated power come from the table.
  void RefreshHouseSeries();
  // The values the rotary form works out from its inputs and shows in disabled fields: the pipe's
  // mass (ceLoadMass) and, unless the inertia is known, the chuck's inertia (ceRotInertia), each
  // exactly as the save and the calculation work it out. Every change of the form runs both
  // refreshes, so these values never wait for a calculation.
  void RefreshRotaryValues();

  // Puts a candidate of the sizing sweep into the form: a house-series candidate chooses the brand
  // "栎澜Q6", its size and the brake box (the house-series refresh then brings its data); a motor of
  // the library is chosen by model (ChooseLibraryMotor); another brand's typed motor stays as it is.
  // A candidate with reducer sets its ratio; the reducer box and the reducer inertia stay as they are.
  void ApplySizingCandidate(const TSizingCandidate& ACandidate);

  // ---- A motor of the library chosen by model ----------------------------------------------------
  // The entry name of a library row: its model, with " 带制动" for its brake version.
  static std::string MotorEntryName(const TMotorRow& ARow, bool ABrake);
  // Chooses the library motor ARow (its brake version when ABrake) as the house series chooses a
  // size: its brand, and its rated power, rated and maximum speed and rotor inertia (the brake
  // column for the brake version) go into the fields; the entry name is kept as "MotorModel". The
  // fields stay editable.
  void ChooseLibraryMotor(const TMotorRow& ARow, bool ABrake);
  // Takes ARow as the row of the entry the form names (loaded from a file), without changing a
  // value: the file's values are the truth.
  void ResolveMotorModel(const TMotorRow& ARow, bool ABrake);
  // The entry's row is not known (any more) on this machine: the name stays, for the file, and the
  // motor calculates as typed.
  void ForgetMotorRow();
  // Back to "手动输入": no entry chosen (an edit of a motor value or another brand does this).
  void ClearMotorModel();
  // The entry name the form keeps ("MotorModel"); empty for 手动输入.
  const std::string& MotorModel() const { return FMotorModel; }
  // The library row of that entry, when known on this machine, and whether it is the brake version.
  const std::optional<TMotorRow>& MotorRow() const { return FMotorRow; }
  bool MotorRowBrake() const { return FMotorRowBrake; }
  // The inputs the extended checks run with: ExtInputs, but with a known library motor its peak
  // torque ratio (peak torque over the torque of the rated power) and, when known, its encoder bits.
  TExtCheckInputs RunExtInputs() const;

  // Mass in kg of a steel pipe from its outer and inner diameter and its length in mm.
  static double PipeMass(double AOuterDiameter, double AInnerDiameter, double ALength);

  bool operator==(const TAxisForm&) const = default;

 private:
  static constexpr std::size_t Index(TFormField A) { return static_cast<std::size_t>(A); }
  static constexpr std::size_t Index(TFormList A) { return static_cast<std::size_t>(A); }
  static constexpr std::size_t Index(TFormCheck A) { return static_cast<std::size_t>(A); }

  // The record's values in panel units; a value too large for its field's units is listed in
  // AUnread and replaced by the record default.
  void LoadFields(TAxisMechConfig& AAxis, TUnreadValues* AUnread);
  void LoadPulseEquivalent(TAxisMechConfig& AAxis, TUnreadValues* AUnread);
  void LoadExtChecks(TAxisMechConfig& AAxis, TUnreadValues* AUnread);
  void LoadRotaryFields(const TAxisMechConfig& AAxis);
  void SaveFields(TAxisMechConfig& AAxis) const;
  void SavePulseEquivalent(TAxisMechConfig& AAxis) const;
  void SaveBrakeChoice(TAxisMechConfig& AAxis) const;
  void SaveMotorModel(TAxisMechConfig& AAxis) const;
  // The chuck's inertia in kg·m² from the form's chuck mass and diameters, through the record's units.
  double ChuckInertia() const;
  // Both refreshes, after every change.
  void Refresh();
  void SaveRotaryFields(TAxisMechConfig& AAxis);

  std::int32_t FAxisIdx = 0;
  std::string FAxisLabel;
  std::array<double, kFormFieldCount> FValues{};
  std::array<std::int32_t, kFormListCount> FLists{};
  std::array<bool, kFormCheckCount> FChecks{};
  bool FExtChecks = false;
  TExtCheckInputs FExtInputs;
  std::string FMotorModel;
  std::optional<TMotorRow> FMotorRow;
  bool FMotorRowBrake = false;
  // The values as the entry was chosen or loaded: a motor value entered otherwise leaves the entry.
  std::array<double, kFormFieldCount> FEntryValues{};
};
