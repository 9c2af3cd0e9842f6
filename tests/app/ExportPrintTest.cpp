// Export and print of the X and Y reports.
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>

#include "AppFixture.h"
#include "ReportWriter.h"
#include "RtfReading.h"
#include "frmAxisMechParams.h"
#include "uMechConfig.h"

namespace {

const QString kXHeading = QStringLiteral("X轴 机械性能指标:");
const QString kYHeading = QStringLiteral("Y轴 机械性能指标:");

// Every piece of text in the document has this point size.
bool AllTextAtSize(const QTextDocument& doc, double size) {
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (!it.fragment().text().isEmpty() && it.fragment().charFormat().fontPointSize() != size) return false;
    }
  }
  return true;
}

}  // namespace

TEST_F(AppTest, ExportWritesXThenYAtTenPoints) {
  auto w = StartWindow();
  w->pcCalcTools->setCurrentIndex(2);  // the B tab is active; B is still not exported
  const QString rtf = Path("result.rtf");
  Dialogs->SaveAnswer = rtf;
  w->btnExportParamsClick();

  EXPECT_TRUE(Dialogs->Messages.isEmpty()) << Dialogs->Messages.join("|").toStdString();
  EXPECT_EQ(Dialogs->SaveFilters.value(0).split(";;").value(0), QStringLiteral("计算结果文件 (*.rtf)"));
  const QString raw = ReadFile(rtf);
  EXPECT_TRUE(raw.startsWith(QStringLiteral("{\\rtf1")));
  EXPECT_TRUE(raw.contains(QStringLiteral("\\fs20")));  // 10 points in half-points
  EXPECT_FALSE(raw.contains(QStringLiteral("\\fs16")));

  const QString text = HtmlBodyText(ReadWithUnrtf(rtf));
  const qsizetype x = text.indexOf(kXHeading);
  const qsizetype y = text.indexOf(kYHeading);
  EXPECT_GE(x, 0);
  EXPECT_GT(y, x);
  EXPECT_FALSE(text.contains(QStringLiteral("B轴 机械性能指标")));
  EXPECT_TRUE(AllTextAtSize(*w->mmPrint->document(), 10));

  // The panels' reports are untouched, and a calculation writes at 8 points again.
  EXPECT_TRUE(w->frmAxisParam1->mmAllResults->toPlainText().isEmpty());
  w->frmAxisParam1->btnCalcClick();
  EXPECT_TRUE(AllTextAtSize(*w->frmAxisParam1->mmAllResults->document(), 8));
  EXPECT_EQ(w->Errors().Count(), w->frmAxisParam1->lvMessages->topLevelItemCount());
}

TEST_F(AppTest, ExportToPdfThroughTheFileType) {
  auto w = StartWindow();
  const QString pdf = Path("result.pdf");
  Dialogs->SaveAnswer = pdf;
  w->btnExportParamsClick();
  EXPECT_TRUE(Dialogs->Messages.isEmpty());
  const QString text = RunTool("pdftotext", {pdf, "-"});
  EXPECT_TRUE(text.contains(kXHeading)) << text.toStdString();
  EXPECT_TRUE(text.contains(kYHeading));
}

TEST_F(AppTest, ExportIntoAMissingFolderReportsAndWritesNothing) {
  auto w = StartWindow();
  Dialogs->SaveAnswer = Path("missing/result.rtf");
  w->btnExportParamsClick();
  EXPECT_EQ(Dialogs->Messages.size(), 1);
  EXPECT_FALSE(QFileInfo::exists(Path("missing/result.rtf")));
}

TEST_F(AppTest, PrintIsOneTitledJobWithBothReports) {
  auto w = StartWindow();
  Dialogs->PrinterAnswer = true;
  Dialogs->PrinterOutput = Path("printed.pdf");
  w->btnPrintClick();
  EXPECT_EQ(Dialogs->PrinterDialogs, 1);
  const QString text = RunTool("pdftotext", {Dialogs->PrinterOutput, "-"});
  EXPECT_TRUE(text.contains(kXHeading)) << text.toStdString();
  EXPECT_TRUE(text.contains(kYHeading));
  EXPECT_FALSE(text.contains(QStringLiteral("B轴 机械性能指标")));
  EXPECT_TRUE(RunTool("pdfinfo", {Dialogs->PrinterOutput}).contains(QStringLiteral("伺服参数-全部")));
}

TEST_F(AppTest, CancelledPrintPrintsNothingButStoresTheInputs) {
  auto w = StartWindow();
  w->frmAxisParam2->ceLoadMass->SetValue(123);
  Dialogs->PrinterAnswer = false;
  Dialogs->PrinterOutput = Path("never.pdf");
  w->btnPrintClick();
  EXPECT_FALSE(QFileInfo::exists(Dialogs->PrinterOutput));
  EXPECT_EQ(w->Config().Axis(2)->LoadMass, 123);
  EXPECT_TRUE(w->mmPrint->toPlainText().contains(kYHeading));
  EXPECT_EQ(w->Errors().Count(), 0);
}
