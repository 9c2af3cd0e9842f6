#pragma once
// One-line numeric input with a display format, an optional range and a calculator button.
#include <QLineEdit>

#include <string>

#include "TAxisForm.h"
#include "TDisplayFormat.h"

class QToolButton;

// The field keeps its value as the text it shows: a value put into it is rounded to the decimals of
// the display format, and Value() reads the text back. While it does not have the focus the text is
// the formatted value; while it has the focus it is the plain number for editing. The range is
// applied only when the user leaves the field or confirms the calculator pop-up; a value set from
// code is shown as it is. The small button at the right edge opens the calculator pop-up.
class TNumericField final : public QLineEdit {
  Q_OBJECT
  // Design-time properties, set from the form file through QObject::setProperty.
  Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
  Q_PROPERTY(double Min READ Min WRITE SetMin)
  Q_PROPERTY(double Max READ Max WRITE SetMax)
  Q_PROPERTY(bool CheckRange READ CheckRange WRITE SetCheckRange)
  Q_PROPERTY(bool IntegersOnly READ IntegersOnly WRITE SetIntegersOnly)

 public:
  explicit TNumericField(QWidget* AParent = nullptr);

  // The value of the text; an empty or unreadable text reads as the lower bound (0 without range).
  double Value() const;
  // Shows the value rounded to the format's decimals, without range check.
  void SetValue(double AValue);
  // A value the user entered: made whole on a whole-numbers-only field, held to the range, shown
  // (TFieldRule::UserValue); then ValueEntered is emitted.
  void EnterValue(double AValue);
  // Format, range and whole-number setting in one (an axis form's rule for this field).
  void SetRule(const TFieldRule& ARule);
  // The rule the field applies to what the user enters.
  TFieldRule Rule() const;

  QString DisplayFormat() const { return FFormat.Text(); }
  // Changes the format and shows the current value through it.
  void SetDisplayFormat(const QString& AFormat);

  double Min() const { return FMin; }
  double Max() const { return FMax; }
  bool CheckRange() const { return FCheckRange; }
  void SetMin(double AMin) { FMin = AMin; }
  void SetMax(double AMax) { FMax = AMax; }
  void SetCheckRange(bool ACheck) { FCheckRange = ACheck; }
  // Values outside lo..hi are replaced by the nearer bound when the user leaves the field.
  void SetRange(double ALo, double AHi);
  // The field accepts any number.
  void ClearRange() { FCheckRange = false; }

  bool IntegersOnly() const { return FIntegersOnly; }
  // A whole-numbers-only field does not take a typed decimal separator.
  void SetIntegersOnly(bool AIntegersOnly) { FIntegersOnly = AIntegersOnly; }

  QToolButton* CalculatorButton() const { return FButton; }
  // Opens the calculator pop-up below the field and waits for it; OK enters its value.
  void OpenCalculator();

 signals:
  // The user entered a value: left the field after typing, or confirmed the calculator.
  void ValueEntered();

 protected:
  void focusInEvent(QFocusEvent* AEvent) override;
  void focusOutEvent(QFocusEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  bool AcceptsTypedText(const QString& AText) const;
  void PlaceButton();
  void ShowText(const QString& AText);

  TDisplayFormat FFormat;
  std::string FFormatText;  // the format as UTF-8, for the rule
  double FMin = 0.0;
  double FMax = 0.0;
  bool FCheckRange = false;
  bool FIntegersOnly = false;
  QToolButton* FButton = nullptr;
};
