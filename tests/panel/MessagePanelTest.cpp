// The message panel: rows, icons and counts of ListErrors, the double-click that selects a
// message's report line, the counter buttons, and the report view's hooks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "PanelSetup.h"
#include "QtPrinters.h"
#include "ReportWriter.h"
#include "frmAxisMechParams.h"

namespace {

class MessagePanel : public testing::Test {
 protected:
  QTreeWidgetItem* Row(int AIndex) const { return FPanel.lvMessages->topLevelItem(AIndex); }
  QStringList Captions() const {
    return {FPanel.btnMsgNotes->text(), FPanel.btnMsgWarnings->text(), FPanel.btnMsgErrors->text()};
  }
  // Compares by cache key, so a row or button matches only when it carries the very QIcon held in
  // ilMsgs, not just a similar picture; a null icon never matches, and `at` asserts that the index
  // lies inside the list.
  bool SameIcon(const QIcon& AIcon, int AIndex) const {
    return !AIcon.isNull() && AIcon.cacheKey() == FPanel.ilMsgs.at(AIndex).cacheKey();
  }
  // Shows the panel as the active window, with a report of three lines.
  void ShowWithReport() {
    // The window must be active so that the double-click tests can check where the keyboard focus
    // goes.
    FPanel.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FPanel));
    // Each of the three lines ends with a break, so the document has a fourth, empty block (block
    // 3) that a later test targets.
    AppendLog(FPanel.Report(), QStringLiteral("标题\\n"), QColor(clGreen), fsBold);
    AppendLogPlain(FPanel.Report(), QStringLiteral("惯量比: 12.5 %\\n"));
    AppendLogPlain(FPanel.Report(), QStringLiteral("最大加速度: 0.15 g\\n"));
  }
  // A double-click as the window system delivers it: press and release, then the double-click.
  void DoubleClickRow(int AIndex) {
    // The row's rectangle is in viewport coordinates, so both clicks go to the viewport; the first
    // click makes the row current and selected, which the double-click handler needs.
    const QPoint centre = FPanel.lvMessages->visualItemRect(Row(AIndex)).center();
    QTest::mouseClick(FPanel.lvMessages->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(FPanel.lvMessages->viewport(), Qt::LeftButton, {}, centre);
  }

  TfrmAxisParam FPanel;
};

TEST_F(MessagePanel, ListErrorsShowsOneRowPerMessageWithIconRowAndText) {
  TNCErrorList list;
  list.AddMsg(elWarning, 12, 0, "第一个警告");
  list.AddMsg(elHint, 0, 0, "提示");
  // The embedded break is kept in the row text and makes that row two text lines high, as checked
  // below.
  list.AddMsg(elError, 3, 0, "错误\\n第二行");
  list.AddMsg(elFatal, 4, 0, "致命");
  list.AddMsg(elNone, -1, 0, "");
  list.AddMsg(elWarning, 7, 0, "第二个警告");
  FPanel.ListErrors(list);

  ASSERT_EQ(FPanel.lvMessages->topLevelItemCount(), 6);
  // Icon -1 means the row is expected to have no icon at all; the other icons are ilMsgs indices,
  // level minus one for hint through fatal.
  const struct {
    int Icon;
    const char* Line;
    const char* Text;
    int Data;
  } expected[] = {{1, "行12", "第一个警告", 12}, {0, "行0", "提示", 0}, {2, "行3", "错误\n第二行", 3},
                  {3, "行4", "致命", 4},         {-1, "行-1", "", -1},  {1, "行7", "第二个警告", 7}};
  for (int i = 0; i < 6; ++i) {
    const QTreeWidgetItem* item = Row(i);
    const auto& e = expected[i];
    if (e.Icon < 0) {
      EXPECT_TRUE(item->icon(0).isNull()) << "row " << i;
    } else {
      EXPECT_TRUE(SameIcon(item->icon(0), e.Icon)) << "row " << i;
    }
    EXPECT_EQ(item->text(0), QString::fromUtf8(e.Line)) << "row " << i;
    EXPECT_EQ(item->text(1), QString::fromUtf8(e.Text)) << "row " << i;
    EXPECT_EQ(item->data(0, Qt::UserRole).toInt(), e.Data) << "row " << i;
  }
  // Notes are hints, warnings warnings, errors every other level.
  EXPECT_EQ(Captions(), QStringList({"提醒1个", "警告2个", "错误3个"}));
  // A message with a line break takes a row of two text lines.
  EXPECT_GT(FPanel.lvMessages->visualItemRect(Row(2)).height(),
            FPanel.lvMessages->visualItemRect(Row(1)).height());

  // An empty list removes every row and resets all three counts to zero.
  FPanel.ListErrors(TNCErrorList());
  EXPECT_EQ(FPanel.lvMessages->topLevelItemCount(), 0);
  EXPECT_EQ(Captions(), QStringList({"提醒0个", "警告0个", "错误0个"}));
}

