#pragma once
// The report view: a rich-text document in which one report line is one text block. It keeps its own
// caret and selection over the document; what only a widget can do (show the caret, scroll, take the
// focus) is left to hooks that the owner of the widget sets.
#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <cstdint>
#include <functional>
#include <memory>

class QObject;
class QTextDocument;

// Font style of a piece of report text: regular or bold.
enum TFontStyles : std::uint8_t { fsRegular = 0, fsBold = 1 };

// Point sizes of report text: on screen, and in the exported and printed composition.
inline constexpr int kReportFontSize = 8;
inline constexpr int kExportFontSize = 10;
// The face of all report text.
inline constexpr const char* kReportFace = "Tahoma";

// The character format of report text in Color, Style, FaceName and PointSize.
QTextCharFormat ReportCharFormat(const QColor& Color, TFontStyles Style, const QString& FaceName,
                                 int PointSize);

class TReportView final {
 public:
  // Works on Document, which it does not own and which must outlive the view. Undo is switched off
  // on the document: a report is only ever appended to and cleared.
  explicit TReportView(QTextDocument* Document);
  ~TReportView();
  TReportView(const TReportView&) = delete;
  TReportView& operator=(const TReportView&) = delete;

  QTextDocument* Document() const { return FDocument; }

  // Point size of the report text appended from now on: 8, and 10 for the export composition.
  int FontSize() const { return FFontSize; }
  void SetFontSize(int PointSize) { FFontSize = PointSize; }
  // The caret and selection, for a widget that shows them.
  const QTextCursor& Cursor() const { return FCursor; }

  // Character positions count a line break as one character. A start past the end puts the
  // selection start at the end of the document; a negative start counts as 0.
  void SetSelStart(int Position);
  // Selects Count characters from the selection start (clipped at the end of the document).
  void SetSelLength(int Count);
  int SelStart() const;
  int SelLength() const;

  // The format of text inserted in place of the selection from now on.
  void SetSelAttributes(const QColor& Color, TFontStyles Style, const QString& FaceName, int PointSize);
  // Replaces the selection by Text in the current selection attributes. CR LF (or a lone CR or LF)
  // starts a new line, that is a new text block; the caret ends behind the inserted text.
  void ReplaceSelection(const QString& Text);

  // Zero-based index of the line holding the selection start.
  int CaretLine() const;
  int LineCount() const;
  // Position of the first character of Line; -1 for a line that does not exist.
  int LineStart(int Line) const;
  // Text of Line without its line break; empty for a line that does not exist.
  QString LineText(int Line) const;

  // Empties the document; the caret is on line 0.
  void Clear();

  // Asks for the view to be scrolled to its bottom without waiting: the scroll hook runs from the
  // event loop once the current handler has returned. Requests made before it runs are merged.
  void ScrollToBottom();
  // Gives the view the input focus so that it shows its selection: runs the focus hook now, which
  // for a text edit copies Cursor() into the widget and focuses it.
  void Focus();

  void SetScrollHook(std::function<void()> Hook) { FScrollHook = std::move(Hook); }
  void SetFocusHook(std::function<void()> Hook) { FFocusHook = std::move(Hook); }

 private:
  int EndPosition() const;

  QTextDocument* FDocument;
  QTextCursor FCursor;
  QTextCharFormat FSelFormat;
  std::function<void()> FScrollHook;
  std::function<void()> FFocusHook;
  // Receiver of the posted scroll request; going with the view, it cancels a request still pending.
  std::unique_ptr<QObject> FPostTarget;
  bool FScrollPending = false;
  int FFontSize = kReportFontSize;
};
