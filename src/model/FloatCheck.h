#pragma once
// Checked floating-point arithmetic: a zero divisor or a non-finite result aborts the running
// command with EFloatError instead of spreading infinities and NaNs through the report.
#include <stdexcept>
#include <string>

class EFloatError final : public std::runtime_error {
 public:
  explicit EFloatError(const std::string& description) : std::runtime_error(description) {}
};

inline constexpr const char* kFloatDivByZero = "浮点数除以零";
inline constexpr const char* kFloatInvalidOp = "无效的浮点运算";
inline constexpr const char* kFloatOverflow = "浮点数上溢";

// a / b; throws EFloatError for b == 0 (0/0 is an invalid operation) or a non-finite result.
double FDiv(double a, double b);

// Throws EFloatError when v is not finite; returns v otherwise.
double FCheck(double v);
