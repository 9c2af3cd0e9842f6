// The panel as a view of its axis form: the controls show the form, and the user's edits go into it.
#include "frmAxisFormView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QWidget>
#include <string_view>
#include <utility>

#include "TNumericField.h"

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

// Groups whose own controls (labels) follow the enabled state of the group's inputs.
constexpr TFormGroup kEnabledGroups[] = {TFormGroup::gbReducer};

}  // namespace

TAxisFormView::TAxisFormView(TAxisForm& AForm, QWidget& APanel, std::function<void()> AShowLayout)
    : FForm(AForm), FPanel(APanel), FShowLayout(std::move(AShowLayout)) {}

template <class T>
T* TAxisFormView::Control(std::string_view AName) const {
  return FPanel.findChild<T*>(NameOf(AName));
}

void TAxisFormView::HandledByPanel(const QString& AName) {
  FHandledByPanel.insert(AName);
}

// ---------------------------------------------------------------------------------------------
// Binding the controls to the form
// ---------------------------------------------------------------------------------------------

void TAxisFormView::BindControls() {
  for (const TFormField id : kAllFields) {
    auto* field = Control<TNumericField>(TAxisForm::Name(id));
    if (field == nullptr) continue;  // the rotary-axis fields exist on the B panel only
    // A field binds once; the rotary fields are made after the others.
    if (field->property("boundToForm").toBool()) continue;
    field->setProperty("boundToForm", true);
    if (!FHandledByPanel.contains(field->objectName())) {
      connect(field, &QLineEdit::textChanged, this, [this, id, field] { FieldTextChanged(id, *field); });
    }
    connect(field, &TNumericField::ValueEntered, this, [this, id, field] { FieldEntered(id, *field); });
  }
  for (const TFormList id : kAllLists) {
    auto* list = Control<QComboBox>(TAxisForm::Name(id));
    if (list == nullptr || list->property("boundToForm").toBool()) continue;
    list->setProperty("boundToForm", true);
    if (FHandledByPanel.contains(list->objectName())) continue;
    connect(list, &QComboBox::currentIndexChanged, this, [this, id](int index) { ListChanged(id, index); });
  }
  for (const TFormCheck id : kAllChecks) {
    auto* box = Control<QCheckBox>(TAxisForm::Name(id));
    if (box == nullptr || box->property("boundToForm").toBool()) continue;
    box->setProperty("boundToForm", true);
    if (FHandledByPanel.contains(box->objectName())) continue;
    connect(box, &QCheckBox::toggled, this, [this, id](bool checked) { CheckToggled(id, checked); });
  }
}

void TAxisFormView::FieldTextChanged(TFormField AId, const TNumericField& AField) {
  if (FShowing) return;  // the form itself is being shown
  const double value = AField.Value();
  if (FForm.Rule(AId).CodeValue(value) == FForm.Value(AId)) return;
  FForm.SetValue(AId, value);
  if (AField.hasFocus()) {
    emit Edited();  // shown when the field is left; the edit counts at once
  } else {
    FormChanged();
  }
}

void TAxisFormView::FieldEntered(TFormField AId, const TNumericField& AField) {
  FForm.EnterValue(AId, AField.Value());
  FormChanged();
}

void TAxisFormView::ListChanged(TFormList AId, int AIndex) {
  if (AIndex == FForm.ListIndex(AId)) return;  // a list set to its own choice signals all the same
  FForm.SetListIndex(AId, AIndex);
  FormChanged();
}

void TAxisFormView::CheckToggled(TFormCheck AId, bool AChecked) {
  if (AChecked == FForm.Checked(AId)) return;
  FForm.SetChecked(AId, AChecked);
  FormChanged();
}

// ---------------------------------------------------------------------------------------------
// Showing the form
// ---------------------------------------------------------------------------------------------

void TAxisFormView::ApplyFieldRules() {
  // A new format shows the field's value anew: that is no edit of the form.
  const bool showing = std::exchange(FShowing, true);
  for (const TFormField id : kAllFields) {
    if (auto* field = Control<TNumericField>(TAxisForm::Name(id))) field->SetRule(FForm.Rule(id));
  }
  FShowing = showing;
  FRulesShown = true;
}

void TAxisFormView::FormChanged() {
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
  emit Edited();
}

void TAxisFormView::ShowForm() {
  if (!FRulesShown) ApplyFieldRules();
  ShowValues();
  ShowStates();
  FShowLayout();
}

void TAxisFormView::ShowValues() {
  for (const TFormField id : kAllFields) {
    if (auto* field = Control<TNumericField>(TAxisForm::Name(id))) field->SetValue(FForm.Value(id));
  }
  for (const TFormList id : kAllLists) {
    auto* list = Control<QComboBox>(TAxisForm::Name(id));
    if (list != nullptr && list->currentIndex() != FForm.ListIndex(id))
      list->setCurrentIndex(FForm.ListIndex(id));
  }
  for (const TFormCheck id : kAllChecks) {
    auto* box = Control<QCheckBox>(TAxisForm::Name(id));
    if (box != nullptr && box->isChecked() != FForm.Checked(id)) box->setChecked(FForm.Checked(id));
  }
}

void TAxisFormView::ShowStates() {
  // A group's own labels follow its inputs; the inputs then take their own states.
  for (const TFormGroup id : kEnabledGroups) {
    if (auto* group = Control<QWidget>(TAxisForm::Name(id))) {
      for (QWidget* control : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setEnabled(FForm.Enabled(id));
      }
    }
  }
  for (const TFormField id : kAllFields) {
    if (auto* field = Control<TNumericField>(TAxisForm::Name(id))) field->setEnabled(FForm.Enabled(id));
  }
  for (const TFormList id : kAllLists) {
    if (auto* list = Control<QComboBox>(TAxisForm::Name(id))) list->setEnabled(FForm.Enabled(id));
  }
  for (const TFormCheck id : kAllChecks) {
    if (auto* box = Control<QCheckBox>(TAxisForm::Name(id))) box->setEnabled(FForm.Enabled(id));
  }
  // The controls with a visibility rule; the others keep their design visibility.
  const std::pair<std::string_view, bool> visible[] = {
      {TAxisForm::Name(TFormField::ceRatedPower), FForm.Visible(TFormField::ceRatedPower)},
      {TAxisForm::Name(TFormList::cbQ6RatedPower), FForm.Visible(TFormList::cbQ6RatedPower)},
      {TAxisForm::Name(TFormCheck::rckWithBreak), FForm.Visible(TFormCheck::rckWithBreak)},
      {TAxisForm::Name(TFormGroup::lbTransMech), FForm.Visible(TFormGroup::lbTransMech)},
      {TAxisForm::Name(TFormList::cbTransMech), FForm.Visible(TFormList::cbTransMech)},
  };
  for (const auto& [name, shown] : visible) {
    if (auto* control = Control<QWidget>(name)) control->setVisible(shown);
  }
}
