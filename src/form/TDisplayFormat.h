#pragma once
// Display format of a numeric field: how a number is shown ("0.###", ",0;(,0)", "0.##mm", "0.##°",
// "0.### N*m") and how a shown text is read back.
#include <QLocale>
#include <QString>

// A format text holds one or two sections separated by ';' (positive; negative). In a section
// '0' is a digit always shown, '#' a digit shown when needed, '.' the decimal separator and ','
// asks for thousands separators; every other character is literal text, kept in front of or
// behind the digits. Without a negative section a negative number gets a leading minus sign.
class TDisplayFormat final {
 public:
  explicit TDisplayFormat(const QString& AFormat = QStringLiteral("0.###"));

  const QString& Text() const { return FText; }
  // Most decimals the format shows: values are rounded to this many.
  int Decimals() const { return FPositive.MaxDecimals; }

  // The value rounded to the shown decimals, as the format would show it.
  double Round(double AValue) const;
  // The shown text: digits grouped and framed as the format says, locale separators.
  QString Format(double AValue, const QLocale& ALocale) const;
  // The text offered for editing: the rounded number only, without grouping or literal text.
  QString EditText(double AValue, const QLocale& ALocale) const;

  // What a text reads as.
  enum class TReading {
    Number,    // one number, put into AValue
    Empty,     // nothing but white space: the field takes its lower bound (TFieldRule::EmptyValue)
    NoNumber,  // no number can be read: the field keeps the value it had
  };

  // Tolerant reading of a shown or typed text, in the separators of ALocale. The number is one run
  // of digits, with group separators between them and at most one decimal separator, the run
  // starting with a decimal separator right before its first digit (".5") or ending with one right
  // after its last digit ("12."). Before the run may stand at most one minus sign; anything else
  // before or after the run (units, spaces, "N*m", "°") is ignored, and a text enclosed in
  // parentheses is negative: "12.5mm", "(1,234)", " -2.5 ", "9.5 N*m" are numbers.
  //
  // A text reads as no number (AValue is left alone) when
  // - it has no digit at all ("mm", "-", ".", "()");
  // - it has more than one decimal separator ("12..5", "1.2.3") or more than one minus sign;
  // - a minus sign or a decimal separator stands anywhere but as said above ("1-2", "5-", "No. 5");
  // - the digits are split by other characters into several numbers ("1a2", "1 234", "1e5",
  //   "1a2b,3.4.5"), or a group separator follows the decimal separator ("1.2,5").
  // A text of only white space is Empty.
  static TReading Parse(const QString& AText, const QLocale& ALocale, double& AValue);

 private:
  struct TSection {
    QString Prefix;
    QString Suffix;
    int MinIntDigits = 0;
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool Grouping = false;
  };

  static TSection ParseSection(const QString& ASection);
  static QString Digits(double AAbsValue, const TSection& ASection, const QLocale& ALocale);
  static QString GroupThousands(const QString& AIntDigits, const QString& ASeparator);

  QString FText;
  TSection FPositive;
  TSection FNegative;
  bool FHasNegative = false;
};
