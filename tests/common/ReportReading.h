#pragma once
// Reading a report back in tests: its lines as the user sees them (text, colour and weight of the
// first character) and the messages of a message list, with readable failure output.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ReportWriter.h"
#include "ServoParamCalc.h"

struct TLine {
  QString Text;
  QRgb Color = clBlack;
  bool Bold = false;
  bool operator==(const TLine&) const = default;
};

inline void PrintTo(const TLine& ALine, std::ostream* AOut) {
  *AOut << '"' << ALine.Text.toStdString() << "\" #" << std::hex << (ALine.Color & 0xFFFFFF) << std::dec
        << (ALine.Bold ? " bold" : "");
}

inline TLine Black(const QString& AText) {
  return {AText, clBlack, false};
}
inline TLine Red(const QString& AText) {
  return {AText, clRed, false};
}
inline TLine GreenBold(const QString& AText) {
  return {AText, clGreen, true};
}
inline TLine PurpleBold(const QString& AText) {
  return {AText, clPurple, true};
}

// Line ALine of the document.
inline TLine LineOf(const QTextDocument& ADocument, int ALine) {
  const QTextBlock block = ADocument.findBlockByNumber(ALine);
  QTextCursor cursor(block);
  cursor.setPosition(block.position() + (block.length() > 1 ? 1 : 0));
  const QTextCharFormat format = cursor.charFormat();
  return {block.text(), format.foreground().color().rgb(), format.fontWeight() >= QFont::Bold};
}

// Every line of the document from AFirst on.
inline std::vector<TLine> LinesOf(const QTextDocument& ADocument, int AFirst = 0) {
  std::vector<TLine> lines;
  for (int i = AFirst; i < ADocument.blockCount(); ++i) lines.push_back(LineOf(ADocument, i));
  return lines;
}

// A message as the message list holds it (the column is always 0).
struct TMsg {
  TNCErrorLevel Level;
  std::int32_t Row;
  std::string Text;
  bool operator==(const TMsg&) const = default;
};

inline void PrintTo(const TMsg& AMsg, std::ostream* AOut) {
  *AOut << "level " << int(AMsg.Level) << " row " << AMsg.Row << " \"" << AMsg.Text << '"';
}

inline std::vector<TMsg> MessagesOf(const TNCErrorList& AList) {
  std::vector<TMsg> messages;
  for (std::int32_t i = 0; i < AList.Count(); ++i) {
    const TNCErrorMsg& msg = AList.Items(i);
    messages.push_back({msg.ErrorLevel, msg.Line, msg.Msg});
  }
  return messages;
}
