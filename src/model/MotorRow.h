#pragma once
// One servo motor of an outside brand as the motor library holds it: the maker's ratings of one
// model, the rules every row meets, and the figures the sizing reads from a row. Plain data and
// arithmetic; the files that hold rows are read and written in the config layer (MotorCsv.h,
// MotorLibrary.h).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ServoConstants.h"

// The brands whose motors the library holds: the outside brands of the drive-brand table, in its
// order. The house series (栎澜Q6) has its own size table (uQ6TechData.h) and is never a library row.
inline constexpr std::array<TMotorBrand, 4> kLibraryBrands = {mbYaskawa, mbPanasonic, mbDelta, mbSanyo};

// Whole encoder resolutions a row may give, in bits per revolution.
inline constexpr std::int32_t kMinEncoderBits = 10;
inline constexpr std::int32_t kMaxEncoderBits = 31;

// True for the brand numbers of kLibraryBrands.
bool IsLibraryBrand(std::int32_t Brand);
// The library brand named Name exactly as the drive-brand table spells it ("安川", "松下", "台达",
// "三洋"); nothing for any other text, the house series' name included.
std::optional<TMotorBrand> LibraryBrandByName(std::string_view Name);

// The ratings of one motor model. Texts are UTF-8.
struct TMotorRow {
  TMotorBrand Brand = mbYaskawa;
  std::string Model;                        // the maker's model code
  double RatedPower = 0;                    // W
  double RatedTorque = 0;                   // N·m
  double PeakTorque = 0;                    // N·m
  double RatedSpeed = 0;                    // RPM
  double MaxSpeed = 0;                      // RPM
  double RotorInertia = 0;                  // kg·cm², the version without brake
  std::optional<double> BrakeInertia;       // kg·cm² of the version with brake; none: there is none
  std::optional<std::int32_t> EncoderBits;  // bits per revolution; none: not known

  bool operator==(const TMotorRow&) const = default;
};

// The Chinese reason of the first rule Row breaks, nothing when it meets them all. The rules, in the
// order they are checked: the brand is one of kLibraryBrands; the model is not empty, has no blank
// at either end and no control character (a line break would split the row in its file); rated
// power, rated and peak torque, rated and maximum speed and rotor inertia are finite and above 0, as
// is the brake version's inertia when given; the encoder bits, when given, are kMinEncoderBits to
// kMaxEncoderBits; the peak torque is not below the rated torque; the maximum speed is not below
// the rated speed.
std::optional<std::string> MotorRowProblem(const TMotorRow& Row);

// The reason given for encoder bits that are not a whole number from kMinEncoderBits to
// kMaxEncoderBits; AText is the value as written.
std::string EncoderBitsProblem(std::string_view AText);

// Two model codes name the same motor: equal but for the letter case of ASCII letters ("SGM7J-01A"
// and "sgm7j-01a"), since makers' codes differ in nothing else.
bool SameMotorModel(std::string_view A, std::string_view B);
// Same brand and same model.
bool SameMotor(const TMotorRow& A, const TMotorRow& B);

// "安川 SGM7J-01A": how reasons name a row.
std::string MotorRowName(const TMotorRow& Row);

// The motor has a version with brake (its inertia is given).
inline bool HasBrakeVersion(const TMotorRow& Row) {
  return Row.BrakeInertia.has_value();
}

// The torque the rated power gives at the rated speed, N·m: P / ω with ω = 2π·n/60. Throws
// EFloatError for a rated speed of 0 or a result that is not finite.
double TorqueOfRatedPower(const TMotorRow& Row);

// The peak-torque ratio k: the peak torque over the torque of the rated power at the rated speed
// (TorqueOfRatedPower), the overload the motor gives for acceleration. Throws EFloatError as
// TorqueOfRatedPower, and for a rated power of 0.
double PeakTorqueRatio(const TMotorRow& Row);

// A number as motor files and reasons write it: the shortest decimal form that reads back as the
// same double (std::to_chars), independent of the user's locale; whole numbers below 10^15 in plain
// digits. Non-finite values as "nan", "inf", "-inf" (only reasons show them).
std::string MotorNumberText(double Value);
