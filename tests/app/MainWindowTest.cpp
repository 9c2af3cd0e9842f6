// Start-up, the file commands and the last-file memory of the main window.
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include "AppFixture.h"
#include "ReportWriter.h"
#include "ServoParamCalc.h"
#include "frmAxisMechParams.h"
#include "uMechConfig.h"

namespace {

// Only the end of the read-failure message is compared, because the test does not pin down the
// text that comes before it.
const QString kReadFailureSuffix = QStringLiteral(", 读取参数失败，使用默认参数初始化");

// Reads the last-file entry from QSettings. A missing key gives an invalid QVariant, whose
// toString() is empty.
QString RememberedPath() {
  return QSettings(QStringLiteral("Velmaront"), QStringLiteral("Movadrix"))
      .value(QStringLiteral("XMLPath"))
      .toString();
}

// The Y panel's load mass as shown, and as the record holds it.
double ShownLoad(TfrmServoCalc& w) {
  // frmAxisParam2() is called rather than read as a field, so reading the shown load also makes
  // the Y panel if it does not exist yet.
  return w.frmAxisParam2()->ceLoadMass->Value();
}
double RecordLoad(const TfrmServoCalc& w) {
  // Comparing this with ShownLoad tells whether panel edits have been written into the
  // configuration record.
  return w.Config().Axis(2)->LoadMass;
}

}  // namespace

TEST_F(AppTest, FirstStartUsesDefaultsAndTheFirstSaveWritesTheChosenFile) {
  auto w = StartWindow();
  // The version text is built from the patch and tweak numbers of the test build.
  EXPECT_EQ(TfrmServoCalc::GetVersionText(),
            QStringLiteral("%1.%2").arg(SERVO_TEST_VERSION_PATCH).arg(SERVO_TEST_VERSION_TWEAK));
  EXPECT_EQ(MainTitle, QStringLiteral(" 栎澜 - 伺服参数计算工具 V") + TfrmServoCalc::GetVersionText());
  EXPECT_EQ(w->windowTitle(), MainTitle);
  EXPECT_EQ(w->FileName(), QStringLiteral("default.xml"));
  EXPECT_TRUE(Dialogs->Messages.isEmpty());
  EXPECT_EQ(ShownLoad(*w), 40);
  EXPECT_EQ(w->frmAxisParam1->cbTransMech->currentIndex(), 1);
  EXPECT_EQ(w->pcCalcTools->currentIndex(), 0);
  EXPECT_EQ(w->pcCalcTools->tabText(0), QStringLiteral("  X  轴 "));
  EXPECT_EQ(w->pcCalcTools->tabText(2), QStringLiteral("  B  轴 "));
  // The default name is only a name: nothing exists on disk until the first save.
  EXPECT_FALSE(QFileInfo::exists(Path("default.xml")));

  Dialogs->SaveAnswer = Path("default.xml");
  w->btnSaveParamsClick();
  // SaveFilters gains one entry per save dialog shown. One entry means that Save on the
  // never-saved default file asked for a name.
  EXPECT_EQ(Dialogs->SaveFilters.size(), 1) << "the first Save asks for a name";
  EXPECT_TRUE(QFileInfo::exists(Path("default.xml")));
  EXPECT_EQ(RememberedPath(), Path("default.xml"));
  EXPECT_EQ(w->windowTitle(), Path("default.xml") + MainTitle);
  // The saved file holds the B axis element even though the B tab was never shown.
  EXPECT_TRUE(ReadFile(Path("default.xml")).contains(QStringLiteral("<AxisB ")));
}

TEST_F(AppTest, OpenSaveAsSaveFollowsTheCurrentFile) {
  const QString a = Path("a.xml");
  const QString b = Path("b.xml");
  {
    auto w = StartWindow();
    w->frmAxisParam2()->ceLoadMass->SetValue(55);
    Dialogs->SaveAnswer = a;
    w->btnSaveAsParamsClick();
  }
  // Removing the remembered path makes the next window start from defaults instead of reopening
  // a.xml.
  QSettings(QStringLiteral("Velmaront"), QStringLiteral("Movadrix")).remove(QStringLiteral("XMLPath"));
  {
    auto w = StartWindow();
    EXPECT_EQ(ShownLoad(*w), 40);  // nothing remembered: defaults
    Dialogs->OpenAnswer = a;
    w->btnImportParamsClick();
    EXPECT_EQ(w->windowTitle(), a + MainTitle);
    EXPECT_EQ(ShownLoad(*w), 55);
    // Opening a file does not touch the remembered path; only a save writes it, as the check of b
    // below shows.
    EXPECT_TRUE(RememberedPath().isEmpty());  // open does not remember

    w->frmAxisParam2()->ceLoadMass->SetValue(66);
    Dialogs->SaveAnswer = b;
    w->btnSaveAsParamsClick();
    w->frmAxisParam2()->ceLoadMass->SetValue(77);
    // After Save As, plain Save writes to b, so a keeps its 55.
    w->btnSaveParamsClick();
    EXPECT_EQ(w->windowTitle(), b + MainTitle);
    EXPECT_EQ(RememberedPath(), b);
    EXPECT_TRUE(ReadFile(b).contains(QStringLiteral("LoadMass=\"77\"")));
    EXPECT_TRUE(ReadFile(a).contains(QStringLiteral("LoadMass=\"55\"")));
  }
  // The next start reopens the remembered b with its last saved load of 77.
  auto next = StartWindow();
  EXPECT_EQ(next->windowTitle(), b + MainTitle);
  EXPECT_EQ(ShownLoad(*next), 77);
}

