#pragma once
// The texts of the sizing table: column titles with their units and the cell texts of a row. The
// dialog of the sizing assistant, the PDF export and the headless command show the same texts.
#include <QString>
#include <QStringList>
#include <array>

#include "SizingSweep.h"

enum class TSizingColumn {
  Motor,         // brand and rated power
  Brake,         // "带制动" or "-"
  Ratio,         // "1:7", "-" without reducer
  InertiaRatio,  // percent
  TopSpeed,      // m/min, RPM on the rotary axis
  Limiter,       // what limits the top speed
  AccRated,      // g, rad/s² on the rotary axis
  AccPeak,
  RmsShare,  // percent of the rated torque
  Verdict
};
inline constexpr std::size_t kSizingColumnCount = 10;
inline constexpr std::array<TSizingColumn, kSizingColumnCount> kSizingColumns = {
    TSizingColumn::Motor,    TSizingColumn::Brake,   TSizingColumn::Ratio,    TSizingColumn::InertiaRatio,
    TSizingColumn::TopSpeed, TSizingColumn::Limiter, TSizingColumn::AccRated, TSizingColumn::AccPeak,
    TSizingColumn::RmsShare, TSizingColumn::Verdict};

// Title of a column with its unit ("空移速度 (m/min)", "空移速度 (RPM)" on the rotary axis).
QString SizingColumnTitle(TSizingColumn Column, bool Rotary);

// The text of a cell; a figure that could not be had shows "-". Figures with the decimals of the
// targets where they are compared with them.
QString SizingCellText(const TSizingRow& Row, TSizingColumn Column, const TSizingTargets& Targets);

// The row's candidate in words: the motor, "带制动" when braked and "减速比 1:5" with a reducer, joined
// by Separator.
QString SizingCandidateText(const TSizingRow& Row, const QString& Separator = QStringLiteral(" "));

// "通过", "未达目标", "2 警告 1 错误" (warnings and errors, then a missed target) or the fault.
QString SizingVerdictText(const TSizingRow& Row, const TSizingTargets& Targets);

// The severity the verdict is shown with: 0 passing, else svNote for a missed target only, svWarning
// or svError by the worst verdict (svError for a fault).
int SizingVerdictSeverity(const TSizingRow& Row, const TSizingTargets& Targets);

// Unit texts of the targets: "m/min" or "RPM", "g" or "rad/s²".
QString SizingSpeedUnit(bool Rotary);
QString SizingAccelUnit(bool Rotary);
