#pragma once
// Checked floating-point arithmetic: a zero divisor or a non-finite result aborts the running
// command with EFloatError instead of spreading infinities and NaNs through the report.
#include <string>

#include "ServoError.h"

class EFloatError final : public EServoError {
 public:
  explicit EFloatError(const std::string& description) : EServoError(description) {}
};

inline constexpr const char* kFloatDivByZero = "浮点数除以零";
inline constexpr const char* kFloatInvalidOp = "无效的浮点运算";
inline constexpr const char* kFloatOverflow = "浮点数上溢";
// Not an arithmetic fault but one of the run all the same: a chuck material index with no row in the
// density table (only 0 iron and 1 aluminium exist) stops the run as the faults above do.
inline constexpr const char* kRotMaterialInvalid = "卡盘材料编号无效";
// Likewise a transmission dimension that is not positive (possible only from a file: every field
// has a positive lower bound) would give speeds of 0 with nothing but hints.
inline constexpr const char* kPitchDiameterInvalid = "分度圆直径无效";
inline constexpr const char* kScrewPitchInvalid = "丝杆导程无效";
inline constexpr const char* kScrewDiameterInvalid = "丝杆直径无效";

// a / b; throws EFloatError for b == 0 (0/0 is an invalid operation) or a non-finite result.
double FDiv(double a, double b);

// Throws EFloatError when v is not finite; returns v otherwise.
double FCheck(double v);
