#pragma once
// The axis panel as a view of its axis form: the controls named as the form's fields, lists and check
// boxes show the form, and the user's edits go into it.
#include <QObject>
#include <QString>
#include <functional>
#include <set>

#include "TAxisForm.h"

class QWidget;
class TNumericField;

// Finds the controls by their object names below the panel; controls made later (the rotary-axis
// groups) are bound by calling BindControls again. A control whose change the panel passes on through
// a handler of its own (HandledByPanel) is left to it: its handler calls FieldTextChanged,
// ListChanged or CheckToggled as the binding would.
class TAxisFormView final : public QObject {
  Q_OBJECT

 public:
  // AShowLayout: the panel's own part of showing the form (the stacking of the machine area), run last
  // in every round.
  TAxisFormView(TAxisForm& AForm, QWidget& APanel, std::function<void()> AShowLayout);
  TAxisFormView(const TAxisFormView&) = delete;
  TAxisFormView& operator=(const TAxisFormView&) = delete;

  // The change signal of the control named AName (a field's typed text, a list's choice, a check
  // box's state) goes to a handler of the panel; entering a field's value stays with the view.
  void HandledByPanel(const QString& AName);
  // Binds every control of the form below the panel that is not bound yet.
  void BindControls();

  // The passing of a change into the form.
  // Text put in from code, or typed: the form holds it as code would set it. While the user types,
  // the field keeps the text as typed; leaving the field enters it (range, rounding).
  void FieldTextChanged(TFormField AId, const TNumericField& AField);
  void FieldEntered(TFormField AId, const TNumericField& AField);
  void ListChanged(TFormList AId, int AIndex);
  void CheckToggled(TFormCheck AId, bool AChecked);

  // Shows every value and state of the form in the controls, then emits Edited.
  void FormChanged();
  // Gives the fields the form's formats and ranges now; InvalidateRules has it done at the next show
  // (after a load: the rotary axis shows its pulse travel in degrees).
  void ApplyFieldRules();
  void InvalidateRules() { FRulesShown = false; }

 signals:
  // The form changed (shown, or a typed value counted at once and shown when the field is left).
  void Edited();

 private:
  template <class T>
  T* Control(std::string_view AName) const;
  void ShowForm();
  void ShowValues();
  void ShowStates();

  TAxisForm& FForm;
  QWidget& FPanel;
  std::function<void()> FShowLayout;
  std::set<QString> FHandledByPanel;
  bool FShowing = false;     // a change of the form is being shown
  bool FShowAgain = false;   // the form changed while it was being shown
  bool FRulesShown = false;  // the fields have the form's formats and ranges
};
