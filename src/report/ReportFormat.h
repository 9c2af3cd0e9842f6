#pragma once
// Number formats of the report texts. Numbers follow the user's locale (the decimal separator of
// QLocale(), no group separators); whole numbers are written with ASCII digits.
#include <QString>
#include <cstdint>

// Fixed notation with Decimals decimals ("%.2f"): the exact value is rounded to the nearest, and an
// exact half goes away from zero (2.5 gives 3, 0.125 gives 0.13). A non-finite value throws
// EFloatError, as any other invalid floating-point operation of the run does.
QString FormatFloat(double Value, int Decimals);

// A whole number with at least MinDigits digits, padded with leading zeros ("%.4d" of 2 is 0002).
// MinDigits below 1 counts as 1, so zero always prints as 0.
QString FormatInt(std::int64_t Value, int MinDigits = 1);
