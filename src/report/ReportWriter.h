#pragma once
// The report writer: every text of a calculation run reaches its report through AppendLog.
#include <QColor>
#include <QString>

#include "TReportView.h"

// Colours of the report.
inline constexpr QRgb clBlack = qRgb(0, 0, 0);
inline constexpr QRgb clRed = qRgb(255, 0, 0);       // a value that raised a message
inline constexpr QRgb clGreen = qRgb(0, 128, 0);     // section headings, bold
inline constexpr QRgb clPurple = qRgb(128, 0, 128);  // the drive-parameter note line

// Appends Text at the end of Report in Color and Style, face "Tahoma", the report's font size. Every
// two-character sequence backslash n in Text becomes a line break, and one blank goes in front of
// the whole piece. The caret stays at the end; the view is asked to scroll to its bottom.
void AppendLog(TReportView& Report, const QString& Text, const QColor& Color, TFontStyles Style);

// AppendLog in black, regular.
void AppendLogPlain(TReportView& Report, const QString& Text);
