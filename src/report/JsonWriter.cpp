/*
 * Builds the JSON text by hand in a std::string. JsonQuote and JsonNumber make the scalar
 * literals, the anonymous-namespace helpers write a line, the messages and the counts, and
 * ReportsToJson wraps them per axis with line breaks and indents. Keys always come out in the same
 * fixed order.
 */
#include "JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// A line is an array of runs; the size goes through JsonNumber, so a NaN size becomes null.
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

// The level is written as the enum's integer, and row and col as Line and Col. The text is
// converted to QString only so that JsonQuote can be reused.
std::string MessagesToJson(const std::vector<TNCErrorMsg>& messages) {
  std::string out = "[";
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const TNCErrorMsg& m = messages[i];
    if (i > 0) out += ", ";
    out += "{\"level\": " + std::to_string(static_cast<int>(m.ErrorLevel)) +
           ", \"row\": " + std::to_string(m.Line) + ", \"col\": " + std::to_string(m.Col) +
           ", \"text\": " + JsonQuote(QString::fromStdString(m.Msg)) + "}";
  }
  out += "]";
  return out;
}

std::string CountsToJson(const TAxisReport& axis) {
  return "{\"notes\": " + std::to_string(axis.Notes) + ", \"warnings\": " + std::to_string(axis.Warnings) +
         ", \"errors\": " + std::to_string(axis.Errors) + "}";
}

}  // namespace

// Whole numbers below 1e15 in magnitude print as integers (3.0 gives 3), and the cap keeps the
// long long cast in range. Any other finite value uses to_chars' shortest round-trip form, which
// fits the 32-character buffer.
std::string JsonNumber(double v) {
  if (!std::isfinite(v)) return "null";
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::array<char, 32> buffer{};
  const std::to_chars_result end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  return std::string(buffer.data(), end.ptr);
}

std::string JsonQuote(const QString& text) {
  const std::string utf8 = text.toStdString();
  std::string out = "\"";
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

// The fault key appears only for an axis whose Fault is not empty; ConfigFile is written as given.
QByteArray ReportsToJson(const QString& ConfigFile, const std::vector<TAxisReport>& Axes) {
  std::string out = "{\"file\": " + JsonQuote(ConfigFile) + ", \"axes\": [";
  for (std::size_t a = 0; a < Axes.size(); ++a) {
    const TAxisReport& o = Axes[a];
    if (a > 0) out += ", ";
    out += "\n  {\"axis\": " + JsonQuote(QString(o.Axis)) + ", \"lines\": [";
    for (std::size_t i = 0; i < o.Lines.size(); ++i)
      out += (i > 0 ? ",\n    " : "\n    ") + LineToJson(o.Lines[i]);
    out += "],\n   \"messages\": " + MessagesToJson(o.Messages) + ",\n   \"counts\": " + CountsToJson(o);
    if (!o.Fault.isEmpty()) out += ",\n   \"fault\": " + JsonQuote(o.Fault);
    out += "}";
  }
  out += "]}\n";
  return QByteArray::fromStdString(out);
}
