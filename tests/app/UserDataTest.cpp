// The window never writes a file that its title does not show, never loses typed input without a
// word, and says in Chinese, with the right icon, what went wrong.
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include "AppFixture.h"
#include "frmAxisMechParams.h"
#include "uMechConfig.h"

namespace {

const QByteArray kBroken = "<VardokConfiguration><Axis2 LoadMass=\"55\"";

double RecordLoad(const TfrmServoCalc& w) {
  return w.Config().Axis(2)->LoadMass;
}

// Types into a field of Y and leaves the focus in it, as a user who clicks a command next.
void TypeWithoutLeaving(TfrmServoCalc& w, TNumericField* field, const char* text) {
  w.pcCalcTools->setCurrentIndex(1);  // the Y tab
  w.show();
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, QString::fromLatin1(text));
}

}  // namespace

TEST_F(AppTest, AfterAFailedReadAtStartSaveAsksForANameAndTheFileStays) {
  WriteFile(Path("default.xml"), kBroken);
  auto w = StartWindow();
  ASSERT_EQ(Dialogs->Messages.size(), 1);
  EXPECT_EQ(Dialogs->MessageKinds.value(0), TMessageKind::Warning);
  Dialogs->SaveAnswer.clear();  // the user cancels the name dialog
  w->btnSaveParamsClick();
  EXPECT_EQ(Dialogs->SaveFilters.size(), 1) << "Save became Save As";
  EXPECT_EQ(ReadFile(Path("default.xml")), QString::fromUtf8(kBroken)) << "the damaged file is kept";
}

TEST_F(AppTest, AFailedOpenNeverOverwritesTheFileOpenedBefore) {
  auto w = StartWindow();
  Dialogs->SaveAnswer = Path("a.xml");
  w->btnSaveAsParamsClick();
  const QString a = ReadFile(Path("a.xml"));
  WriteFile(Path("b.xml"), kBroken);
  Dialogs->OpenAnswer = Path("b.xml");
  w->btnImportParamsClick();
  EXPECT_EQ(w->windowTitle(), Path("b.xml") + MainTitle);
  Dialogs->SaveAnswer.clear();
  w->btnSaveParamsClick();
  EXPECT_EQ(ReadFile(Path("a.xml")), a);
  EXPECT_EQ(ReadFile(Path("b.xml")), QString::fromUtf8(kBroken));
  // Picked again by name, the unreadable file may be replaced.
  Dialogs->SaveAnswer = Path("b.xml");
  w->btnSaveParamsClick();
  EXPECT_TRUE(ReadFile(Path("b.xml")).contains(QStringLiteral("<Axis2 ")));
  EXPECT_EQ(w->FileName(), Path("b.xml"));
}

TEST_F(AppTest, ClosingAfterChangesAsksAndKeepsTheWindowOnCancel) {
  struct Case {
    TSaveChoice Answer;
    bool Closes;
    bool Written;
  };
  for (const Case c : {Case{TSaveChoice::Cancel, false, false}, Case{TSaveChoice::Discard, true, false},
                       Case{TSaveChoice::Save, true, true}}) {
    QFile::remove(Path("default.xml"));
    auto w = StartWindow();
    QCloseEvent unchanged;
    QApplication::sendEvent(w.get(), &unchanged);
    EXPECT_TRUE(unchanged.isAccepted());
    EXPECT_EQ(Dialogs->SaveChangesQuestions, 0) << "nothing changed: no question";

    w->frmAxisParam2()->ceLoadMass->EnterValue(77);
    Dialogs->SaveChangesAnswer = c.Answer;
    Dialogs->SaveAnswer = Path("default.xml");  // the name the first Save asks for
    QCloseEvent close;
    QApplication::sendEvent(w.get(), &close);
    EXPECT_EQ(Dialogs->SaveChangesQuestions, 1);
    EXPECT_EQ(close.isAccepted(), c.Closes) << int(c.Answer);
    EXPECT_EQ(ReadFile(Path("default.xml")).contains(QStringLiteral("LoadMass=\"77\"")), c.Written);
  }
}

TEST_F(AppTest, ASaveThatFailsOnCloseKeepsTheWindowOpen) {
  auto w = StartWindow();
  Dialogs->SaveAnswer = Path("gone/x.xml");
  w->btnSaveAsParamsClick();  // fails: the window stays on default.xml
  Dialogs->Messages.clear();
  Dialogs->MessageKinds.clear();
  QFile::remove(Path("default.xml"));
  ASSERT_TRUE(QDir(Path("")).mkdir(QStringLiteral("default.xml")));  // a folder where the file should go
  w->frmAxisParam1->ceLoadMass->EnterValue(66);
  Dialogs->SaveChangesAnswer = TSaveChoice::Save;
  QCloseEvent close;
  QApplication::sendEvent(w.get(), &close);
  EXPECT_FALSE(close.isAccepted());
  ASSERT_EQ(Dialogs->MessageKinds.size(), 1);
  EXPECT_EQ(Dialogs->MessageKinds[0], TMessageKind::Warning);
}

