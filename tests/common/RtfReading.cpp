/*
 * Runs the external unrtf tool on an RTF file and turns its HTML output into plain text:
 * ReadWithUnrtf gives the HTML or a failure text, and HtmlBodyText reduces that HTML to lines.
 */
#include "RtfReading.h"

#include <QProcess>
#include <QRegularExpression>

QString ReadWithUnrtf(const QString& fileName) {
  QProcess unrtf;
  unrtf.start("unrtf", {"--html", "--nopict", fileName});
  // A run still going after 20 seconds, or a nonzero exit, gives the failure text instead of
  // output.
  if (!unrtf.waitForFinished(20000) || unrtf.exitCode() != 0) return "unrtf failed: " + unrtf.errorString();
  return QString::fromUtf8(unrtf.readAllStandardOutput());
}

QString HtmlBodyText(const QString& html) {
  QString body = html.mid(html.indexOf("<body>"));
  // Source newlines go first, so only <br> breaks lines.
  body.remove('\n');
  body.replace("<br>", "\n");
  body.remove(QRegularExpression("<[^>]*>"));
  QString text;
  for (qsizetype i = 0; i < body.size(); ++i) {
    if (body[i] != '&') {
      text += body[i];
      continue;
    }
    const qsizetype end = body.indexOf(';', i);
    // An '&' with no later ';' is kept verbatim with the rest.
    if (end < 0) {
      text += body.mid(i);
      break;
    }
    const QString entity = body.mid(i + 1, end - i - 1);
    // "&#65;" gives 'A'; named entities other than amp, lt and gt are dropped.
    if (entity.startsWith('#')) text += QChar(static_cast<char16_t>(entity.mid(1).toInt()));
    if (entity == "amp") text += '&';
    if (entity == "lt") text += '<';
    if (entity == "gt") text += '>';
    i = end;
  }
  return text;
}