TEST_F(AppTest, OpenWithoutSaveLeavesTheRememberedFile) {
  const QString saved = Path("saved.xml");
  const QString other = Path("other.xml");
  {
    auto w = StartWindow();
    Dialogs->SaveAnswer = other;
    w->btnSaveAsParamsClick();
    Dialogs->SaveAnswer = saved;
    w->btnSaveAsParamsClick();
    Dialogs->OpenAnswer = other;
    w->btnImportParamsClick();
    EXPECT_EQ(w->windowTitle(), other + MainTitle);
  }
  auto next = StartWindow();
  // The last file saved, not the last file opened, is the one the next start uses.
  EXPECT_EQ(next->FileName(), saved);
  EXPECT_EQ(next->windowTitle(), saved + MainTitle);
}

TEST_F(AppTest, CancelledDialogsChangeNothing) {
  auto w = StartWindow();
  w->frmAxisParam2()->ceLoadMass->SetValue(123);
  const QString title = w->windowTitle();
  EXPECT_EQ(title, "*" + MainTitle);
  // Because of the unsaved edit, Open first asks about the changes. Discard lets it go on to its
  // file dialog, and OpenDialogs being 1 shows that it did.
  Dialogs->SaveChangesAnswer = TSaveChoice::Discard;  // Open asks first: the edits may go

  w->btnImportParamsClick();  // open cancelled
  w->btnSaveAsParamsClick();  // save as cancelled
  w->btnExportParamsClick();  // export cancelled

  EXPECT_EQ(Dialogs->OpenDialogs, 1);
  // Two save dialogs were shown: one for Save As and one for the export.
  EXPECT_EQ(Dialogs->SaveFilters.size(), 2);
  EXPECT_EQ(w->windowTitle(), title);
  // The shown value 123 against a record value of 40 shows that cancelled commands never copy the
  // panels into the record.
  EXPECT_EQ(RecordLoad(*w), 40);  // the panel was not written into the record
  EXPECT_EQ(ShownLoad(*w), 123);
  EXPECT_TRUE(RememberedPath().isEmpty());
  EXPECT_TRUE(w->mmPrint->document()->isEmpty());
  // The test folder stays empty: no configuration file and no export was written.
  EXPECT_TRUE(QDir(Path("")).entryList(QDir::Files).isEmpty());
}

TEST_F(AppTest, BrokenFileAtStartupFallsBackToDefaults) {
  // The XML is cut off mid-element, so reading it fails and the start falls back to defaults.
  WriteFile(Path("default.xml"), "<VardokConfiguration><Axis2 LoadMass=\"55\"");
  auto w = StartWindow();
  ASSERT_EQ(Dialogs->Messages.size(), 1);
  EXPECT_TRUE(Dialogs->Messages.first().endsWith(kReadFailureSuffix))
      << Dialogs->Messages.first().toStdString();
  EXPECT_EQ(ShownLoad(*w), 40);
  EXPECT_EQ(RecordLoad(*w), 40);
}

TEST_F(AppTest, FailedSaveKeepsFileTitleAndMemory) {
  const QString good = Path("good.xml");
  auto w = StartWindow();
  Dialogs->SaveAnswer = good;
  w->btnSaveAsParamsClick();
  const QString before = ReadFile(good);
  ASSERT_FALSE(before.isEmpty());

  w->frmAxisParam2()->ceLoadMass->SetValue(321);
  Dialogs->SaveAnswer = Path("gone/folder/new.xml");
  w->btnSaveAsParamsClick();
  ASSERT_EQ(Dialogs->Messages.size(), 1);
  EXPECT_FALSE(Dialogs->Messages.first().isEmpty());
  // The '*' remains because 321 was never written. The title, the file name and the remembered
  // path all stay on good.xml.
  EXPECT_EQ(w->windowTitle(), "*" + good + MainTitle);
  EXPECT_EQ(w->FileName(), good);
  EXPECT_EQ(RememberedPath(), good);
  EXPECT_EQ(ReadFile(good), before);

  // The configuration stays bound to the file that was written: the next Save goes there.
  w->btnSaveParamsClick();
  // The next plain Save still targets good.xml, and the unreachable path is never created.
  EXPECT_TRUE(ReadFile(good).contains(QStringLiteral("LoadMass=\"321\"")));
  EXPECT_FALSE(QFileInfo::exists(Path("gone/folder/new.xml")));
}

