#pragma once
// Writes the reports of axes as JSON: every line as runs of text with colour, weight and size, the
// messages with level, row and text, and their counts, per axis.
#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "ReportLines.h"

// A JSON string literal of text (UTF-8, with the escapes JSON requires).
std::string JsonQuote(const QString& text);

// A JSON number: a whole number below 10^15 in plain digits, any other finite number in the
// shortest form that reads back as the same double (std::to_chars), a value that is not finite null.
std::string JsonNumber(double v);

// {"file": ConfigFile, "axes": [{"axis", "lines", "messages", "counts"[, "fault"]}, ...]} and a line
// break: each line [run, ...] with {"text","color","bold","size"} per run, each message
// {"level","row","col","text"}, the counts {"notes","warnings","errors"}.
QByteArray ReportsToJson(const QString& ConfigFile, const std::vector<TAxisReport>& Axes);
