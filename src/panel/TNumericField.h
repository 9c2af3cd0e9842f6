#pragma once
// One-line numeric input with a display format, an optional range and a calculator button.
#include <QLineEdit>

#include <string>

#include "TAxisForm.h"
#include "TDisplayFormat.h"

class QLabel;
class QTimer;
class QToolButton;

// The field keeps its value as the text it shows: a value put into it is rounded to the decimals of
// the display format, and Value() reads the text back. While it does not have the focus the text is
// the formatted value; while it has the focus it is the plain number for editing. The range is
// applied only when the user leaves the field or confirms the calculator pop-up; a value set from
// code is shown as it is. The small button at the right edge opens the calculator pop-up.
//
// The text is always shown whole: when it needs more room than the field gives it, the calculator
// button narrows to its least width and then the field's font shrinks, a pixel at a time, down to
// kMinFitPixels, then condenses it down to kMinFitStretch; with room enough the field shows its text in its
// own font again. A read-only field never opens the calculator and shows no button.
//
// A typed text that reads as no number (TDisplayFormat::Parse: "12..5", "1a2b", a lone "-") does not
// replace the value: the field reads as the value it held before, and leaving it shows that value
// again with a short note in a tool-tip window below the field for a few seconds (kNoNumberNote,
// also sent as TextRejected). QToolTip itself would vanish at once: it hides on the very focus change
// that ends the edit.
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

  // The note shown when a typed text reads as no number.
  static inline const QString kNoNumberNote = QStringLiteral("无法识别的数值，已恢复原值");

  // The value of the text; an empty text reads as the lower bound (0 without range), a text that
  // reads as no number as the value the field held before it (the last one set or entered).
  double Value() const;
  // Shows the value rounded to the format's decimals, without range check.
  void SetValue(double AValue);
  // A value the user entered: made whole on a whole-numbers-only field, held to the range, shown
  // (TFieldRule::UserValue); then ValueEntered is emitted.
  void EnterValue(double AValue);
  // Ends the user's edit as leaving the field does: the text is entered (EnterValue(Value())); a text
  // that reads as no number gives way to the value held before, with the note.
  void EndEdit();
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
  // A whole-numbers-only field takes a decimal separator like any other and rounds what the user
  // enters to a whole number ("7.5" enters 8), as a value from a file is rounded by the format.
  void SetIntegersOnly(bool AIntegersOnly) { FIntegersOnly = AIntegersOnly; }

  QToolButton* CalculatorButton() const { return FButton; }
  // Where QLineEdit draws the text: the contents rectangle of the style less the text margins (the
  // button's place) and the line edit's fixed inner margin on either side. A text wider than this
  // is scrolled and loses digits.
  QRect TextRect() const;
  // The least pixel size the font shrinks to for a long text.
  static constexpr int kMinFitPixels = 8;
  // Below that size the text is condensed, down to this stretch (percent of its width).
  static constexpr int kMinFitStretch = 60;
  static constexpr int kStretchStep = 5;
  // The note window below the field (object name "lblFieldNote"); nullptr until a note was shown.
  QLabel* Note() const { return FNote; }
  // Opens the calculator pop-up below the field and waits for it; OK enters its value.
  void OpenCalculator();

 signals:
  // The user entered a value: left the field after typing, or confirmed the calculator.
  void ValueEntered();
  // A typed text read as no number and gave way to the previous value; ANote says so to the user.
  void TextRejected(const QString& ANote);

 protected:
  void focusInEvent(QFocusEvent* AEvent) override;
  void focusOutEvent(QFocusEvent* AEvent) override;
  void changeEvent(QEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  bool AcceptsTypedText(const QString& AText) const;
  int NormalButtonWidth() const;
  QRect TextRectBeside(int AButtonWidth) const;
  // Button width and font size at which the text is shown whole (see the class comment).
  void FitText();
  void PlaceButton(int AWidth);
  void ApplyFont(const QFont& AFont);
  void ShowText(const QString& AText);
  void ShowNote(const QString& AText);

  TDisplayFormat FFormat;
  std::string FFormatText;  // the format as UTF-8, for the rule
  double FMin = 0.0;
  double FMax = 0.0;
  bool FCheckRange = false;
  bool FIntegersOnly = false;
  double FHeldValue = 0.0;  // the value last set or entered: what a text of no number reads as
  QToolButton* FButton = nullptr;
  QLabel* FNote = nullptr;       // made on the first note, a child window of the field
  QTimer* FNoteTimer = nullptr;  // hides the note
  QFont FOwnFont;                // the font the field has when its text needs no fitting
  bool FOwnFontSet = false;      // FOwnFont was set on the field, not inherited
  bool FFontFitted = false;      // the field shows a smaller font than FOwnFont
  bool FFitting = false;         // FitText is changing button or font
};
