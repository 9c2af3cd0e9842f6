#include "ReportFormat.h"

#include <QLocale>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "FloatCheck.h"

namespace {

// An exact half at Decimals decimals is an odd multiple of 2^-(Decimals+1): only then does the binary
// value end in a 5 right after the last printed digit.
bool IsExactHalf(double Value, int Decimals) {
  const double scaled = std::ldexp(Value, Decimals + 1);
  return std::trunc(scaled) == scaled && std::fmod(std::fabs(scaled), 2.0) == 1.0;
}

}  // namespace

QString FormatFloat(double Value, int Decimals) {
  FCheck(Value);
  if (IsExactHalf(Value, Decimals)) {
    // The next double away from zero is past the half, so the correctly rounded text goes outward.
    Value = std::nextafter(Value, std::copysign(std::numeric_limits<double>::infinity(), Value));
  }
  std::array<char, 400> buffer{};
  const auto [end, ec] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), Value, std::chars_format::fixed, Decimals);
  if (ec != std::errc()) throw EFloatError(kFloatOverflow);
  QString text = QString::fromLatin1(buffer.data(), static_cast<qsizetype>(end - buffer.data()));
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  if (point >= 0) text.replace(point, 1, QLocale().decimalPoint());
  return text;
}

QString FormatInt(std::int64_t Value, int MinDigits) {
  QString digits =
      QString::number(Value < 0 ? -static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value));
  if (digits.size() < MinDigits) digits.prepend(QString(MinDigits - digits.size(), QLatin1Char('0')));
  return Value < 0 ? QLatin1Char('-') + digits : digits;
}
