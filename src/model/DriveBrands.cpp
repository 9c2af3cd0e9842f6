/*
 * Holds the tables of drive parameter rows for each brand and the brand list that views them, with
 * a lookup by brand number and a conversion of printed values to whole numbers. Each brand's rows
 * are a constexpr array that kDriveBrands reaches through a span, so the analysis walks them in
 * report order. DriveBrandName builds on DriveBrandOf, which scans kDriveBrands. TruncRounded
 * rounds to six decimals before cutting toward zero.
 */
#include "DriveBrands.h"

#include <cmath>
#include <limits>

#include "PerformanceRules.h"

namespace {

using enum TParamSource;
using enum TParamFormat;

// The GrC.05 numerator of Sanyo: up to the denominator printed beside it (32768 lines per
// revolution of the encoder).
constexpr TParamLimit kGrC05Numerator{kGrC05NumeratorLimit,
                                      static_cast<std::uint8_t>(TAnalysisMsg::GrC05NumeratorOverLimit)};

// Each row gives name, source and format, then optionally Digits, Suffix, Constant and Limit in
// TDriveParamRow member order; omitted members keep their defaults (Digits 1, no suffix, Constant
// 0, no limit).
constexpr std::array<TDriveParamRow, 10> kYaskawa{{
    {"Pn000", Constant, Whole, 4},
    {"Pn100", S1, Whole},
    {"Pn101", S2Times10, Whole},
    {"Pn103", InertiaPercent, Fixed, 2, "%"},
    {"Pn170", Constant, Whole, 1, {}, 1400},
    {"Pn212", QuarterPulses, Fixed, 0},
    {"Pn300", SpeedRatio, Fixed, 0},
    {"Pn401", S3, Whole},
    {"Pn50A", Constant, Whole, 1, {}, 8100},
    {"Pn50B", Constant, Whole, 1, {}, 6548},
}};

constexpr std::array<TDriveParamRow, 10> kPanasonic{{
    {"Pr000", Constant, Whole, 1, {}, 1},
    {"Pr001", Constant, Whole, 1, {}, 1},
    {"Pr002", Constant, Whole},
    {"Pr004", InertiaPercent, Fixed, 2, "%"},
    {"Pr011", QuarterPulses, Fixed, 0},
    {"Pr012", Constant, Whole},
    {"Pr101", S1, Whole},
    {"Pr102", S2, Whole},
    {"Pr104", S3, Whole},
    {"Pr302", MaxRpmTenth, Rounded},
}};

constexpr std::array<TDriveParamRow, 12> kDelta{{
    {"P1-01", Constant, Whole, 4, {}, 2},
    {"P1-37", InertiaPercent, Fixed, 2, "%"},
    {"P1-40", MaxRpm, Rounded},
    {"P1-46", QuarterPulses, Fixed, 0},
    {"P2-04", S1SpeedGain, Fixed, 0},
    {"P2-06", S1IntegralGain, Fixed, 0},
    {"P2-10", Constant, Whole, 1, {}, 101},
    {"P2-12", Constant, Whole, 1, {}, 114},
    {"P2-13", Constant, Whole, 1, {}, 115},
    {"P2-14", Constant, Whole, 1, {}, 102},
    {"P2-22", Constant, Whole, 3, {}, 7},
    {"P2-32", Constant, Whole},
}};

// Only the GrC.05 row carries a limit; its suffix prints the denominator that the limit is
// measured against.
constexpr std::array<TDriveParamRow, 13> kSanyo{{
    {"SY08", Constant, Whole, 2, {}, 1},
    {"Gr0.00", Constant, Whole, 2, {}, 2},
    {"Gr1.13", S1Tenth, Whole},
    {"Gr1.14", S2Tenth, Fixed, 1},
    {"Gr1.15", InertiaPercent, Fixed, 2, "%"},
    {"Gr8.25", MaxRpmTenth, Rounded},
    {"Gr8.28", MaxRpm, Rounded},
    {"Gr9.00", Constant, Whole, 2},
    {"Gr9.01", Constant, Whole, 2},
    {"Gr9.26", Constant, Whole, 2},
    {"GrB.13", Constant, Whole},
    {"GrB.14", Constant, Whole},
    {"GrC.05", QuarterPulses, Fixed, 0, " / 32768", 0, &kGrC05Numerator},
}};

}  // namespace

// An entry with no rows gets an empty span and shows only its notice line.
const std::array<TDriveBrand, kDriveBrandCount> kDriveBrands{{
    {mbQ6, "栎澜Q6", "栎澜Q6已深度支持，无需额外设置伺服参数", {}},
    {mbYaskawa, "安川", {}, kYaskawa},
    {mbPanasonic, "松下", {}, kPanasonic},
    {mbDelta, "台达", {}, kDelta},
    {mbSanyo, "三洋", {}, kSanyo},
}};

const TDriveBrand* DriveBrandOf(std::int32_t Brand) {
  // A linear scan: the first entry with a matching Brand wins, and the pointer stays valid because
  // the array is static.
  for (const TDriveBrand& brand : kDriveBrands) {
    if (brand.Brand == Brand) return &brand;
  }
  return nullptr;
}

std::string_view DriveBrandName(std::int32_t Brand) {
  const TDriveBrand* Entry = DriveBrandOf(Brand);
  return Entry != nullptr ? Entry->Name : std::string_view();
}

std::int32_t TruncRounded(double Value) {
  FCheck(Value);
  // Beyond 10^9 the sixth decimal is below the resolution of a double anyway.
  const double rounded = std::fabs(Value) < 1e9 ? std::round(Value * 1e6) / 1e6 : Value;
  // Rounding first keeps a value like 4999.9999999997 whole: times 1e6 it rounds to 5000000000,
  // back to 5000, so trunc gives 5000 rather than 4999.
  const double whole = std::trunc(rounded);
  // The range test runs on the double before the cast, since converting an out-of-range double to
  // int32 is undefined behaviour.
  if (whole > std::numeric_limits<std::int32_t>::max() || whole < std::numeric_limits<std::int32_t>::min()) {
    throw EFloatError(kFloatInvalidOp);
  }
  return static_cast<std::int32_t>(whole);
}
