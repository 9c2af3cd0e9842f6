#pragma once
// Touch calculator of the numeric fields: the keypad entry and the modal pop-up that shows it.
#include <QDialog>
#include <QLocale>
#include <QString>

class QLineEdit;
class QPushButton;

// The number being typed on the keypad, held with a full stop as decimal separator. It starts with
// the field's value; the first digit or decimal point replaces that value, while sign and
// backspace edit it. A whole-numbers-only field takes a decimal number too and rounds it when it is
// entered (TFieldRule::UserValue), as it does with a typed one.
class TCalculatorEntry final {
 public:
  explicit TCalculatorEntry(const QString& AStart = QString());

  void Digit(int ADigit);
  void Point();
  void ToggleSign();
  void Backspace();
  void Clear();

  // The entry as typed, e.g. "-12.5", "0." or "7".
  const QString& Text() const { return FText; }
  double Value() const;

 private:
  void StartTyping();

  QString FText;
  bool FFresh = true;  // still the start value: the next digit replaces it
};

// Modal keypad shown right below a numeric field: digits, decimal point, sign, backspace, clear,
// OK and cancel. OK accepts; cancel, Escape and a click outside the pop-up reject.
class TCalculatorPopup final : public QDialog {
  Q_OBJECT

 public:
  // AStart is the field's value as an edit text in ALocale (e.g. "12,5" for a comma locale).
  TCalculatorPopup(const QString& AStart, const QLocale& ALocale, QWidget* AParent);

  double Value() const { return FEntry.Value(); }
  const TCalculatorEntry& Entry() const { return FEntry; }
  // Moves the pop-up right below AField, kept on the field's screen (above the field when there is
  // no room below it).
  void PlaceBelow(const QWidget* AField);

 protected:
  void keyPressEvent(QKeyEvent* AEvent) override;
  void paintEvent(QPaintEvent* AEvent) override;

 private:
  QPushButton* AddKey(const QString& AName, const QString& ACaption, int ARow, int AColumn);
  void BuildKeys();
  void ShowEntry();

  TCalculatorEntry FEntry;
  QLocale FLocale;
  QLineEdit* FDisplay = nullptr;
};