// The reports and messages of the document before would be taken for the new file's: all go.
TEST_F(AppTest, OpenClearsEveryReportAndMessageList) {
  auto w = StartWindow();
  Dialogs->SaveAnswer = Path("c.xml");
  w->btnSaveAsParamsClick();
  for (TfrmAxisParam* panel : {w->frmAxisParam1, w->frmAxisParam2(), w->frmAxisParamB()})
    panel->btnCalcClick();
  ASSERT_FALSE(w->frmAxisParamB()->mmAllResults->document()->isEmpty());
  Dialogs->OpenAnswer = Path("c.xml");
  w->btnImportParamsClick();
  for (TfrmAxisParam* panel : {w->frmAxisParam1, w->frmAxisParam2(), w->frmAxisParamB()}) {
    EXPECT_TRUE(panel->mmAllResults->toPlainText().isEmpty());
    EXPECT_EQ(panel->lvMessages->topLevelItemCount(), 0);
    // The error button shows a count of zero once the message list is cleared.
    EXPECT_EQ(panel->btnMsgErrors->text(), QStringLiteral("错误0个"));
  }
}

TEST_F(AppTest, XCalculateButtonGoesThroughTheWindow) {
  auto w = StartWindow();
  QTest::mouseClick(w->frmAxisParam1->btnCalc, Qt::LeftButton);
  EXPECT_TRUE(w->frmAxisParam1->mmAllResults->toPlainText().contains(QStringLiteral("X轴 机械性能指标:")));
  // Clicking the real button must run the calculation exactly once, so the heading appears a
  // single time.
  EXPECT_EQ(w->frmAxisParam1->mmAllResults->toPlainText().count(QStringLiteral("X轴 机械性能指标:")), 1);
}

TEST_F(AppTest, KeyboardShortcutsRunTheToolbarCommands) {
  auto w = StartWindow();
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  Dialogs->SaveAnswer = Path("default.xml");
  // There is no file name yet, so Ctrl+S opens a save dialog and writes default.xml.
  QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(QFileInfo::exists(Path("default.xml")));
  QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(Dialogs->OpenDialogs, 1);
  Dialogs->SaveAnswer.clear();
  // With SaveAnswer cleared, the Save As dialog opened by Ctrl+Shift+S is cancelled, which makes
  // it the second save dialog.
  QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Dialogs->SaveFilters.size(), 2);
  QTest::keyClick(w.get(), Qt::Key_E, Qt::ControlModifier);
  // Ctrl+E opens the third save dialog, index 2, which carries the export caption.
  EXPECT_EQ(Dialogs->SaveCaptions.value(2), QStringLiteral("输出"));
  QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(Dialogs->PrinterDialogs, 1);
  // The platform's own standard keys for the same commands reach the same handlers.
  QTest::keySequence(w.get(), QKeySequence(QKeySequence::Open));
  // The platform's standard Open key is counted by the same handler, taking OpenDialogs to 2.
  EXPECT_EQ(Dialogs->OpenDialogs, 2);
}

TEST_F(AppTest, WindowLayout) {
  auto w = StartWindow();
  EXPECT_EQ(w->size(), QSize(747, 604));
  // The designed size is also the minimum, so the window can grow but not shrink.
  EXPECT_EQ(w->minimumSize(), QSize(747, 604));  // larger, never smaller than designed
  // mmPrint is never shown; it is used only to compose documents for export and printing.
  EXPECT_FALSE(w->mmPrint->isVisibleTo(w.get()));
  const QStringList captions = {"打开", "保存", "另存为", "输出", "打印"};
  const QList<QToolButton*> buttons = {w->btnImportParams, w->btnSaveParams, w->btnSaveAsParams,
                                       w->btnExportParams, w->btnPrint};
  // Captions and buttons are paired by index in toolbar order.
  for (int i = 0; i < captions.size(); ++i) EXPECT_EQ(buttons[i]->text(), captions[i]);
  EXPECT_EQ(w->btnSaveAsParams->width(), 64);
}
