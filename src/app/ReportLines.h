#pragma once
// Reading a report back as lines of formatted runs, and writing it as JSON or plain text.
#include <QString>
#include <string>
#include <vector>

class QTextDocument;
class TNCErrorList;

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

// A JSON string literal of text (UTF-8, with the escapes JSON requires).
std::string JsonQuote(const QString& text);

// A JSON number: a whole number below 10^15 in plain digits, any other finite number in the
// shortest form that reads back as the same double (std::to_chars), a value that is not finite null.
std::string JsonNumber(double v);

// The JSON value of one line: [run, ...] with {"text","color","bold","size"} per run.
std::string LineToJson(const TReportLine& line);

// The JSON array of the messages: [{"level","row","col","text"}, ...].
std::string MessagesToJson(const TNCErrorList& list);

// The counts object {"notes","warnings","errors"}.
std::string CountsToJson(const TNCErrorList& list);

// One line per message: "行<row>", TAB, "提醒"/"警告"/"错误", TAB, the text.
QString MessagesToText(const TNCErrorList& list);
