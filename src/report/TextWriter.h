#pragma once
// Writes the reports of axes as plain text (UTF-8): per axis its report lines, an empty line, then one
// line per message: "行<row>", TAB, "提醒"/"警告"/"错误", TAB, the text.
#include <QByteArray>
#include <vector>

#include "ReportLines.h"

// The text of the axes in order; it ends with a line break in any case.
QByteArray ReportsToText(const std::vector<TAxisReport>& Axes);
