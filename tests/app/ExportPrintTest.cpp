// Export and print of the X and Y reports.
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <algorithm>

#include "AppFixture.h"
#include "ReportWriter.h"
#include "RtfReading.h"
#include "frmAxisMechParams.h"
#include "uMechConfig.h"

namespace {

// kXHeading and kYHeading are the section headings of the X and Y axis reports. The tests find
// them with indexOf, both to prove that a report is there and to check that X comes before Y.
const QString kXHeading = QStringLiteral("X轴 机械性能指标:");
const QString kYHeading = QStringLiteral("Y轴 机械性能指标:");

// Every piece of text in the document has this point size.
bool AllTextAtSize(const QTextDocument& doc, double size) {
  // Walks each block and each fragment inside it, and skips fragments with no text. It returns
  // false at the first fragment whose point size is not exactly equal to size, so an empty
  // document gives true.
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
  // Index 2 is the B tab, so the export must ignore whichever tab is current and still write only
  // X and Y.
  w->pcCalcTools->setCurrentIndex(2);  // the B tab is active; B is still not exported
  const QString rtf = Path("result.rtf");
  Dialogs->SaveAnswer = rtf;
  w->btnExportParamsClick();

  EXPECT_TRUE(Dialogs->Messages.isEmpty()) << Dialogs->Messages.join("|").toStdString();
  // Only the first entry of the ";;"-separated filter list of the first save dialog is checked.
  // value(0) gives an empty string instead of failing when no dialog was recorded.
  EXPECT_EQ(Dialogs->SaveFilters.value(0).split(";;").value(0), QStringLiteral("计算结果文件 (*.rtf)"));
  const QString raw = ReadFile(rtf);
  EXPECT_TRUE(raw.startsWith(QStringLiteral("{\\rtf1")));
  // RTF gives font sizes in half-points, so \fs20 is 10 points. The check that \fs16 is absent
  // shows that no 8-point panel text was carried into the export.
  EXPECT_TRUE(raw.contains(QStringLiteral("\\fs20")));  // 10 points in half-points
  EXPECT_FALSE(raw.contains(QStringLiteral("\\fs16")));

  const QString text = HtmlBodyText(ReadWithUnrtf(rtf));
  const qsizetype x = text.indexOf(kXHeading);
  const qsizetype y = text.indexOf(kYHeading);
  // The first "X轴" in the text must be the X heading itself, so nothing that names the X axis
  // comes before it, such as a title block.
  EXPECT_EQ(x, text.indexOf(QStringLiteral("X轴"))) << "the RTF has no title block";
  // The sizing-helper sections appear in the PDF export but must not appear in the RTF.
  EXPECT_FALSE(text.contains(QStringLiteral("选型助手")));
  EXPECT_GE(x, 0);
  EXPECT_GT(y, x);
  EXPECT_FALSE(text.contains(QStringLiteral("B轴 机械性能指标")));
  // mmPrint holds the composed export document, and every fragment in it must be at 10 points.
  EXPECT_TRUE(AllTextAtSize(*w->mmPrint->document(), 10));

  // The panels' reports are untouched, and a calculation writes at 8 points again.
  EXPECT_TRUE(w->frmAxisParam1->mmAllResults->toPlainText().isEmpty());
  // A calculation after the export writes the panel's report again, and 8 points there shows that
  // the export's size did not change the panel formatting.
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
  // The "-" argument makes pdftotext write to standard output, and -layout keeps lines in page
  // order for the ordered search below.
  const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
  // Title block of today with the file's name and the program's version, then per axis its report,
  // its chart and its sizing rows.
  const QString pieces[] = {
      QStringLiteral("伺服选型报告"),
      QStringLiteral("配置文件: (未保存的配置)"),  // a start without a file of the user's
      "日期: " + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
      QStringLiteral("版本: 1.0.%1.%2").arg(SERVO_TEST_VERSION_PATCH).arg(SERVO_TEST_VERSION_TWEAK),
      kXHeading,
      QStringLiteral("X轴 转矩-转速特性（当前电机）"),
      QStringLiteral("近似特性曲线（按额定数据估算）"),
      QStringLiteral("X轴 选型助手（前五项）"),
      kYHeading,
      QStringLiteral("Y轴 转矩-转速特性（当前电机）"),
      QStringLiteral("近似特性曲线（按额定数据估算）"),
      QStringLiteral("Y轴 选型助手（前五项）")};
  // The search starts at -1, so the first piece is looked for from position 0. Each later piece is
  // searched after the last match, so the pieces must come in order, and the repeated chart note
  // must appear once for X and once for Y. std::max keeps previous from falling back to -1 when a
  // piece is missing.
  qsizetype previous = -1;
  for (const QString& piece : pieces) {
    const qsizetype at = text.indexOf(piece, previous + 1);
    EXPECT_GT(at, previous) << piece.toStdString() << " missing or out of order\n" << text.toStdString();
    previous = std::max(previous, at);
  }
  EXPECT_FALSE(text.contains(QStringLiteral("B轴")));
}

TEST_F(AppTest, ExportIntoAMissingFolderReportsAndWritesNothing) {
  auto w = StartWindow();
  Dialogs->SaveAnswer = Path("missing/result.rtf");
  w->btnExportParamsClick();
  EXPECT_EQ(Dialogs->Messages.size(), 1);
  // The failed export leaves no file behind, and it produces exactly one message.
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
  // pdfinfo prints the document's metadata, so this checks that the single print job carries the
  // expected title.
  EXPECT_TRUE(RunTool("pdfinfo", {Dialogs->PrinterOutput}).contains(QStringLiteral("伺服参数-全部")));
}

TEST_F(AppTest, CancelledPrintPrintsNothingButStoresTheInputs) {
  auto w = StartWindow();
  w->frmAxisParam2()->ceLoadMass->SetValue(123);
  Dialogs->PrinterAnswer = false;
  Dialogs->PrinterOutput = Path("never.pdf");
  w->btnPrintClick();
  EXPECT_FALSE(QFileInfo::exists(Dialogs->PrinterOutput));
  // Axis(2) is the Y record. The panel's 123 reached it even though the print dialog was
  // cancelled, and mmPrint was still composed.
  EXPECT_EQ(w->Config().Axis(2)->LoadMass, 123);
  EXPECT_TRUE(w->mmPrint->toPlainText().contains(kYHeading));
  EXPECT_EQ(w->Errors().Count(), 0);
}
