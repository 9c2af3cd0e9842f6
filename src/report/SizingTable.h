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
  PeakShare,  // percent of the peak torque at the target speed
  RmsShare,   // percent of the rated torque
  Verdict
};
inline constexpr std::size_t kSizingColumnCount = 11;
inline constexpr std::array<TSizingColumn, kSizingColumnCount> kSizingColumns = {
    TSizingColumn::Motor,     TSizingColumn::Brake,    TSizingColumn::Ratio,    TSizingColumn::InertiaRatio,
    TSizingColumn::TopSpeed,  TSizingColumn::Limiter,  TSizingColumn::AccRated, TSizingColumn::AccPeak,
    TSizingColumn::PeakShare, TSizingColumn::RmsShare, TSizingColumn::Verdict};

// Title of a column with its unit ("空移速度 (m/min)", "空移速度 (RPM)" on the rotary axis).
QString SizingColumnTitle(TSizingColumn Column, bool Rotary);

// The text of a cell; a figure that could not be had shows "-". Figures with the decimals of the
// targets where they are compared with them.
QString SizingCellText(const TSizingRow& Row, TSizingColumn Column, const TSizingTargets& Targets);

// The row's candidate in words: the motor, "带制动" when braked and "减速比 1:5" with a reducer, joined
// by Separator.
QString SizingCandidateText(const TSizingRow& Row, const QString& Separator = QStringLiteral(" "));

// The words of a rule a row fails: "速度不足", "峰值转矩不足", "有效转矩过大", "惯量比过大", "有错误".
QString SizingRuleText(TSizingRule Rule);
// The rules Row fails at Targets in words, in rule order, joined by "、"; empty when it passes.
QString SizingFailText(const TSizingRow& Row, const TSizingTargets& Targets);

// "通过", the rules it fails (SizingFailText) or "计算出错: " and the fault.
QString SizingVerdictText(const TSizingRow& Row, const TSizingTargets& Targets);

// The severity the verdict is shown with: 0 passing, svError when it fails for an error (a fault
// included), else svWarning.
int SizingVerdictSeverity(const TSizingRow& Row, const TSizingTargets& Targets);

// Every message of the row's run for the axis AxisLabel, one per line, as the message list words
// them; empty without messages.
QString SizingMessagesText(const TSizingRow& Row, const QString& AxisLabel);

// Unit texts of the targets: "m/min" or "RPM", "g" or "rad/s²".
QString SizingSpeedUnit(bool Rotary);
QString SizingAccelUnit(bool Rotary);
