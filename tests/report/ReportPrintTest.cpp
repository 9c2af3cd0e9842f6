/*
 * Checks printing and PDF export of the report: a long plain report saved as one PDF, the page
 * rectangle taken on a PDF writer, and the PDF composition. That composition puts a title block
 * first and, after each of the X and Y reports, a torque-speed chart and a sizing table, leaving
 * the report lines unchanged. Written PDFs are read back through the pdfinfo and pdftotext tools
 * via RunTool, so those tools must be on the path. TextLines, TablesOf and ChartsOf take a
 * composed QTextDocument apart into its lines outside tables, its top-level tables and its
 * embedded charts. The composition test compares a plain export with a PDF composition built from
 * two identically prepared TMachineForms.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "AxisSizing.h"
#include "ChartTextObject.h"
#include "ExampleAxes.h"
#include "ReportExport.h"
#include "ReportPrint.h"
#include "ReportWriter.h"
#include "SizingTable.h"
#include "TReportView.h"
#include "uMechConfig.h"

namespace {

// A timeout after 20 s or a non-zero exit returns "<program> failed". That text matches none of
// the expected patterns, so the test fails instead of hanging.
QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  if (!tool.waitForFinished(20000) || tool.exitCode() != 0) return program + " failed";
  return QString::fromUtf8(tool.readAllStandardOutput());
}

// A configuration and the X and Y forms loaded from it, as the window holds them after opening the
// file: X with its defaults, Y the worked ball-screw example, so that the two axes differ.
struct TMachineForms {
  TQRX5060MechConfig Config{""};
  TAxisForm FormX;
  TAxisForm FormY;
  TNCErrorList Errors;
  QTextDocument Document;
  TReportView Report{&Document};

  TMachineForms() {
    // Y takes the worked ball-screw example before the forms load, so the Y form reads the changed
    // record while X keeps the defaults.
    SetScrewExample(*Config.Axis(aiY));
    FormX.LoadConfig(*Config.Axis(aiX), aiX);
    FormY.LoadConfig(*Config.Axis(aiY), aiY);
  }
};

// A line of text outside the tables, with the colour, weight and size of each of its pieces.
struct TTextLine {
  QString Text;
  QStringList Formats;
  bool operator==(const TTextLine&) const = default;
};

std::vector<TTextLine> TextLines(const QTextDocument& Document) {
  std::vector<TTextLine> lines;
  for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
    // Blocks inside table cells are skipped, so table text never mixes into the lines compared
    // with the plain export.
    if (QTextCursor(block).currentTable() != nullptr) continue;
    TTextLine line{block.text(), {}};
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      // There is one "colour/weight/size" entry per fragment, so two lines compare equal only when
      // their formatting matches too.
      line.Formats << QString("%1/%2/%3")
                          .arg(f.foreground().color().name())
                          .arg(f.fontWeight())
                          .arg(f.fontPointSize());
    }
    lines.push_back(line);
  }
  return lines;
}

// Where Piece stands whole in Lines from From on; -1 when it does not.
qsizetype Find(const std::vector<TTextLine>& Lines, const std::vector<TTextLine>& Piece, qsizetype From) {
  // std::search finds the first contiguous occurrence of Piece at or after From. An empty Piece
  // matches at From.
  const auto at = std::search(Lines.begin() + From, Lines.end(), Piece.begin(), Piece.end());
  return at == Lines.end() ? -1 : at - Lines.begin();
}

std::vector<QTextTable*> TablesOf(const QTextDocument& Document) {
  std::vector<QTextTable*> tables;
  // Only direct children of the root frame are searched; frames nested deeper are not collected.
  for (QTextFrame* frame : Document.rootFrame()->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(frame)) tables.push_back(table);
  }
  return tables;
}

std::vector<TTorqueSpeedChart> ChartsOf(const QTextDocument& Document) {
  std::vector<TTorqueSpeedChart> charts;
  for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      // ChartOfFormat yields a chart only for fragments whose character format carries one; other
      // fragments are skipped.
      if (const auto chart = ChartOfFormat(it.fragment().charFormat())) charts.push_back(*chart);
    }
  }
  return charts;
}

class ReportPrint : public ::testing::Test {
 protected:
  // An ASSERT in SetUp stops the test before any PDF path is used.
  void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

  QTemporaryDir FDir;
  // FDir is declared before FPdf, so the directory exists by the time its path is taken.
  QString FPdf = FDir.filePath("report.pdf");
  QTextDocument FDocument;
  TReportView FReport{&FDocument};
};

}  // namespace

TEST_F(ReportPrint, LongReportIsOneTitledJobOverSeveralPagesWithEveryLine) {
  FReport.SetFontSize(10);
  // The zero-padded numbers make each of the 150 lines unique and easy to find in the extracted
  // text.
  for (int i = 0; i < 150; ++i)
    AppendLogPlain(FReport, QString("第%1行 惯量比: 22,30 %\\n").arg(i, 3, 10, QChar('0')));
  FReport.SetFontSize(8);
  SaveReportToPdf(FDocument, FPdf);

  // No title is passed to SaveReportToPdf, so the title checked below comes from the save itself.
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
    // Each line must appear after the previous one, so a missing or reordered line fails here.
    ASSERT_GT(at, previous) << line.toStdString() << " missing or out of order";
    previous = at;
  }
  // pdftotext separates pages with a form feed, so at least one must appear.
  EXPECT_GE(text.count('\f'), 1) << "form feed between pages";
}

TEST_F(ReportPrint, PageRectangleKeepsLeftAndTopAndOpenEdgesTakeThePrintableArea) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(1200);
  const QRect printable(0, 0, writer.width(), writer.height());
  // A zero-size rectangle keeps its left and top and runs to the printable bottom-right. A
  // rectangle inside the printable area is kept as it is. A rectangle outside the area on every
  // side shrinks to the whole printable area.
  EXPECT_EQ(ReportPageRect(writer, QRect(50, 20, 0, 0)), QRect(QPoint(50, 20), printable.bottomRight()));
  EXPECT_EQ(ReportPageRect(writer, QRect(QPoint(50, 20), QPoint(1000, 900))),
            QRect(QPoint(50, 20), QPoint(1000, 900)));
  EXPECT_EQ(ReportPageRect(writer, QRect(-10, -10, 1000000, 1000000)), printable);
}

TEST_F(ReportPrint, PdfCompositionAddsTitleChartsAndSizingRowsAroundTheUnchangedReports) {
  TMachineForms exported;
  SetupExportDocument(exported.Document);
  ComposeExport(exported.Config, exported.FormX, exported.FormY, true, true, exported.Report,
                exported.Errors);
  TMachineForms pdf;
  SetupExportDocument(pdf.Document);
  // The path and date are fixed so the title lines can be compared exactly. Only the file name,
  // without its directory, appears in the title.
  ComposePdfExport(pdf.Config, pdf.FormX, pdf.FormY, true, true, QStringLiteral("某目录/机床.xml"),
                   QDate(2024, 3, 5), pdf.Report, pdf.Errors);
  EXPECT_EQ(pdf.Errors.Count(), 0);

  // The title block, then the X report and the Y report line for line as the export writes them.
  EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(ProgramVersion()).hasMatch());
  const std::vector<TTextLine> lines = TextLines(pdf.Document);
  const QStringList title = {"伺服选型报告", "配置文件: 机床.xml", "日期: 2024-03-05",
                             "版本: " + ProgramVersion()};
  for (qsizetype i = 0; i < title.size(); ++i)
    EXPECT_EQ(lines.at(static_cast<std::size_t>(i)).Text, title[i]);
  const std::vector<TTextLine> reports = TextLines(exported.Document);
  // The export's lines are split at the Y heading: everything before it is the X report, and
  // everything from it on is the Y report.
  const auto yStart = std::find_if(reports.begin(), reports.end(),
                                   [](const TTextLine& l) { return l.Text.startsWith(" Y轴 机械性能指标"); });
  ASSERT_NE(yStart, reports.end());
  const std::vector<TTextLine> xReport(reports.begin(), yStart);
  const std::vector<TTextLine> yReport(yStart, reports.end());
  // The X report must follow the title lines, and the Y report must follow the end of the X
  // report.
  const qsizetype x = Find(lines, xReport, title.size());
  ASSERT_GT(x, 0);
  const qsizetype y = Find(lines, yReport, x + static_cast<qsizetype>(xReport.size()));
  ASSERT_GT(y, 0);

  // After each report the chart of its current motor and the first five rows of its sweep.
  const std::vector<QTextTable*> tables = TablesOf(pdf.Document);
  ASSERT_EQ(tables.size(), 2U);
  const std::vector<TTorqueSpeedChart> charts = ChartsOf(pdf.Document);
  ASSERT_EQ(charts.size(), 2U);
  const QTextCursor yHeadingAt = pdf.Document.find(QStringLiteral("Y轴 机械性能指标"));
  ASSERT_FALSE(yHeadingAt.isNull());
  // The Y heading's character position splits the tables: X's table lies before it and Y's after
  // it.
  const int yHeading = yHeadingAt.selectionStart();
  EXPECT_LT(tables[0]->firstPosition(), yHeading);
  EXPECT_GT(tables[1]->firstPosition(), yHeading);
  const TAxisForm* forms[] = {&exported.FormX, &exported.FormY};
  const QString axes[] = {"X", "Y"};
  for (std::size_t a = 0; a < 2; ++a) {
    SCOPED_TRACE(axes[a].toStdString());
    // The sweep is rerun here apart from the composition, so the embedded chart must equal the
    // current motor's chart from an independent run.
    TSizingSweep sweep = RunSizingSweep(*forms[a]);
    EXPECT_EQ(charts[a], sweep.Current.Chart);
    OrderSizingRows(sweep.Rows, sweep.Targets);
    const auto recommended = RecommendedSizingRow(sweep.Rows, sweep.Targets);
    ASSERT_GE(sweep.Rows.size(), kPdfSizingRows);
    QTextTable& table = *tables[a];
    // The two header rows are the caption and the column titles, followed by kPdfSizingRows sweep
    // rows.
    ASSERT_EQ(table.rows(), 2 + static_cast<int>(kPdfSizingRows));
    ASSERT_EQ(table.columns(), static_cast<int>(kSizingColumnCount));
    EXPECT_EQ(table.format().headerRowCount(), 2);
    const auto cellText = [&table](int r, int c) {
      QTextCursor cursor = table.cellAt(r, c).firstCursorPosition();
      cursor.setPosition(table.cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
      return cursor.selectedText();
    };
    EXPECT_EQ(cellText(0, 0), axes[a] + "轴 选型助手（前五项）");
    // The block right after each table says whether a row is recommended.
    EXPECT_EQ(pdf.Document.findBlock(table.lastPosition() + 1).text(),
              recommended ? QStringLiteral("★ 推荐选型") : QStringLiteral("无推荐选型：没有通过的候选项"));
    for (int c = 0; c < table.columns(); ++c) {
      const TSizingColumn column = kSizingColumns[static_cast<std::size_t>(c)];
      EXPECT_EQ(cellText(1, c), SizingColumnTitle(column, sweep.Current.Rotary()));
      for (std::size_t r = 0; r < kPdfSizingRows; ++r) {
        // This is true only for the row whose index is the recommended one.
        const bool marked = recommended == r;
        QString expected = SizingCellText(sweep.Rows[r], column, sweep.Targets);
        // Only the recommended row's motor cell carries the star, and only that row's cells are
        // bold.
        if (marked && column == TSizingColumn::Motor) expected.prepend("★ ");
        const int row = 2 + static_cast<int>(r);
        EXPECT_EQ(cellText(row, c), expected) << r << " " << c;
        const QTextCharFormat format = table.cellAt(row, c).firstCursorPosition().charFormat();
        EXPECT_EQ(format.fontWeight() >= QFont::Bold, marked) << r << " " << c;
      }
    }
  }

  // The PDF: title, reports, captions, the charts painted (their texts) and the rows.
  SaveReportToPdf(pdf.Document, FPdf);
  const QString text = RunTool("pdftotext", {"-layout", FPdf, "-"});
  for (const QString& line : title) EXPECT_TRUE(text.contains(line)) << line.toStdString();
  // Searching starts after the last title line. The lambda advances previous only on a match, so
  // one missing piece does not shift all later checks.
  qsizetype previous = text.indexOf(title.back());
  const auto expectInOrder = [&](const QString& piece) {
    const qsizetype at = text.indexOf(piece, previous + 1);
    EXPECT_GT(at, previous) << piece.toStdString() << " missing or out of order\n" << text.toStdString();
    if (at > previous) previous = at;
  };
  for (std::size_t a = 0; a < 2; ++a) {
    for (const TTextLine& line : a == 0 ? xReport : yReport) {
      // Blank lines are skipped and the others trimmed, since only visible text is compared.
      if (!line.Text.trimmed().isEmpty()) expectInOrder(line.Text.trimmed());
    }
    expectInOrder(axes[a] + "轴 转矩-转速特性（当前电机）");
    expectInOrder(QStringLiteral("近似特性曲线（按额定数据估算）"));
    expectInOrder(QStringLiteral("转速 (RPM)"));
    expectInOrder(axes[a] + "轴 选型助手（前五项）");
    TSizingSweep sweep = RunSizingSweep(*forms[a]);
    OrderSizingRows(sweep.Rows, sweep.Targets);
    for (std::size_t r = 0; r < kPdfSizingRows; ++r) {
      // The short cells at the start of the row, on one line.
      QStringList cells;
      // Only these four leading cells are matched. They are regex-escaped and joined by runs of
      // spaces, as layout mode puts them on one line.
      for (const TSizingColumn column :
           {TSizingColumn::Motor, TSizingColumn::Brake, TSizingColumn::Ratio, TSizingColumn::InertiaRatio}) {
        cells << QRegularExpression::escape(SizingCellText(sweep.Rows[r], column, sweep.Targets));
      }
      const QRegularExpressionMatch row =
          QRegularExpression(cells.join(QStringLiteral(" +"))).match(text, previous + 1);
      ASSERT_TRUE(row.hasMatch()) << r << "\n" << text.toStdString();
      EXPECT_GT(row.capturedStart(), previous);
      // The next row must be found after this one.
      previous = row.capturedStart();
    }
  }
}
