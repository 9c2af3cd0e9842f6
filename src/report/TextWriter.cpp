#include "TextWriter.h"

#include <QString>

#include "ServoConstants.h"

QByteArray ReportsToText(const std::vector<TAxisReport>& Axes) {
  QString out;
  // Each report ends with an empty line and each message with a line break; the whole text ends
  // with one in any case.
  for (const TAxisReport& o : Axes) {
    for (const TReportLine& line : o.Lines) {
      for (const TReportRun& run : line) out += run.Text;
      out += u'\n';
    }
    out += u'\n';
    for (const TNCErrorMsg& m : o.Messages) {
      out += QStringLiteral("行") + QString::number(m.Line) + u'\t' +
             QString::fromUtf8(SeverityText(SeverityOf(m.ErrorLevel)).data()) + u'\t' +
             QString::fromStdString(m.Msg) + u'\n';
    }
  }
  if (!out.endsWith(u'\n')) out += u'\n';
  return out.toUtf8();
}