TEST_F(MessagePanel, IconsAreDrawnAtSixteenPixels) {
  ASSERT_EQ(FPanel.ilMsgs.size(), 4);
  // Samples the icon rendered at 16×16, so coordinates run from 0 to 15.
  const auto pixel = [&](int AIcon, int AX, int AY) {
    return FPanel.ilMsgs[AIcon].pixmap(16, 16).toImage().pixelColor(AX, AY);
  };
  for (const QIcon& icon : FPanel.ilMsgs) {
    EXPECT_EQ(icon.pixmap(16, 16).size(), QSize(16, 16));
    EXPECT_EQ(icon.pixmap(16, 16).toImage().pixelColor(15, 0).alpha(), 0) << "transparent corner";
  }
  // Note: a blue bubble with a white letter i.
  EXPECT_GT(pixel(0, 3, 6).blue(), 180);
  EXPECT_LT(pixel(0, 3, 6).red(), 100);
  EXPECT_EQ(pixel(0, 7, 8), QColor(Qt::white));
  // Warning: a yellow triangle with a dark exclamation mark.
  EXPECT_GT(pixel(1, 4, 13).red(), 200);
  EXPECT_GT(pixel(1, 4, 13).green(), 150);
  EXPECT_LT(pixel(1, 4, 13).blue(), 80);
  EXPECT_LT(pixel(1, 7, 7).lightness(), 80);
  // Error and the errors button: a red disc with a white cross.
  for (const int icon : {2, 3}) {
    EXPECT_GT(pixel(icon, 3, 8).red(), 180);
    EXPECT_LT(pixel(icon, 3, 8).green(), 90);
    EXPECT_GT(pixel(icon, 8, 8).lightness(), 220);
  }
  EXPECT_TRUE(SameIcon(FPanel.btnMsgNotes->icon(), 0));
  EXPECT_TRUE(SameIcon(FPanel.btnMsgWarnings->icon(), 1));
  EXPECT_TRUE(SameIcon(FPanel.btnMsgErrors->icon(), 3));
  EXPECT_EQ(FPanel.lvMessages->iconSize(), QSize(16, 16));
}

// The messages are listed in a different order than their report lines, so a match cannot come
// from the row position alone.
TEST_F(MessagePanel, DoubleClickSelectsExactlyTheMessagesReportLine) {
  ShowWithReport();
  TNCErrorList list;
  list.AddMsg(elWarning, 1, 0, "惯量比");
  list.AddMsg(elHint, 0, 0, "标题");
  list.AddMsg(elHint, 2, 0, "加速度");
  FPanel.ListErrors(list);

  const QTextDocument* report = FPanel.mmAllResults->document();
  for (const int i : {0, 1, 2}) {
    const int row = Row(i)->data(0, Qt::UserRole).toInt();
    DoubleClickRow(i);
    const QTextBlock line = report->findBlockByNumber(row);
    const QTextCursor shown = FPanel.mmAllResults->textCursor();
    EXPECT_EQ(shown.selectionStart(), line.position()) << "row " << row;
    // A block's length counts its trailing separator, so the selection ends one position before
    // position + length.
    EXPECT_EQ(shown.selectionEnd(), line.position() + line.length() - 1) << "row " << row;
    EXPECT_EQ(shown.selectedText(), line.text()) << "row " << row;
    EXPECT_EQ(QApplication::focusWidget(), FPanel.mmAllResults) << "row " << row;
  }
  // The last double-click was on row 2's message, block 2; the leading space is written by the
  // report writer, since the appended text has none.
  EXPECT_EQ(FPanel.mmAllResults->textCursor().selectedText(), QStringLiteral(" 最大加速度: 0.15 g"));
}

