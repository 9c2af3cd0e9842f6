// The panel as a view of its axis form: the controls show the form, and the user's edits go into it.
// Load and save go through the form, which holds the transfer to and from the axis record.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <stdexcept>
#include <string>
#include <utility>

#include "frmAxisMechParams.h"
#include "uMechConfig.h"

namespace {

QString NameOf(std::string_view AName) {
  return QString::fromLatin1(AName.data(), static_cast<qsizetype>(AName.size()));
}

constexpr TFormField kAllFields[] = {
    TFormField::ceRange,
    TFormField::ceReductionNumerator,
    TFormField::ceReductionNominator,
    TFormField::ceReducerInertia,
    TFormField::ceScrewLength,
    TFormField::ceScrewDiameter,
    TFormField::ceScrewPitch,
    TFormField::cePitchCircleDiameter,
    TFormField::ceGearThick,
    TFormField::ceMotorRatedTorque,
    TFormField::ceMotorRotorInertia,
    TFormField::ceMotorRatedSpeed,
    TFormField::ceMotorMaxSpeed,
    TFormField::ceLoadMass,
    TFormField::ceRatedPower,
    TFormField::edtMM,
    TFormField::edtPulse,
    TFormField::ceInnerRadius,
    TFormField::ceOuterRadius,
    TFormField::cbRotMass,
    TFormField::ceLoadOuterRadius,
    TFormField::ceMaxPipeLen,
    TFormField::cePipeThickness,
    TFormField::ceRotInertia,
};
static_assert(std::size(kAllFields) == kFormFieldCount);

constexpr TFormList kAllLists[] = {TFormList::cbTransMech, TFormList::cbScrewClass, TFormList::cbMotorType,
                                   TFormList::cbQ6RatedPower, TFormList::cbInflexibility};
constexpr TFormCheck kAllChecks[] = {TFormCheck::cbGantryDualDrive, TFormCheck::cbReducerEn,
                                     TFormCheck::rckWithBreak, TFormCheck::cbRotInertiaKnown};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Configuration and records
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::SetConfiguration(TQRX5060MechConfig* AConfig, TNCErrorList* AErrors) {
  FConfig = AConfig;
  FErrors = AErrors;
}

// The record of an axis index; a panel without configuration or an index without record is a
// programming error.
TAxisMechConfig& TfrmAxisParam::RecordOf(std::int32_t AAxisIdx) const {
  if (FConfig == nullptr) throw std::logic_error("axis panel used without a machine configuration");
  TAxisMechConfig* axis = FConfig->Axis(AAxisIdx);  // std::out_of_range outside 1..5
  if (axis == nullptr) throw std::out_of_range("no axis record for index " + std::to_string(AAxisIdx));
  return *axis;
}

TAxisMechConfig& TfrmAxisParam::AxisRecord() const {
  return RecordOf(FAxisIdx);
}

// ---------------------------------------------------------------------------------------------
// Load and save
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::LoadConfig(std::int32_t axisIdx) {
  // The record is looked up before the panel changes, so a wrong index leaves the panel as it was.
  TAxisMechConfig& axis = RecordOf(axisIdx);
  FAxisIdx = axisIdx;
  FMech.reset();  // the model of a calculation of the values before
  if (FAxisIdx == kRotaryAxisIdx) CreateRotParamControls();  // once per panel
  FForm.LoadConfig(axis, axisIdx);
  FRulesShown = false;   // the rotary axis shows its pulse travel in degrees
  FShownTransMech = -2;  // a load stacks the machine area anew
  FormChanged();
}

void TfrmAxisParam::SaveConfig() {
  CommitEdit();
  FForm.SaveConfig(AxisRecord());
  FormChanged();  // the rotary axis shows the pipe mass it worked out
}

void TfrmAxisParam::CommitEdit() {
  // The field that has (or last had) the focus in this panel: entering its text again changes
  // nothing when its edit has ended already.
  auto* field = qobject_cast<TNumericField*>(focusWidget());
  if (field != nullptr && isAncestorOf(field)) field->EndEdit();
}

// ---------------------------------------------------------------------------------------------
// Binding the controls to the form
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::BindControls() {
  for (const TFormField id : kAllFields) {
    auto* field = FindControl<TNumericField>(NameOf(TAxisForm::Name(id)));
    if (field == nullptr) continue;  // the rotary-axis fields exist on the B panel only
    // A field binds once; the rotary fields are made after the others.
    if (field->property("boundToForm").toBool()) continue;
    field->setProperty("boundToForm", true);
    // Text put in from code, or typed: the form holds it as code would set it. While the user types,
    // the field keeps the text as typed; leaving the field enters it (range, rounding) below.
    connect(field, &QLineEdit::textChanged, this, [this, id, field] {
      if (FShowing) return;  // the form itself is being shown
      const double value = field->Value();
      if (FForm.Rule(id).CodeValue(value) == FForm.Value(id)) return;
      FForm.SetValue(id, value);
      if (field->hasFocus()) {
        emit FormEdited();  // shown when the field is left; the edit counts at once
      } else {
        FormChanged();
      }
    });
    connect(field, &TNumericField::ValueEntered, this, [this, id, field] {
      FForm.EnterValue(id, field->Value());
      FormChanged();
    });
  }
  for (const TFormList id : kAllLists) {
    auto* list = FindControl<QComboBox>(NameOf(TAxisForm::Name(id)));
    if (list == nullptr || list->property("boundToForm").toBool()) continue;
    list->setProperty("boundToForm", true);
    connect(list, &QComboBox::currentIndexChanged, this, [this, id](int index) {
      if (index == FForm.ListIndex(id)) return;  // a list set to its own choice signals all the same
      FForm.SetListIndex(id, index);
      FormChanged();
    });
  }
  for (const TFormCheck id : kAllChecks) {
    auto* box = FindControl<QCheckBox>(NameOf(TAxisForm::Name(id)));
    if (box == nullptr || box->property("boundToForm").toBool()) continue;
    box->setProperty("boundToForm", true);
    connect(box, &QCheckBox::toggled, this, [this, id](bool checked) {
      if (checked == FForm.Checked(id)) return;
      FForm.SetChecked(id, checked);
      FormChanged();
    });
  }
}

void TfrmAxisParam::ApplyFieldRules() {
  // A new format shows the field's value anew: that is no edit of the form.
  const bool showing = std::exchange(FShowing, true);
  for (const TFormField id : kAllFields) {
    if (auto* field = FindControl<TNumericField>(NameOf(TAxisForm::Name(id)))) field->SetRule(FForm.Rule(id));
  }
  FShowing = showing;
  FRulesShown = true;
}

void TfrmAxisParam::FormChanged() {
  // Showing a value can make a control signal a change (a list set from the form); that change is
  // already in the form, and a change made meanwhile is shown by one more round.
  if (FShowing) {
    FShowAgain = true;
    return;
  }
  FShowing = true;
  do {
    FShowAgain = false;
    ShowForm();
  } while (FShowAgain);
  FShowing = false;
  emit FormEdited();
}

void TfrmAxisParam::ShowForm() {
  if (!FRulesShown) ApplyFieldRules();
  ShowValues();
  ShowStates();
  ShowLayout();
}

void TfrmAxisParam::ShowValues() {
  for (const TFormField id : kAllFields) {
    if (auto* field = FindControl<TNumericField>(NameOf(TAxisForm::Name(id))))
      field->SetValue(FForm.Value(id));
  }
  for (const TFormList id : kAllLists) {
    auto* list = FindControl<QComboBox>(NameOf(TAxisForm::Name(id)));
    if (list != nullptr && list->currentIndex() != FForm.ListIndex(id))
      list->setCurrentIndex(FForm.ListIndex(id));
  }
  for (const TFormCheck id : kAllChecks) {
    auto* box = FindControl<QCheckBox>(NameOf(TAxisForm::Name(id)));
    if (box != nullptr && box->isChecked() != FForm.Checked(id)) box->setChecked(FForm.Checked(id));
  }
}

void TfrmAxisParam::ShowStates() {
  // The reducer group's own labels follow its inputs.
  for (QWidget* control : gbReducer->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    control->setEnabled(FForm.Enabled(TFormGroup::gbReducer));
  }
  for (const TFormField id : kAllFields) {
    if (auto* field = FindControl<TNumericField>(NameOf(TAxisForm::Name(id)))) {
      field->setEnabled(FForm.Enabled(id));
    }
  }
  for (const TFormList id : kAllLists) {
    if (auto* list = FindControl<QComboBox>(NameOf(TAxisForm::Name(id)))) list->setEnabled(FForm.Enabled(id));
  }
  for (const TFormCheck id : kAllChecks) {
    if (auto* box = FindControl<QCheckBox>(NameOf(TAxisForm::Name(id)))) box->setEnabled(FForm.Enabled(id));
  }
  // The controls with a visibility rule; the others keep their design visibility.
  ceRatedPower->setVisible(FForm.Visible(TFormField::ceRatedPower));
  cbQ6RatedPower->setVisible(FForm.Visible(TFormList::cbQ6RatedPower));
  rckWithBreak->setVisible(FForm.Visible(TFormCheck::rckWithBreak));
  lbTransMech->setVisible(FForm.Visible(TFormGroup::lbTransMech));
  cbTransMech->setVisible(FForm.Visible(TFormList::cbTransMech));
}

void TfrmAxisParam::ShowLayout() {
  // The machine area is stacked anew when the transmission changes (and after a load); the growth
  // for rack and pinion follows once per stacking.
  if (FShownTransMech != FForm.ListIndex(TFormList::cbTransMech)) {
    FShownTransMech = FForm.ListIndex(TFormList::cbTransMech);
    cbTransMechChange(this);
    if (FAxisIdx == kRotaryAxisIdx) AdjustPanelSize();
  }
  GrowMachineAreaForRack();
}
