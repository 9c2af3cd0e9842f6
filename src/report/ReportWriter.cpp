/*
 * Appends styled text at the end of a report view; the plain variant is black and regular.
 */
#include "ReportWriter.h"

#include <climits>

void AppendLog(TReportView& Report, const QString& Text, const QColor& Color, TFontStyles Style) {
  // INT_MAX puts the caret at the end with an empty selection, so the attributes set next apply
  // only to the inserted piece.
  Report.SetSelStart(INT_MAX);
  Report.SetSelLength(0);
  Report.SetSelAttributes(Color, Style, QString::fromLatin1(kReportFace), Report.FontSize());
  QString piece = QLatin1Char(' ') + Text;
  piece.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
  Report.ReplaceSelection(piece);
  Report.SetSelStart(INT_MAX);
  Report.SetSelLength(0);
  Report.ScrollToBottom();
}

void AppendLogPlain(TReportView& Report, const QString& Text) {
  AppendLog(Report, Text, clBlack, fsRegular);
}