TEST_F(AppTest, EveryCommandEndsTheEditOfTheFocusedFieldFirst) {
  auto w = StartWindow();
  TypeWithoutLeaving(*w, w->frmAxisParam2()->ceLoadMass, "0");
  Dialogs->SaveAnswer = Path("default.xml");
  w->btnSaveParamsClick();
  EXPECT_EQ(RecordLoad(*w), 1) << "the range applies as on leaving the field";
  EXPECT_TRUE(ReadFile(Path("default.xml")).contains(QStringLiteral("LoadMass=\"1\"")));

  TypeWithoutLeaving(*w, w->frmAxisParam2()->ceLoadMass, "12000");
  Dialogs->SaveAnswer = Path("r.rtf");
  w->btnExportParamsClick();
  EXPECT_EQ(RecordLoad(*w), 9999);
}

TEST_F(AppTest, ExportWritesTheFormatOfTheChosenFileType) {
  auto w = StartWindow();
  Dialogs->SaveAnswer = Path("result");  // typed without an extension
  Dialogs->FileTypeAnswer = QStringLiteral("PDF文件 (*.pdf)");
  w->btnExportParamsClick();
  EXPECT_TRUE(ReadFile(Path("result")).startsWith(QStringLiteral("%PDF")));
  Dialogs->FileTypeAnswer = QStringLiteral("计算结果文件 (*.rtf)");
  w->btnExportParamsClick();
  EXPECT_TRUE(ReadFile(Path("result")).startsWith(QStringLiteral("{\\rtf1")));
}

TEST_F(AppTest, FailuresShowTheirIcon) {
  auto w = StartWindow();
  w->frmAxisParam1->ceReductionNominator->setEnabled(true);
  w->Config().Axis(1)->ReductionNominator = 0;
  w->frmAxisParam1->LoadConfig(1);  // a ratio of 1:0 faults the run
  w->frmAxisParam1->btnCalc->click();
  ASSERT_EQ(Dialogs->MessageKinds.size(), 1);
  EXPECT_EQ(Dialogs->MessageKinds[0], TMessageKind::Error);
  Dialogs->SaveAnswer = Path("missing/dir/r.rtf");
  w->frmAxisParam1->Form().SetValue(TFormField::ceReductionNominator, 7);
  w->frmAxisParam1->FormChanged();
  w->btnExportParamsClick();
  ASSERT_EQ(Dialogs->MessageKinds.size(), 2);
  EXPECT_EQ(Dialogs->MessageKinds[1], TMessageKind::Warning);
  EXPECT_TRUE(Dialogs->Messages[1].contains(QStringLiteral("文件或文件夹不存在")))
      << Dialogs->Messages[1].toStdString();
}

TEST_F(AppTest, F5CalculatesTheVisibleAxisAndToolTipsNameTheShortcuts) {
  auto w = StartWindow();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  w->pcCalcTools->setCurrentIndex(1);  // the Y tab
  QTest::keyClick(w.get(), Qt::Key_F5);
  EXPECT_TRUE(w->frmAxisParam2()->mmAllResults->toPlainText().contains(QStringLiteral("Y轴 机械性能指标")));
  EXPECT_TRUE(w->frmAxisParam1->mmAllResults->toPlainText().isEmpty());
  // Enter on the focused calculate button.
  w->pcCalcTools->setCurrentWidget(w->frmAxisParam1);
  w->frmAxisParam1->btnCalc->setFocus();
  QTest::keyClick(w->frmAxisParam1->btnCalc, Qt::Key_Enter);
  EXPECT_TRUE(w->frmAxisParam1->mmAllResults->toPlainText().contains(QStringLiteral("X轴 机械性能指标")));
  EXPECT_EQ(w->btnImportParams->toolTip(), QStringLiteral("打开 (Ctrl+O)"));
  EXPECT_EQ(w->btnSaveAsParams->toolTip(), QStringLiteral("另存为 (Ctrl+Shift+S)"));
}

TEST_F(AppTest, FileDialogsStartInTheFolderOfTheConfiguration) {
  QDir(Path("")).mkdir(QStringLiteral("sub"));
  auto w = StartWindow();
  Dialogs->SaveAnswer = Path("sub/c.xml");
  w->btnSaveAsParamsClick();
  w->btnImportParamsClick();
  ASSERT_EQ(Dialogs->StartFolders.size(), 2);
  EXPECT_EQ(Dialogs->StartFolders[1], QFileInfo(Path("sub/c.xml")).absolutePath());
}

// Run by CTest also on a 1024 × 600 screen (the offscreen platform's configuration file in
// tests/app/data): the whole window, its title bar and status bar included, lies on the screen. (The
// offscreen platform's frame is an approximation a few pixels wide at the sides, so the sides are
// checked on the window itself.)
TEST_F(AppTest, TheWholeWindowFitsTheScreen) {
  auto w = StartWindow();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  const QRect screen = w->screen()->availableGeometry();
  const QRect frame = w->frameGeometry();
  EXPECT_GE(frame.top(), screen.top()) << frame.y();
  EXPECT_LE(frame.bottom(), screen.bottom()) << frame.y() << " " << frame.height();
  EXPECT_TRUE(screen.contains(w->geometry()));
  EXPECT_TRUE(w->statusBar()->isVisible());
  EXPECT_LE(w->statusBar()->geometry().bottom(), w->height());
}

TEST_F(AppTest, QtsOwnDialogTextsAreChinese) {
  QTranslator texts;
  ASSERT_TRUE(InstallChineseQtTexts(texts))
      << "qt6-translations-l10n is installed by scripts/install-deps.sh";
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("确定"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("打开"));
  QCoreApplication::removeTranslator(&texts);
}
