#include "TDisplayFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

bool IsPlaceholder(QChar ACh) {
  return ACh == u'0' || ACh == u'#';
}

// The number written with the given decimals, full stop as separator ("1234.500").
QString FixedText(double AAbsValue, int ADecimals) {
  return QString::number(AAbsValue, 'f', ADecimals);
}

// Whether the shortest text that reads back as AValue has at most ADecimals decimals. Such a value
// is its own rounding: it lies within half a unit of its last bit of that text, far closer than the
// half of the last shown decimal that a tie would need, so the fixed text with ADecimals decimals
// is that text and reads back as AValue. Only for magnitudes where a unit of the last bit is much
// smaller than the last shown decimal.
bool HasShortText(double AValue, int ADecimals) {
  constexpr double kMagnitudeLimit = 1e9;
  constexpr int kDecimalsLimit = 6;
  if (!(std::fabs(AValue) < kMagnitudeLimit) || ADecimals > kDecimalsLimit) return false;
  std::array<char, 32> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), AValue);
  if (ec != std::errc()) return false;
  const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  if (text.find('e') != std::string_view::npos) return false;
  const std::size_t point = text.find('.');
  const std::size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
  return decimals <= static_cast<std::size_t>(ADecimals);
}

}  // namespace

TDisplayFormat::TDisplayFormat(const QString& AFormat) : FText(AFormat) {
  const qsizetype split = AFormat.indexOf(u';');
  FPositive = ParseSection(split < 0 ? AFormat : AFormat.left(split));
  FHasNegative = split >= 0;
  if (FHasNegative) FNegative = ParseSection(AFormat.mid(split + 1));
}

TDisplayFormat::TSection TDisplayFormat::ParseSection(const QString& ASection) {
  TSection section;
  bool seenDigits = false;
  bool afterPoint = false;
  for (const QChar ch : ASection) {
    if (IsPlaceholder(ch)) {
      // Literal text between placeholders has no place in these formats: it is dropped.
      section.Suffix.clear();
      seenDigits = true;
      if (afterPoint) {
        ++section.MaxDecimals;
        if (ch == u'0') ++section.MinDecimals;
      } else if (ch == u'0') {
        ++section.MinIntDigits;
      }
    } else if (ch == u'.' && !afterPoint) {
      section.Suffix.clear();
      seenDigits = true;
      afterPoint = true;
    } else if (ch == u',' && !afterPoint) {
      section.Grouping = true;
    } else if (seenDigits) {
      section.Suffix += ch;
    } else {
      section.Prefix += ch;
    }
  }
  return section;
}

QString TDisplayFormat::GroupThousands(const QString& AIntDigits, const QString& ASeparator) {
  QString grouped;
  const qsizetype count = AIntDigits.size();
  for (qsizetype i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) grouped += ASeparator;
    grouped += AIntDigits.at(i);
  }
  return grouped;
}

QString TDisplayFormat::Digits(double AAbsValue, const TSection& ASection, const QLocale& ALocale) {
  const QString fixed = FixedText(AAbsValue, ASection.MaxDecimals);
  const qsizetype point = fixed.indexOf(u'.');
  QString intPart = point < 0 ? fixed : fixed.left(point);
  QString fraction = point < 0 ? QString() : fixed.mid(point + 1);
  while (fraction.size() > ASection.MinDecimals && fraction.endsWith(u'0')) fraction.chop(1);
  if (intPart == u"0" && ASection.MinIntDigits == 0 && !fraction.isEmpty()) intPart.clear();
  while (intPart.size() < ASection.MinIntDigits) intPart.prepend(u'0');
  if (intPart.isEmpty() && fraction.isEmpty()) intPart = QStringLiteral("0");
  if (ASection.Grouping) intPart = GroupThousands(intPart, ALocale.groupSeparator());
  return fraction.isEmpty() ? intPart : intPart + ALocale.decimalPoint() + fraction;
}

double TDisplayFormat::Round(double AValue) const {
  if (!std::isfinite(AValue)) return AValue;
  if (HasShortText(AValue, Decimals())) return AValue == 0.0 ? 0.0 : AValue;
  const double rounded = FixedText(AValue, Decimals()).toDouble();
  return rounded == 0.0 ? 0.0 : rounded;  // no negative zero
}

QString TDisplayFormat::Format(double AValue, const QLocale& ALocale) const {
  if (!std::isfinite(AValue)) return ALocale.toString(AValue);
  const bool negative = AValue < 0.0 && Round(-AValue) != 0.0;
  if (!negative) return FPositive.Prefix + Digits(std::fabs(AValue), FPositive, ALocale) + FPositive.Suffix;
  if (FHasNegative) return FNegative.Prefix + Digits(-AValue, FNegative, ALocale) + FNegative.Suffix;
  return ALocale.negativeSign() + FPositive.Prefix + Digits(-AValue, FPositive, ALocale) + FPositive.Suffix;
}

QString TDisplayFormat::EditText(double AValue, const QLocale& ALocale) const {
  if (!std::isfinite(AValue)) return ALocale.toString(AValue);
  TSection plain;
  plain.MinIntDigits = 1;
  plain.MaxDecimals = Decimals();
  const double rounded = Round(AValue);
  const QString digits = Digits(std::fabs(rounded), plain, ALocale);
  return rounded < 0.0 ? ALocale.negativeSign() + digits : digits;
}

TDisplayFormat::TReading TDisplayFormat::Parse(const QString& AText, const QLocale& ALocale, double& AValue) {
  QString text = AText.trimmed();
  if (text.isEmpty()) return TReading::Empty;
  const bool bracketed = text.size() >= 2 && text.startsWith(u'(') && text.endsWith(u')');
  if (bracketed) text = text.mid(1, text.size() - 2);

  const QString point = ALocale.decimalPoint();
  const QString minus = ALocale.negativeSign();
  const QString group = ALocale.groupSeparator();
  const auto isDigit = [](QChar ch) { return ch >= u'0' && ch <= u'9'; };
  const auto isPoint = [&](QChar ch) { return point == ch; };
  const auto isMinus = [&](QChar ch) { return ch == u'-' || minus == ch; };

  // The run of the number: first to last digit, with a decimal separator right beside either end.
  qsizetype first = -1;
  qsizetype last = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!isDigit(text.at(i))) continue;
    if (first < 0) first = i;
    last = i;
  }
  if (first < 0) return TReading::NoNumber;
  if (first > 0 && isPoint(text.at(first - 1))) --first;
  if (last + 1 < text.size() && isPoint(text.at(last + 1))) ++last;

  bool negative = false;
  bool seenPoint = false;
  QString number;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text.at(i);
    if (i < first || i > last) {
      // Text before or after the number: one minus sign before it, no separator, anything else.
      if (isPoint(ch)) return TReading::NoNumber;
      if (!isMinus(ch)) continue;
      if (i > last || negative) return TReading::NoNumber;
      negative = true;
    } else if (isDigit(ch)) {
      number += ch;
    } else if (isPoint(ch) && !seenPoint) {
      seenPoint = true;
      number += u'.';
    } else if (!(group == ch && !seenPoint)) {
      return TReading::NoNumber;  // a second separator, a sign or other text between the digits
    }
  }
  bool ok = false;
  const double value = number.toDouble(&ok);
  if (!ok) return TReading::NoNumber;
  AValue = negative != bracketed ? -value : value;
  return TReading::Number;
}
