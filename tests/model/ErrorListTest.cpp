/*
 * Tests for TNCErrorList: AddMsg appends each record in call order, the per-level counters follow
 * each add, Items checks its index at both ends, and Clear empties both the records and the
 * counters.
 */
#include <gtest/gtest.h>

#include "ServoParamCalc.h"

TEST(ErrorList, CountsEveryLevelAndKeepsOrder) {
  TNCErrorList list;
  list.AddMsg(elNone, 1, 0, "none");
  list.AddMsg(elHint, 2, 0, "hint");
  list.AddMsg(elWarning, 3, 0, "warn");
  list.AddMsg(elError, 4, 0, "err");
  list.AddMsg(elFatal, 5, 0, "fatal");
  list.AddMsg(elWarning, 3, 0, "warn");  // same text twice gives two entries

  EXPECT_EQ(list.Count(), 6);
  EXPECT_EQ(list.NotesCount(), 1);
  EXPECT_EQ(list.WarningCount(), 2);
  EXPECT_EQ(list.ErrorCount(), 3);  // elNone, elError and elFatal count as errors
  const char* texts[] = {"none", "hint", "warn", "err", "fatal", "warn"};
  for (int i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.Items(i).Msg, texts[i]);
    // Entry 5 repeats the warning added on row 3, so its row is 3 rather than i + 1.
    EXPECT_EQ(list.Items(i).Line, i == 5 ? 3 : i + 1);
  }
  // An index equal to Count and a negative index both throw.
  EXPECT_THROW(list.Items(6), std::out_of_range);
  EXPECT_THROW(list.Items(-1), std::out_of_range);
}

TEST(ErrorList, RecordReadsBackAsAdded) {
  TNCErrorList list;
  // The escaped backslash puts a backslash and an n in the text, not a newline.
  list.AddMsg(elWarning, 7, 0, "第一行\\n第二行");
  const TNCErrorMsg& m = list.Items(0);
  EXPECT_EQ(m.ErrorLevel, elWarning);
  EXPECT_EQ(m.Line, 7);
  EXPECT_EQ(m.Col, 0);
  EXPECT_TRUE(m.LineNo.empty());
  EXPECT_EQ(m.Msg, "第一行\\n第二行");  // the marker is kept as two characters
}

TEST(ErrorList, AcceptsAnyRowAndEmptyText) {
  TNCErrorList list;
  // A negative row and an empty message are stored as given.
  list.AddMsg(elHint, -3, 9, "");
  EXPECT_EQ(list.Items(0).Line, -3);
  EXPECT_EQ(list.Items(0).Col, 9);
  EXPECT_EQ(list.NotesCount(), 1);
}

TEST(ErrorList, ClearResetsEverything) {
  TNCErrorList list;
  list.AddMsg(elHint, 0, 0, "a");
  list.AddMsg(elWarning, 0, 0, "b");
  list.AddMsg(elError, 0, 0, "c");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.ErrorCount(), 0);
  EXPECT_EQ(list.WarningCount(), 0);
  EXPECT_EQ(list.NotesCount(), 0);
  // After Clear the counters start again from zero.
  list.AddMsg(elError, 0, 0, "again");
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.ErrorCount(), 1);
}

TEST(ErrorList, LevelNumbersAreFixed) {
  EXPECT_EQ(static_cast<int>(elNone), 0);
  EXPECT_EQ(static_cast<int>(elHint), 1);
  EXPECT_EQ(static_cast<int>(elWarning), 2);
  EXPECT_EQ(static_cast<int>(elError), 3);
  EXPECT_EQ(static_cast<int>(elFatal), 4);
  // The level enum must occupy a single byte.
  EXPECT_EQ(sizeof(TNCErrorLevel), 1u);
}
