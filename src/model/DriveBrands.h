#pragma once
// The drive brands: for each, its name, the parameter lines to key into its drive (name, the value
// they show and how it is printed) and the limits of those values. The drive-parameter analysis
// walks the rows of the chosen brand; adding a brand is adding one entry to kDriveBrands.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ServoConstants.h"

// What a parameter line shows. S1, S2, S3 are the tuning numbers of the stiffness level.
enum class TParamSource : std::uint8_t {
  Constant,        // the row's Constant
  S1,              // S1
  S1Tenth,         // S1 / 10, whole-number division
  S2,              // S2
  S2Times10,       // S2 * 10
  S2Tenth,         // S2 / 10.0
  S3,              // S3
  S1SpeedGain,     // S1 * 0.1 * 2π
  S1IntegralGain,  // S1 * 0.1 * 1.2
  InertiaPercent,  // inertia ratio in percent
  QuarterPulses,   // feedback pulses per motor revolution / 4
  SpeedRatio,      // rated over maximum motor speed, per mille
  MaxRpm,          // maximum motor speed, RPM
  MaxRpmTenth      // maximum motor speed / 10, RPM
};

// How the value is printed: a whole number with at least Digits digits; a fixed number with Digits
// decimals; or a whole number after RoundedWhole.
enum class TParamFormat : std::uint8_t { Whole, Fixed, Rounded };

// A value that must not exceed Max once rounded to a whole number, as printed; beyond it the line
// is red and an error of Msg names it (TAnalysisMsg).
struct TParamLimit {
  double Max = 0;
  std::uint8_t Msg = 0;
};

struct TDriveParamRow {
  std::string_view Name;
  TParamSource Source;
  TParamFormat Format;
  std::int32_t Digits = 1;
  std::string_view Suffix = {};  // printed after the value
  double Constant = 0;
  const TParamLimit* Limit = nullptr;
};

struct TDriveBrand {
  TMotorBrand Brand;
  std::string_view Name;                 // as the brand list shows it
  std::string_view Notice;               // a line instead of parameters, or empty
  std::span<const TDriveParamRow> Rows;  // in the order of the report
};

inline constexpr std::size_t kDriveBrandCount = 5;
// One entry per brand, in TMotorBrand order.
extern const std::array<TDriveBrand, kDriveBrandCount> kDriveBrands;

// The entry of Brand; nullptr for a number without brand.
const TDriveBrand* DriveBrandOf(std::int32_t Brand);
// The name of Brand as the brand list shows it; empty for a number without brand.
std::string_view DriveBrandName(std::int32_t Brand);

// Cuts a value toward zero after rounding it to six decimals, so that a speed that went from RPM to
// rad/s and back (5000 becoming 4999.9999999997) still prints as the whole number it was typed as.
// Throws EFloatError for a non-finite value or one beyond the 32-bit range.
std::int32_t TruncRounded(double Value);
