/*
 * Checks the rows of the outside-brand motor library and derives the sizing figures they give.
 * MotorRowProblem walks a row's rules in a fixed order and returns the first broken one as a
 * Chinese reason. It uses PositiveProblem for each rating and MotorNumberText for every number, so
 * reasons and files write numbers alike. SameMotorModel and SameMotor decide when two rows are one
 * motor, ignoring ASCII letter case. TorqueOfRatedPower and PeakTorqueRatio divide through FDiv
 * and FCheck, so bad ratings throw EFloatError instead of returning infinity or NaN.
 */
#include "MotorRow.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "DriveBrands.h"
#include "FloatCheck.h"
#include "Units.h"

bool IsLibraryBrand(std::int32_t Brand) {
  return std::find(kLibraryBrands.begin(), kLibraryBrands.end(), Brand) != kLibraryBrands.end();
}

std::optional<TMotorBrand> LibraryBrandByName(std::string_view Name) {
  for (const TMotorBrand Brand : kLibraryBrands) {
    if (DriveBrandName(Brand) == Name) return Brand;
  }
  return std::nullopt;
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A control character of ASCII (line breaks and tabs included) or DEL; bytes of UTF-8 sequences are
// all 0x80 or above.
bool IsControl(char c) {
  const auto Byte = static_cast<unsigned char>(c);
  return Byte < 0x20 || Byte == 0x7F;
}

// The rule "finite and above 0" of one rating; Name is the rating's Chinese name.
std::optional<std::string> PositiveProblem(const char* Name, double Value) {
  if (std::isfinite(Value) && Value > 0) return std::nullopt;
  return std::string(Name) + "应为大于 0 的有限数（此处为 " + MotorNumberText(Value) + "）";
}

}  // namespace

std::string EncoderBitsProblem(std::string_view AText) {
  return "编码器位数应为 " + std::to_string(kMinEncoderBits) + "～" + std::to_string(kMaxEncoderBits) +
         " 的整数（此处为 " + std::string(AText) + "）";
}

std::optional<std::string> MotorRowProblem(const TMotorRow& Row) {
  if (!IsLibraryBrand(Row.Brand)) {
    // The house series is a valid drive brand yet never a library row, so it gets its own reason
    // rather than the bare brand number.
    if (Row.Brand == mbQ6) return std::string(DriveBrandName(mbQ6)) + " 为本公司系列，不属于电机库";
    return "品牌编号 " + std::to_string(static_cast<std::int32_t>(Row.Brand)) + " 不是电机库的品牌";
  }
  const std::string& Model = Row.Model;
  // An empty model passes all_of and is caught here too, which keeps front() and back() on the
  // next line from reading an empty string.
  if (std::all_of(Model.begin(), Model.end(), IsBlank)) return std::string("型号为空");
  if (IsBlank(Model.front()) || IsBlank(Model.back())) return "型号“" + Model + "”前后不能有空格";
  if (std::any_of(Model.begin(), Model.end(), IsControl)) return std::string("型号中不能有换行或控制字符");

  const std::pair<const char*, double> Ratings[] = {
      {"额定功率", Row.RatedPower}, {"额定转矩", Row.RatedTorque}, {"峰值转矩", Row.PeakTorque},
      {"额定转速", Row.RatedSpeed}, {"最高转速", Row.MaxSpeed},    {"转子惯量", Row.RotorInertia},
  };
  for (const auto& [Name, Value] : Ratings) {
    if (auto Problem = PositiveProblem(Name, Value)) return Problem;
  }
  if (Row.BrakeInertia) {
    if (auto Problem = PositiveProblem("带抱闸转子惯量", *Row.BrakeInertia)) {
      return *Problem + "；无抱闸版本时应留空";
    }
  }
  if (Row.EncoderBits && (*Row.EncoderBits < kMinEncoderBits || *Row.EncoderBits > kMaxEncoderBits)) {
    return EncoderBitsProblem(std::to_string(*Row.EncoderBits));
  }
  // Reached only when every rating is finite and above 0, so these comparisons never meet NaN.
  if (Row.PeakTorque < Row.RatedTorque) {
    return "峰值转矩 " + MotorNumberText(Row.PeakTorque) + " 小于额定转矩 " +
           MotorNumberText(Row.RatedTorque);
  }
  if (Row.MaxSpeed < Row.RatedSpeed) {
    return "最高转速 " + MotorNumberText(Row.MaxSpeed) + " 低于额定转速 " + MotorNumberText(Row.RatedSpeed);
  }
  return std::nullopt;
}

bool SameMotorModel(std::string_view A, std::string_view B) {
  // Folds only A–Z; bytes of UTF-8 sequences and all other characters must match exactly.
  const auto Lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [&Lower](char x, char y) { return Lower(x) == Lower(y); });
}

bool SameMotor(const TMotorRow& A, const TMotorRow& B) {
  return A.Brand == B.Brand && SameMotorModel(A.Model, B.Model);
}

std::string MotorRowName(const TMotorRow& Row) {
  return std::string(DriveBrandName(Row.Brand)) + " " + Row.Model;
}

double TorqueOfRatedPower(const TMotorRow& Row) {
  // Example: 400 W at 3000 RPM gives ω ≈ 314.16 rad/s and about 1.27 N·m; a rated speed of 0
  // throws through FDiv.
  return FDiv(Row.RatedPower, FCheck(Row.RatedSpeed * kRadPerSecPerRpm));
}

double PeakTorqueRatio(const TMotorRow& Row) {
  return FDiv(Row.PeakTorque, TorqueOfRatedPower(Row));
}

std::string MotorNumberText(double Value) {
  if (std::isnan(Value)) return "nan";
  if (std::isinf(Value)) return Value < 0 ? "-inf" : "inf";
  if (Value == 0) return "0";  // also -0
  // Example: 3000.0 prints as "3000" while 0.75 goes on to to_chars; the bound keeps the cast
  // within long long.
  if (Value == std::floor(Value) && std::fabs(Value) < 1e15) {
    return std::to_string(static_cast<long long>(Value));
  }
  char Buffer[32];
  const auto End = std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr;
  return std::string(Buffer, End);
}
