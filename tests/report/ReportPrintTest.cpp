#include <gtest/gtest.h>

#include <QBuffer>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include "ReportPrint.h"
#include "ReportWriter.h"
#include "TReportView.h"

namespace {

QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  if (!tool.waitForFinished(20000) || tool.exitCode() != 0) return program + " failed";
  return QString::fromUtf8(tool.readAllStandardOutput());
}

class ReportPrint : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

  QTemporaryDir FDir;
  QString FPdf = FDir.filePath("report.pdf");
  QTextDocument FDocument;
  TReportView FReport{&FDocument};
};

}  // namespace

TEST_F(ReportPrint, LongReportIsOneTitledJobOverSeveralPagesWithEveryLine) {
  FReport.SetFontSize(10);
  for (int i = 0; i < 150; ++i)
    AppendLogPlain(FReport, QString("第%1行 惯量比: 22,30 %\\n").arg(i, 3, 10, QChar('0')));
  FReport.SetFontSize(8);
  SaveReportToPdf(FDocument, FPdf);

  const QString info = RunTool("pdfinfo", {FPdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+伺服参数-全部"))) << info.toStdString();
  const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
  EXPECT_GE(pages.captured(1).toInt(), 2);

  // Every line comes out whole and in order; pages break between lines.
  const QString text = RunTool("pdftotext", {"-layout", FPdf, "-"});
  qsizetype previous = -1;
  for (int i = 0; i < 150; ++i) {
    const QString line = QString("第%1行 惯量比: 22,30 %").arg(i, 3, 10, QChar('0'));
    const qsizetype at = text.indexOf(line);
    ASSERT_GT(at, previous) << line.toStdString() << " missing or out of order";
    previous = at;
  }
  EXPECT_GE(text.count('\f'), 1) << "form feed between pages";
}

TEST_F(ReportPrint, PageRectangleKeepsLeftAndTopAndOpenEdgesTakeThePrintableArea) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(1200);
  const QRect printable(0, 0, writer.width(), writer.height());
  EXPECT_EQ(ReportPageRect(writer, QRect(50, 20, 0, 0)), QRect(QPoint(50, 20), printable.bottomRight()));
  EXPECT_EQ(ReportPageRect(writer, QRect(QPoint(50, 20), QPoint(1000, 900))),
            QRect(QPoint(50, 20), QPoint(1000, 900)));
  EXPECT_EQ(ReportPageRect(writer, QRect(-10, -10, 1000000, 1000000)), printable);
}
