#pragma once
// Reading a report back as lines of formatted runs, and one axis's report with its messages as the
// JSON and text writers take it.
#include <QChar>
#include <QString>
#include <cstdint>
#include <vector>

#include "ServoParamCalc.h"

class QTextDocument;

// A maximal stretch of one line's text with one format.
struct TReportRun {
  QString Text;
  QString Color;  // "#rrggbb", lower case
  bool Bold = false;
  double Size = 0;  // points
};
using TReportLine = std::vector<TReportRun>;

// Every line (text block) of the report in order, the last (possibly empty) one included.
std::vector<TReportLine> ReportLines(const QTextDocument& doc);

// One axis's report as its calculate button left it: the lines, the messages of the run with their
// counts, and the fault that stopped the run (empty when none did).
struct TAxisReport {
  QChar Axis;
  std::vector<TReportLine> Lines;
  std::vector<TNCErrorMsg> Messages;
  std::int32_t Notes = 0;
  std::int32_t Warnings = 0;
  std::int32_t Errors = 0;
  QString Fault;
};

// Reads Report and the messages of Errors into an axis report.
TAxisReport ReadAxisReport(QChar Axis, const QTextDocument& Report, const TNCErrorList& Errors,
                           const QString& Fault);
