/*
 * Turns a report document into lines of formatted runs, and writes those lines and the message
 * list as JSON or text. ReportLines walks the document's blocks and fragments, merging
 * neighbouring fragments whose colour, weight and size agree. JsonQuote and JsonNumber are the
 * shared encoders behind the line, message and count writers.
 */
#include "ReportLines.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "ServoConstants.h"
#include "ServoParamCalc.h"

namespace {

TReportRun RunOf(const QTextFragment& fragment) {
  const QTextCharFormat format = fragment.charFormat();
  TReportRun run;
  run.Text = fragment.text();
  // Lower-case #rrggbb, so SameFormat can compare colours as plain strings.
  run.Color = format.foreground().color().name(QColor::HexRgb).toLower();
  // Any weight at or above QFont::Bold counts as bold.
  run.Bold = format.fontWeight() >= QFont::Bold;
  run.Size = format.fontPointSize();
  return run;
}

bool SameFormat(const TReportRun& a, const TReportRun& b) {
  // The text is not compared, and sizes must match exactly.
  return a.Color == b.Color && a.Bold == b.Bold && a.Size == b.Size;
}

}  // namespace

std::string JsonNumber(double v) {
  if (!std::isfinite(v)) return "null";
  // Whole numbers below 10^15 in magnitude print as integers: 3.0 gives 3, and -0.0 gives 0. 2.5
  // falls through to std::to_chars and gives 2.5. 1e20 is whole but too large for this branch and
  // gives 1e+20.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::array<char, 32> buffer{};
  const std::to_chars_result end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  return std::string(buffer.data(), end.ptr);
}

std::vector<TReportLine> ReportLines(const QTextDocument& doc) {
  std::vector<TReportLine> lines;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    TReportLine line;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Empty fragments add no run, so a block holding only empty fragments yields an empty line.
      if (!fragment.isValid() || fragment.text().isEmpty()) continue;
      TReportRun run = RunOf(fragment);
      if (!line.empty() && SameFormat(line.back(), run)) {
        line.back().Text += run.Text;
      } else {
        line.push_back(std::move(run));
      }
    }
    // Every block yields one entry, so an empty block keeps its place as an empty line.
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string JsonQuote(const QString& text) {
  const std::string utf8 = text.toStdString();
  std::string out = "\"";
  // Works on the UTF-8 bytes. The bytes of multi-byte characters are at or above 0x80 and pass
  // through unchanged.
  for (unsigned char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

std::string LineToJson(const TReportLine& line) {
  std::string out = "[";
  for (std::size_t i = 0; i < line.size(); ++i) {
    const TReportRun& run = line[i];
    if (i > 0) out += ", ";
    out += "{\"text\": " + JsonQuote(run.Text) + ", \"color\": " + JsonQuote(run.Color) +
           ", \"bold\": " + (run.Bold ? "true" : "false") + ", \"size\": " + JsonNumber(run.Size) + "}";
  }
  out += "]";
  return out;
}

std::string MessagesToJson(const TNCErrorList& list) {
  std::string out = "[";
  for (int i = 0; i < list.Count(); ++i) {
    const TNCErrorMsg& m = list.Items(i);
    if (i > 0) out += ", ";
    // The level is the enum's integer value; row and col are the message's Line and Col.
    out += "{\"level\": " + std::to_string(static_cast<int>(m.ErrorLevel)) +
           ", \"row\": " + std::to_string(m.Line) + ", \"col\": " + std::to_string(m.Col) +
           ", \"text\": " + JsonQuote(QString::fromStdString(m.Msg)) + "}";
  }
  out += "]";
  return out;
}

std::string CountsToJson(const TNCErrorList& list) {
  return "{\"notes\": " + std::to_string(list.NotesCount()) +
         ", \"warnings\": " + std::to_string(list.WarningCount()) +
         ", \"errors\": " + std::to_string(list.ErrorCount()) + "}";
}

QString MessagesToText(const TNCErrorList& list) {
  QString out;
  for (int i = 0; i < list.Count(); ++i) {
    const TNCErrorMsg& m = list.Items(i);
    out += QStringLiteral("行") + QString::number(m.Line) + u'\t' +
           QString::fromUtf8(SeverityText(SeverityOf(m.ErrorLevel)).data()) + u'\t' +
           QString::fromStdString(m.Msg) + u'\n';
  }
  return out;
}
