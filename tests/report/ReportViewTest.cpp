/*
 * Tests TReportView over a QTextDocument through the AppendLog helpers: line-break markers,
 * formats for each piece, caret and selection arithmetic with clamping, clearing, and the hook
 * callbacks. Each fixture test builds a fresh document and view, writes through the helpers or
 * ReplaceSelection, and then reads back line text, caret line and character formats. Scroll
 * requests are counted around QCoreApplication::processEvents, because the hook is expected to run
 * from the event loop rather than while writing.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "ReportWriter.h"
#include "TReportView.h"

namespace {

class ReportView : public ::testing::Test {
 protected:
  // Format of the character at Position (the one behind it).
  QTextCharFormat FormatAt(int Position) {
    // Placing the cursor one past Position makes charFormat report the character at Position,
    // since a QTextCursor gives the format of the character before it.
    QTextCursor cursor(&FDocument);
    cursor.setPosition(Position + 1);
    return cursor.charFormat();
  }

  // Declared before FReport, so the document is built first and is destroyed after the view that
  // points to it.
  QTextDocument FDocument;
  TReportView FReport{&FDocument};
};

}  // namespace

TEST_F(ReportView, LineBreakMarkerStartsANewLineAndCaretStaysBehindTheText) {
  // The literal holds a backslash and an n, the two-character marker that AppendLog turns into a
  // line break; the piece gains a leading space, but the text after the marker does not.
  AppendLog(FReport, "a\\nb", clBlack, fsRegular);
  ASSERT_EQ(FReport.LineCount(), 2);
  EXPECT_EQ(FReport.LineText(0), " a");
  EXPECT_EQ(FReport.LineText(1), "b");
  EXPECT_EQ(FReport.CaretLine(), 1);
  EXPECT_EQ(FReport.SelStart(), FReport.LineStart(1) + 1);
  EXPECT_EQ(FReport.SelLength(), 0);
}

TEST_F(ReportView, PiecesWithoutLineBreakContinueTheLine) {
  AppendLogPlain(FReport, "x");
  AppendLogPlain(FReport, "y");
  ASSERT_EQ(FReport.LineCount(), 1);
  EXPECT_EQ(FReport.LineText(0), " x y");
  EXPECT_EQ(FReport.CaretLine(), 0);
}

TEST_F(ReportView, CrLfInTheSelectionReplacementMakesOneLineBreak) {
  FReport.ReplaceSelection("1\r\n2\n3\r4\r\n");
  ASSERT_EQ(FReport.LineCount(), 5);
  EXPECT_EQ(FReport.LineText(0), "1");
  EXPECT_EQ(FReport.LineText(3), "4");
  EXPECT_EQ(FReport.LineText(4), "");
  EXPECT_EQ(FReport.CaretLine(), 4);
}

TEST_F(ReportView, EachPieceCarriesColourStyleFaceAndLogFontSize) {
  FReport.SetFontSize(10);
  AppendLog(FReport, "head\\n", QColor(clGreen), fsBold);
  FReport.SetFontSize(8);
  AppendLog(FReport, "red", QColor(clRed), fsRegular);

  // LineStart(0) + 1 skips the leading space and reads the "h" of "head".
  const QTextCharFormat head = FormatAt(FReport.LineStart(0) + 1);
  EXPECT_EQ(head.fontPointSize(), 10);
  EXPECT_EQ(head.fontWeight(), QFont::Bold);
  EXPECT_EQ(head.foreground().color(), QColor(0, 128, 0));
  EXPECT_EQ(head.fontFamilies().toStringList(), QStringList{"Tahoma"});

  const QTextCharFormat red = FormatAt(FReport.LineStart(1) + 1);
  EXPECT_EQ(red.fontPointSize(), 8);
  EXPECT_EQ(red.fontWeight(), QFont::Normal);
  EXPECT_EQ(red.foreground().color(), QColor(255, 0, 0));
}

TEST_F(ReportView, RowOfAMessageIsTheLineJustWritten) {
  for (const char* line : {"first\\n", "second\\n", "third\\n"}) AppendLogPlain(FReport, line);
  EXPECT_EQ(FReport.CaretLine() - 1, 2);
  EXPECT_EQ(FReport.LineText(2), " third");
}

TEST_F(ReportView, SelectionAndLineOperationsCountAlike) {
  AppendLogPlain(FReport, "one\\ntwo\\nthree");
  // The message panel selects a whole line by its start and text length.
  FReport.SetSelStart(FReport.LineStart(1));
  FReport.SetSelLength(static_cast<int>(FReport.LineText(1).size()));
  EXPECT_EQ(FReport.CaretLine(), 1);
  EXPECT_EQ(FReport.Cursor().selectedText(), "two");

  // Positions clamp to 0 and to characterCount() - 1, because QTextDocument also counts its
  // closing paragraph separator; lengths clamp the same way.
  FReport.SetSelStart(100000);
  EXPECT_EQ(FReport.SelStart(), FDocument.characterCount() - 1);
  FReport.SetSelStart(-3);
  EXPECT_EQ(FReport.SelStart(), 0);
  FReport.SetSelLength(100000);
  EXPECT_EQ(FReport.SelLength(), FDocument.characterCount() - 1);

  // Line numbers out of range give -1 for a start and empty text.
  EXPECT_EQ(FReport.LineStart(3), -1);
  EXPECT_EQ(FReport.LineStart(-1), -1);
  EXPECT_EQ(FReport.LineText(3), "");
}

TEST_F(ReportView, ReplacingASelectionRemovesIt) {
  AppendLogPlain(FReport, "abc");
  FReport.SetSelStart(1);
  FReport.SetSelLength(2);
  FReport.ReplaceSelection("Z");
  // In " abc", a selection from 1 of length 2 covers "ab", which leaves " Zc".
  EXPECT_EQ(FReport.LineText(0), " Zc");
}

TEST_F(ReportView, ClearEmptiesTheDocumentAndPutsTheCaretOnLineZero) {
  AppendLogPlain(FReport, "a\\nb\\nc");
  FReport.Clear();
  EXPECT_TRUE(FDocument.isEmpty());
  EXPECT_EQ(FReport.LineCount(), 1);
  EXPECT_EQ(FReport.CaretLine(), 0);
  AppendLogPlain(FReport, "again\\n");
  EXPECT_EQ(FReport.LineText(0), " again");
  EXPECT_EQ(FReport.CaretLine(), 1);
}

TEST_F(ReportView, ScrollRequestIsPostedAndMerged) {
  int scrolls = 0;
  FReport.SetScrollHook([&scrolls] { ++scrolls; });
  AppendLogPlain(FReport, "a\\n");
  AppendLogPlain(FReport, "b\\n");
  EXPECT_EQ(scrolls, 0) << "the writer must not wait for the scroll";
  // Two appends before the event loop runs produce a single hook call, so the requests merge.
  QCoreApplication::processEvents();
  EXPECT_EQ(scrolls, 1);
  AppendLogPlain(FReport, "c\\n");
  QCoreApplication::processEvents();
  EXPECT_EQ(scrolls, 2);
}

TEST(ReportViewLifetime, PendingScrollOfADestroyedViewIsDropped) {
  QTextDocument document;
  int scrolls = 0;
  {
    TReportView report(&document);
    report.SetScrollHook([&scrolls] { ++scrolls; });
    // The append queues a scroll, and leaving the scope destroys the view before processEvents can
    // deliver it.
    AppendLogPlain(report, "a");
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(scrolls, 0);
}

TEST_F(ReportView, FocusRunsTheFocusHook) {
  int focused = 0;
  FReport.SetFocusHook([&focused] { ++focused; });
  FReport.Focus();
  EXPECT_EQ(focused, 1);
}
