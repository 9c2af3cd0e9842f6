/*
 * Guards double arithmetic: FCheck turns NaN into an invalid-operation fault and infinity into
 * overflow, and FDiv screens operands and zero divisors first.
 */
#include "FloatCheck.h"

#include <cmath>

double FCheck(double v) {
  if (std::isnan(v)) throw EFloatError(kFloatInvalidOp);
  if (std::isinf(v)) throw EFloatError(kFloatOverflow);
  return v;
}

double FDiv(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) throw EFloatError(kFloatInvalidOp);
  if (b == 0.0) throw EFloatError(a == 0.0 ? kFloatInvalidOp : kFloatDivByZero);
  return FCheck(a / b);
}
