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

  // Tolerant reading of a shown or typed text: every character other than the digits, the minus
  // sign and the decimal separator is ignored, and a text enclosed in parentheses is negative.
  // Returns false (and leaves AValue alone) for a text without a readable number.
  static bool Parse(const QString& AText, const QLocale& ALocale, double& AValue);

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
