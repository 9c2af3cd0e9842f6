/*
 * Checks the RTF export of a report document. SetUp fills it with coloured, bold and plain lines
 * in two font sizes, including Chinese text, a backslash, braces and a character outside the Basic
 * Multilingual Plane. One test saves the file and reads it back through ReadWithUnrtf, comparing
 * the text with the HTML colour and bold marks. Another inspects the bytes from ReportToRtf
 * directly. Saving is expected to overwrite an existing file and to throw ESaveError when the
 * directory is absent.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include "AtomicFile.h"
#include "ReportWriter.h"
#include "RtfReading.h"
#include "RtfWriter.h"
#include "TReportView.h"

namespace {

class RtfWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here ends the test, since every saved file goes into this directory.
    ASSERT_TRUE(FDir.isValid());
    // RTF counts font sizes in half points, so size 10 appears as \fs20 and size 8 as \fs16.
    FReport.SetFontSize(10);
    AppendLog(FReport, "X轴 机械性能指标:\\n", QColor(clGreen), fsBold);
    AppendLog(FReport, "惯量比: 2230.00 %\\n", QColor(clRed), fsRegular);
    // The text holds a real backslash and braces, which the writer has to escape.
    AppendLogPlain(FReport, "路径 C:\\dir{1} 𝄞\\n");
    FReport.SetFontSize(8);
    AppendLog(FReport, "注: 以下参数仅适用于 闭环卡 伺服参数设置\\n", QColor(clPurple), fsBold);
    // A marker on its own leaves an empty final line.
    AppendLogPlain(FReport, "\\n");
  }

  QTemporaryDir FDir;
  QTextDocument FDocument;
  TReportView FReport{&FDocument};
};

}  // namespace

TEST_F(RtfWriter, ARealReaderGetsTheReportTextColoursAndBoldBack) {
  const QString fileName = FDir.filePath("report.rtf");
  SaveReportToRtf(FDocument, fileName);
  const QString html = ReadWithUnrtf(fileName);
  const QStringList lines = HtmlBodyText(html).split('\n');
  ASSERT_GE(lines.size(), 4) << html.toStdString();
  EXPECT_EQ(lines[0], " X轴 机械性能指标:");
  EXPECT_EQ(lines[1], " 惯量比: 2230.00 %");
  EXPECT_EQ(lines[2], QString::fromUtf8(" 路径 C:\\dir{1} 𝄞"));
  EXPECT_EQ(lines[3], " 注: 以下参数仅适用于 闭环卡 伺服参数设置");
  for (const char* mark :
       {"color=\"#008000\"><b> X&#36724;", "color=\"#ff0000\"> &#24815;", "color=\"#800080\"><b> &#27880;"}) {
    EXPECT_TRUE(html.contains(mark)) << mark << "\nnot in:\n" << html.toStdString();
  }
}

TEST_F(RtfWriter, FileCarriesColoursSizesBoldFacesAndUnicodeEscapes) {
  const QByteArray rtf = ReportToRtf(FDocument);
  for (const char* part : {"{\\rtf1\\ansi", "\\uc1", "\\fcharset134 Tahoma;", "\\red0\\green128\\blue0;",
                           "\\red255\\green0\\blue0;", "\\red128\\green0\\blue128;", "\\red0\\green0\\blue0;",
                           "\\fs20", "\\fs16", "\\b ",
                           // 轴 is U+8F74, above U+7FFF: written as a negative 16-bit number
                           "X\\u-28812?", "C:\\\\dir\\{1\\}",
                           // U+1D11E as its surrogate pair D834 DD1E
                           "\\u-10188?\\u-8930?"}) {
    EXPECT_TRUE(rtf.contains(part)) << part << "\nnot in:\n" << rtf.toStdString();
  }
  for (const char ch : rtf) ASSERT_LT(static_cast<unsigned char>(ch), 0x80) << "RTF must be 7-bit";
  // Each break between two blocks writes one paragraph mark, and the last block writes none.
  EXPECT_EQ(rtf.count("\\par\r\n"), FDocument.blockCount() - 1) << "one paragraph mark between two lines";
}

TEST_F(RtfWriter, SavingReplacesTheFileAndReportsAFailure) {
  const QString fileName = FDir.filePath("out.rtf");
  QFile old(fileName);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // The old file is larger than the report, so any leftover tail would make the comparison fail.
  old.write(QByteArray(100000, 'x'));
  old.close();
  SaveReportToRtf(FDocument, fileName);
  QFile written(fileName);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), ReportToRtf(FDocument));

  // A directory that does not exist makes the save throw ESaveError.
  EXPECT_THROW(SaveReportToRtf(FDocument, FDir.filePath("missing/dir/out.rtf")), ESaveError);
}

TEST(RtfWriterEmpty, EmptyDocumentIsAValidRtfGroup) {
  QTextDocument document;
  const QByteArray rtf = ReportToRtf(document);
  EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
  // Balanced braces show that the header group is closed even when there is no text.
  EXPECT_EQ(rtf.count('{'), rtf.count('}'));
}
