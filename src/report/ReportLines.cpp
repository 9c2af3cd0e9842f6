/*
 * Reads a report document back block by block into lines of runs, merging neighbouring fragments
 * of equal colour, weight and size. It then bundles those lines with an error list's messages and
 * counts into one axis report.
 */
#include "ReportLines.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

TReportRun RunOf(const QTextFragment& fragment) {
  const QTextCharFormat format = fragment.charFormat();
  TReportRun run;
  run.Text = fragment.text();
  // The colour is lower-cased so equal colours compare equal as text in SameFormat.
  run.Color = format.foreground().color().name(QColor::HexRgb).toLower();
  // Any weight at or above Bold counts as bold, so heavier weights merge with bold runs.
  run.Bold = format.fontWeight() >= QFont::Bold;
  run.Size = format.fontPointSize();
  return run;
}

// The face is not compared, so fragments that differ only in face merge into one run.
bool SameFormat(const TReportRun& a, const TReportRun& b) {
  return a.Color == b.Color && a.Bold == b.Bold && a.Size == b.Size;
}

}  // namespace

std::vector<TReportLine> ReportLines(const QTextDocument& doc) {
  std::vector<TReportLine> lines;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    TReportLine line;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Invalid or empty fragments are skipped, so a block without text still yields a line, just
      // an empty one.
      if (!fragment.isValid() || fragment.text().isEmpty()) continue;
      TReportRun run = RunOf(fragment);
      if (!line.empty() && SameFormat(line.back(), run)) {
        line.back().Text += run.Text;
      } else {
        line.push_back(std::move(run));
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

TAxisReport ReadAxisReport(QChar Axis, const QTextDocument& Report, const TNCErrorList& Errors,
                           const QString& Fault) {
  TAxisReport axis;
  axis.Axis = Axis;
  axis.Lines = ReportLines(Report);
  // Messages are copied in list order; the counts come from the list's own totals, not from
  // recounting these messages.
  for (std::int32_t i = 0; i < Errors.Count(); ++i) axis.Messages.push_back(Errors.Items(i));
  axis.Notes = Errors.NotesCount();
  axis.Warnings = Errors.WarningCount();
  axis.Errors = Errors.ErrorCount();
  axis.Fault = Fault;
  return axis;
}
