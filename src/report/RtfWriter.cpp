#include "RtfWriter.h"

#include "AtomicFile.h"

#include <QColor>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Font and colour tables, in the order of first use.
class TRtfTables final {
 public:
  int FontIndex(const QString& Face) {
    const qsizetype i = FFonts.indexOf(Face);
    if (i >= 0) return static_cast<int>(i);
    FFonts.append(Face);
    return static_cast<int>(FFonts.size() - 1);
  }
  // 0 is the reader's automatic colour; the table proper starts at 1.
  int ColorIndex(QRgb Rgb) {
    for (std::size_t i = 0; i < FColors.size(); ++i) {
      if (FColors[i] == Rgb) return static_cast<int>(i + 1);
    }
    FColors.push_back(Rgb);
    return static_cast<int>(FColors.size());
  }
  const QStringList& Fonts() const { return FFonts; }
  const std::vector<QRgb>& Colors() const { return FColors; }

 private:
  QStringList FFonts;
  std::vector<QRgb> FColors;
};

// Text for the inside of an RTF group: \ { } escaped, tab and line separator as control words,
// other control characters dropped, everything beyond ASCII as \uN? per UTF-16 code unit (a
// character beyond U+FFFF thus as its surrogate pair). Some readers (unrtf) take the whole rest of
// the word after \uN? as its replacement, so an empty group ends the word before plain text.
void AppendEscaped(QByteArray& out, const QString& text) {
  bool afterUnicode = false;
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if ((u < 0x20 && u != u'\t') || u == 0xFFFC) continue;
    const bool plain = u >= 0x20 && u < 0x80 && u != u'\\' && u != u'{' && u != u'}';
    if (plain && afterUnicode) out += "{}";
    afterUnicode = false;
    if (plain) {
      out += static_cast<char>(u);
    } else if (u == u'\\' || u == u'{' || u == u'}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u == u'\t') {
      out += "\\tab ";
    } else if (u == 0x2028) {
      out += "\\line ";
    } else {
      out += "\\u";
      out += QByteArray::number(static_cast<int>(static_cast<std::int16_t>(u)));
      out += '?';
      afterUnicode = true;
    }
  }
}

QString FaceOf(const QTextCharFormat& format, const QFont& fallback) {
  const QStringList families = format.fontFamilies().toStringList();
  if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
  return fallback.family();
}

double PointSizeOf(const QTextCharFormat& format, const QFont& fallback) {
  const double size = format.fontPointSize();
  return size > 0 ? size : fallback.pointSizeF();
}

// One fragment of equal format as a group: {\fN\fsN\cfN\b text}.
void AppendFragment(QByteArray& out, const QTextFragment& fragment, const QFont& base, TRtfTables& tables) {
  const QTextCharFormat format = fragment.charFormat();
  out += "{\\f" + QByteArray::number(tables.FontIndex(FaceOf(format, base)));
  const double points = PointSizeOf(format, base);
  if (points > 0) out += "\\fs" + QByteArray::number(static_cast<int>(std::lround(points * 2)));
  const bool hasColor = format.foreground().style() != Qt::NoBrush;
  out += "\\cf" + QByteArray::number(hasColor ? tables.ColorIndex(format.foreground().color().rgb()) : 0);
  if (format.fontWeight() >= QFont::Bold) out += "\\b";
  out += ' ';
  AppendEscaped(out, fragment.text());
  out += '}';
}

QByteArray Header(const TRtfTables& tables) {
  // Code page 936 and character set 134 (GB2312) tell readers without \u support how to show the
  // report; with \uc1 each \uN is followed by one replacement character, the '?'.
  QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\r\n{\\fonttbl";
  for (int i = 0; i < tables.Fonts().size(); ++i) {
    out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset134 ";
    AppendEscaped(out, tables.Fonts()[i]);
    out += ";}";
  }
  out += "}\r\n{\\colortbl;";
  for (const QRgb rgb : tables.Colors()) {
    out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) + "\\blue" +
           QByteArray::number(qBlue(rgb)) + ';';
  }
  out += "}\r\n";
  return out;
}

}  // namespace

QByteArray ReportToRtf(const QTextDocument& Report) {
  TRtfTables tables;
  const QFont base = Report.defaultFont();
  tables.FontIndex(base.family());  // \deff0: the document's own face
  QByteArray body = "\\pard\\plain\r\n";
  for (QTextBlock block = Report.begin(); block.isValid(); block = block.next()) {
    if (block != Report.begin()) body += "\\par\r\n";
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().isValid()) AppendFragment(body, it.fragment(), base, tables);
    }
  }
  return Header(tables) + body + "}\r\n";
}

void SaveReportToRtf(const QTextDocument& Report, const QString& FileName) {
  WriteFileAtomically(FileName, ReportToRtf(Report));
}
