/*
 * Keeps one caret and selection over a QTextDocument through a single QTextCursor, clamping every
 * position to the document. Text replaces the selection in a stored character format, with each
 * line break turned into one new block, and line queries map straight to blocks. Scrolling and
 * focusing are passed to hooks set by the widget's owner. The scroll request is posted through the
 * event loop, and repeated requests are merged into one.
 */
#include "TReportView.h"

#include <QFont>
#include <QObject>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

TReportView::TReportView(QTextDocument* Document)
    : FDocument(Document), FCursor(Document), FPostTarget(std::make_unique<QObject>()) {
  FDocument->setUndoRedoEnabled(false);
}

TReportView::~TReportView() = default;

int TReportView::EndPosition() const {
  // characterCount includes the closing paragraph separator, so one less is the last position a
  // cursor can take; an empty document gives 0.
  return FDocument->characterCount() - 1;
}

void TReportView::SetSelStart(int Position) {
  FCursor.setPosition(std::clamp(Position, 0, EndPosition()));
}

void TReportView::SetSelLength(int Count) {
  const int start = SelStart();
  // Moving without KeepAnchor collapses any old selection, so the anchor lies at the start before
  // the end is moved.
  FCursor.setPosition(start);
  // A negative Count selects nothing; with start 5, Count 10 and end 12 the selection is 5..12,
  // length 7.
  FCursor.setPosition(std::clamp(start + std::max(Count, 0), start, EndPosition()), QTextCursor::KeepAnchor);
}

int TReportView::SelStart() const {
  return FCursor.selectionStart();
}

int TReportView::SelLength() const {
  return FCursor.selectionEnd() - FCursor.selectionStart();
}

QTextCharFormat ReportCharFormat(const QColor& Color, TFontStyles Style, const QString& FaceName,
                                 int PointSize) {
  QTextCharFormat format;
  format.setForeground(Color);
  format.setFontWeight(Style == fsBold ? QFont::Bold : QFont::Normal);
  format.setFontFamilies(QStringList{FaceName});
  format.setFontPointSize(PointSize);
  return format;
}

void TReportView::SetSelAttributes(const QColor& Color, TFontStyles Style, const QString& FaceName,
                                   int PointSize) {
  FSelFormat = ReportCharFormat(Color, Style, FaceName, PointSize);
}

void TReportView::ReplaceSelection(const QString& Text) {
  FCursor.removeSelectedText();
  // QTextCursor::insertText would turn both characters of a CR LF into a block each, so the lines
  // are split here and every break becomes exactly one new block in the same format.
  qsizetype lineBegin = 0;
  // The loop runs up to i == size so that the last line is flushed. For "a\r\nb": "a" is inserted
  // at the CR, the LF is skipped, a block is inserted, and "b" is inserted at the end.
  for (qsizetype i = 0; i <= Text.size(); ++i) {
    const bool atEnd = i == Text.size();
    if (!atEnd && Text[i] != QLatin1Char('\r') && Text[i] != QLatin1Char('\n')) continue;
    if (i > lineBegin) FCursor.insertText(Text.mid(lineBegin, i - lineBegin), FSelFormat);
    if (atEnd) break;
    // Only a CR directly followed by LF counts as one break; "\n\n" or "\r\r" gives two new
    // blocks, that is one empty line.
    if (Text[i] == QLatin1Char('\r') && i + 1 < Text.size() && Text[i + 1] == QLatin1Char('\n')) ++i;
    // Reusing the current block's format keeps paragraph settings on the new line, while
    // FSelFormat keeps the character format going.
    FCursor.insertBlock(FCursor.blockFormat(), FSelFormat);
    lineBegin = i + 1;
  }
}

int TReportView::CaretLine() const {
  return FDocument->findBlock(SelStart()).blockNumber();
}

int TReportView::LineCount() const {
  return FDocument->blockCount();
}

int TReportView::LineStart(int Line) const {
  const QTextBlock block = FDocument->findBlockByNumber(Line);
  return block.isValid() ? block.position() : -1;
}

QString TReportView::LineText(int Line) const {
  const QTextBlock block = FDocument->findBlockByNumber(Line);
  return block.isValid() ? block.text() : QString();
}

void TReportView::Clear() {
  FDocument->clear();
  // A fresh cursor sits at position 0 with no selection, whatever the old cursor held.
  FCursor = QTextCursor(FDocument);
}

void TReportView::ScrollToBottom() {
  if (!FScrollHook || FScrollPending) return;
  FScrollPending = true;
  QMetaObject::invokeMethod(
      FPostTarget.get(),
      [this] {
        // The flag is cleared before the hook runs, so a scroll requested from inside the hook is
        // queued again rather than dropped.
        FScrollPending = false;
        // The hook is checked again because it may have been reset while the request was waiting.
        if (FScrollHook) FScrollHook();
      },
      Qt::QueuedConnection);
}

void TReportView::Focus() {
  if (FFocusHook) FFocusHook();
}