// With three broken lines the report holds blocks 0 to 3: row data 9 and -1 fall outside it, while
// 3 names the empty last block.
TEST_F(MessagePanel, DoubleClickOnARowBeyondTheReportOrWithoutSelectionDoesNothing) {
  ShowWithReport();
  TNCErrorList list;
  list.AddMsg(elWarning, 1, 0, "惯量比");
  list.AddMsg(elWarning, 3, 0, "the empty line after the last break");
  list.AddMsg(elWarning, 9, 0, "beyond");
  list.AddMsg(elWarning, -1, 0, "before the first line");
  FPanel.ListErrors(list);

  for (const int i : {2, 3}) {
    DoubleClickRow(i);
    EXPECT_FALSE(FPanel.mmAllResults->textCursor().hasSelection()) << "row " << i;
    EXPECT_EQ(QApplication::focusWidget(), FPanel.lvMessages) << "the focus stays where the click put it";
  }
  // The line after the last line break exists (it is empty) and is selected as such.
  DoubleClickRow(1);
  EXPECT_EQ(FPanel.mmAllResults->textCursor().selectionStart(),
            FPanel.mmAllResults->document()->findBlockByNumber(3).position());
  EXPECT_EQ(QApplication::focusWidget(), FPanel.mmAllResults);

  // The main window cleared the report (a configuration was opened): the list still shows the
  // messages.
  FPanel.mmAllResults->clear();
  FPanel.edtMM->setFocus();
  FPanel.lvMessages->setCurrentItem(Row(0));
  // The handler is called directly, without a mouse event, and acts on the list's current
  // selection.
  FPanel.lvMessagesDblClick();
  EXPECT_EQ(QApplication::focusWidget(), FPanel.edtMM);

  // With nothing selected the handler has no row to read, so nothing changes.
  FPanel.lvMessages->clearSelection();
  FPanel.lvMessagesDblClick();
  EXPECT_EQ(QApplication::focusWidget(), FPanel.edtMM);
}

// The counter buttons are checkable: each click toggles them without hiding any row.
TEST_F(MessagePanel, CounterButtonsToggleAndAreReleasedWhenTheMouseLeaves) {
  TNCErrorList list;
  list.AddMsg(elHint, 0, 0, "a");
  list.AddMsg(elWarning, 0, 0, "b");
  FPanel.ListErrors(list);
  FPanel.show();
  for (QToolButton* button : {FPanel.btnMsgNotes, FPanel.btnMsgWarnings, FPanel.btnMsgErrors}) {
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->isChecked()) << button->objectName().toStdString();
  }
  EXPECT_EQ(FPanel.lvMessages->topLevelItemCount(), 2) << "the buttons do not filter the list";
  EXPECT_FALSE(FPanel.lvMessages->topLevelItem(0)->isHidden());

  QTest::mouseClick(FPanel.btnMsgWarnings, Qt::LeftButton);
  EXPECT_FALSE(FPanel.btnMsgWarnings->isChecked()) << "a second click releases it";
  QTest::mouseClick(FPanel.btnMsgWarnings, Qt::LeftButton);

  QEvent leave(QEvent::Leave);
  // A Leave sent to one button releases all three, not only the one the mouse left.
  QApplication::sendEvent(FPanel.btnMsgWarnings, &leave);
  for (const QToolButton* button : {FPanel.btnMsgNotes, FPanel.btnMsgWarnings, FPanel.btnMsgErrors}) {
    EXPECT_FALSE(button->isChecked()) << button->objectName().toStdString();
  }
}

TEST_F(MessagePanel, TheReportScrollsToItsBottomOnceTheWriterIsDone) {
  FPanel.show();
  QScrollBar* bar = FPanel.mmAllResults->verticalScrollBar();
  // 200 lines are more than the viewport holds, so the scroll bar gets a range.
  for (int i = 0; i < 200; ++i) AppendLogPlain(FPanel.Report(), QStringLiteral("第%1行\\n").arg(i));
  // Report() writes into the same document that mmAllResults shows.
  EXPECT_EQ(FPanel.mmAllResults->document(), FPanel.Report().Document());
  // The scroll to the bottom happens after the writes, once the event loop runs, so QTRY_VERIFY
  // keeps polling while events are processed.
  QTRY_VERIFY(bar->maximum() > 0 && bar->value() == bar->maximum());
}

}  // namespace
