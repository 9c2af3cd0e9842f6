/*
 * Checks the report output formats: the format registry and its lookups by key, by enum and by
 * file suffix, the export dialog's filter, the JSON and text writers, and saving through a format
 * to a file. TwoAxes supplies the same two hand-built axis reports to every writer test. The
 * expected JSON and text bytes follow directly from its lines, messages, counts and fault. The
 * save test instead compares each written file with what the matching writer returns for the same
 * input. It also checks that a failed save leaves the previous file as it was.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <set>
#include <string>

#include "AtomicFile.h"
#include "JsonWriter.h"
#include "OutputFormats.h"
#include "ReportWriter.h"
#include "RtfWriter.h"
#include "TReportView.h"
#include "TextWriter.h"

namespace {

// An unopenable file gives a marker instead of an empty array, so a missing file can never match
// an expected output.
QByteArray ReadAll(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Two axes written by hand: X with two lines, a warning and a note; B stopped by a fault, without
// messages.
std::vector<TAxisReport> TwoAxes() {
  TAxisReport x;
  x.Axis = u'X';
  // Each line is a list of pieces with text, colour, bold and point size. The third line has no
  // pieces and comes out as [] in the JSON and as a bare newline in the text.
  x.Lines = {{{QStringLiteral(" X轴 机械性能指标:"), "#008000", true, 10}},
             {{QStringLiteral(" 惯量比: "), "#000000", false, 10},
              {QStringLiteral("12.50 %"), "#ff0000", false, 9.5}},
             {}};
  x.Messages = {{elWarning, 1, 0, "", "惯量比\"过大\""}, {elHint, 0, 0, "", "a\\b\tc"}};
  x.Notes = 1;
  x.Warnings = 1;
  TAxisReport b;
  b.Axis = u'B';
  // B has one empty line and a fault. The fault appears only in the JSON, after B's counts, and
  // not in the text.
  b.Lines = {{}};
  b.Fault = QStringLiteral("除数为零");
  return {x, b};
}

}  // namespace

TEST(OutputFormats, EachKeyNamesOneFormatAndTheDialogOffersRtfThenPdf) {
  std::set<std::string_view> keys;
  for (const TOutputFormat& format : OutputFormats()) {
    // insert returns false as its second member for a key already seen, so any duplicate key fails
    // here.
    EXPECT_TRUE(keys.insert(format.Key).second) << format.Key;
    // Both lookups must return the registry entry itself, which is why addresses are compared.
    EXPECT_EQ(OutputFormatByKey(QString::fromUtf8(format.Key.data())), &format);
    EXPECT_EQ(&OutputFormatOf(format.Format), &format);
  }
  // An unknown key gives nullptr, and so does an upper-case one.
  EXPECT_EQ(OutputFormatByKey(QStringLiteral("html")), nullptr);
  EXPECT_EQ(OutputFormatByKey(QStringLiteral("PDF")), nullptr);
  EXPECT_EQ(ExportDialogFilter(), QStringLiteral("计算结果文件 (*.rtf);;PDF文件 (*.pdf)"));
}

TEST(OutputFormats, TheDialogsFileTypeChoosesTheFormatRtfWhenNoneMatches) {
  const struct {
    const char* Suffix;
    TReportFormat Expected;
  } cases[] = {{"pdf", TReportFormat::Pdf}, {"PDF", TReportFormat::Pdf},  {"rtf", TReportFormat::Rtf},
               {"", TReportFormat::Rtf},    {"json", TReportFormat::Rtf}, {"txt", TReportFormat::Rtf}};
  for (const auto& c : cases) {
    EXPECT_EQ(ExportFormatOfSuffix(QString::fromLatin1(c.Suffix)).Format, c.Expected) << c.Suffix;
  }
}

TEST(OutputFormats, JsonWriterWritesLinesMessagesCountsAndFault) {
  const QByteArray expected =
      "{\"file\": \"C:\\\\cfg\\\\a.xml\", \"axes\": [\n"
      "  {\"axis\": \"X\", \"lines\": [\n"
      "    [{\"text\": \" X轴 机械性能指标:\", \"color\": \"#008000\", \"bold\": true, \"size\": 10}],\n"
      "    [{\"text\": \" 惯量比: \", \"color\": \"#000000\", \"bold\": false, \"size\": 10}, "
      "{\"text\": \"12.50 %\", \"color\": \"#ff0000\", \"bold\": false, \"size\": 9.5}],\n"
      "    []],\n"
      "   \"messages\": [{\"level\": 2, \"row\": 1, \"col\": 0, \"text\": \"惯量比\\\"过大\\\"\"}, "
      "{\"level\": 1, \"row\": 0, \"col\": 0, \"text\": \"a\\\\b\\tc\"}],\n"
      "   \"counts\": {\"notes\": 1, \"warnings\": 1, \"errors\": 0}}, \n"
      "  {\"axis\": \"B\", \"lines\": [\n"
      "    []],\n"
      "   \"messages\": [],\n"
      "   \"counts\": {\"notes\": 0, \"warnings\": 0, \"errors\": 0},\n"
      "   \"fault\": \"除数为零\"}]}\n";
  // The path's backslashes are doubled in the JSON. Axes are separated by "}, \n", and the last
  // axis closes with "}]}\n".
  EXPECT_EQ(ReportsToJson(QStringLiteral("C:\\cfg\\a.xml"), TwoAxes()), expected);
}

TEST(OutputFormats, TextWriterWritesLinesThenOneLinePerMessage) {
  const QByteArray expected =
      " X轴 机械性能指标:\n"
      " 惯量比: 12.50 %\n"
      "\n"
      "\n"
      "行1\t警告\t惯量比\"过大\"\n"
      "行0\t提醒\ta\\b\tc\n"
      "\n"
      "\n";
  EXPECT_EQ(ReportsToText(TwoAxes()), expected);
  // With no axes at all the text writer still writes one newline.
  EXPECT_EQ(ReportsToText({}), "\n");
}

TEST(OutputFormats, SavingWritesTheFormatsBytesAndReplacesTheFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QTextDocument document;
  TReportView report(&document);
  AppendLog(report, "X轴 机械性能指标:\\n", QColor(clGreen), fsBold);
  TReportOutput output;
  output.ConfigFile = QStringLiteral("a.xml");
  output.Axes = TwoAxes();
  output.Composition = &document;

  const QString fileName = dir.filePath("out");
  QFile old(fileName);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // The old content is longer than any of the new outputs, so an in-place overwrite would leave
  // its tail behind and fail the comparisons below.
  old.write("a longer previous content that must not survive the write");
  old.close();
  // RTF comes from the composed document, while text and JSON come from the axis reports.
  SaveReportOutput(OutputFormatOf(TReportFormat::Rtf), output, fileName);
  EXPECT_EQ(ReadAll(fileName), ReportToRtf(document));
  SaveReportOutput(OutputFormatOf(TReportFormat::Text), output, fileName);
  EXPECT_EQ(ReadAll(fileName), ReportsToText(output.Axes));
  SaveReportOutput(OutputFormatOf(TReportFormat::Json), output, fileName);
  EXPECT_EQ(ReadAll(fileName), ReportsToJson(output.ConfigFile, output.Axes));

  // The target's parent directory does not exist, so the save throws ESaveError.
  EXPECT_THROW(
      SaveReportOutput(OutputFormatOf(TReportFormat::Json), output, dir.filePath("missing/out.json")),
      ESaveError);
  // The file still holds the last successful JSON save.
  EXPECT_EQ(ReadAll(fileName), ReportsToJson(output.ConfigFile, output.Axes))
      << "a failed save changes nothing";
}
