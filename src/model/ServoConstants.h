#pragma once
// Numbers and names that the model, the axis form, the report and the windows share: each has its
// home here.
#include <array>
#include <cstdint>
#include <string_view>

#include "ServoParamCalc.h"
#include "Units.h"

// Transmission of an axis record (TransMech); the item index of the transmission list for 0 and 1.
enum TTransMech : std::int32_t { tmBallScrew = 0, tmRackPinion = 1, tmRotary = 3 };
// Whether the calculation supports the record's transmission TransMech: ball screw, rack and pinion
// or rotary axis. Any other is reported as unsupported and calculated no further.
constexpr bool TransmissionSupported(std::int32_t TransMech) {
  return TransMech == tmBallScrew || TransMech == tmRackPinion || TransMech == tmRotary;
}

// Axis indices of the machine configuration: X, Y, Z (record only) and the rotary axis B.
enum TAxisIndex : std::int32_t { aiX = 1, aiY = 2, aiZ = 3, aiB = 5 };

// Drive brand (MotorType), the item order of the brand list.
enum TMotorBrand : std::int32_t { mbQ6 = 0, mbYaskawa = 1, mbPanasonic = 2, mbDelta = 3, mbSanyo = 4 };

// The axis letter of an axis index; an empty text for an index without axis.
constexpr std::string_view AxisLetter(std::int32_t AAxisIdx) {
  switch (AAxisIdx) {
    case aiX:
      return "X";
    case aiY:
      return "Y";
    case aiZ:
      return "Z";
    case aiB:
      return "B";
    default:
      return {};
  }
}

// Steel, kg/m³: screw, pinion and the pipe of the rotary axis (the record's MaterialDensity is stored
// only).
inline constexpr double kSteelDensity = 7900;

// Stiffness level "中", used where no level is chosen.
inline constexpr std::int32_t kMediumStiffness = 2;

// Caption of the tool's message boxes.
inline constexpr std::string_view kAppTitle = "伺服工具";

// Moment of inertia of a hollow cylinder of mass AMass about its axis, from its two radii (or
// diameters' halves), kg·m².
constexpr double CylinderInertia(double AMass, double ARadius1, double ARadius2) {
  return (ARadius1 * ARadius1 + ARadius2 * ARadius2) * AMass / 2.0;
}

// How severe a message is, for counts, icons, texts and exit statuses: 1 note, 2 warning, 3 error
// (every level other than elHint and elWarning counts as an error).
enum TSeverity : std::int32_t { svNote = 1, svWarning = 2, svError = 3 };
constexpr TSeverity SeverityOf(TNCErrorLevel ALevel) {
  return ALevel == elHint ? svNote : ALevel == elWarning ? svWarning : svError;
}
// "提醒", "警告" or "错误".
constexpr std::string_view SeverityText(TSeverity ASeverity) {
  return ASeverity == svNote ? "提醒" : ASeverity == svWarning ? "警告" : "错误";
}
