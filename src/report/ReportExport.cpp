/*
 * Composes the export documents. ComposeExport writes the calculate-button report of the chosen
 * axes into the report view. ComposePdfExport first writes a title block, then for each axis its
 * report followed by a torque-speed chart and the top rows of its sizing table. Both clear the
 * message list on entry and again on every exit through TClearOnExit, and both pass one TMech to
 * CalcResults for X and then Y. All content is appended at the document's end through NewLine, so
 * the parts follow in call order.
 */
#include "ReportExport.h"

#include <QDate>
#include <QFileInfo>
#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "AxisCalcRun.h"
#include "AxisSizing.h"
#include "ChartTextObject.h"
#include "ReportWriter.h"
#include "ServoConstants.h"
#include "SizingTable.h"
#include "uMechConfig.h"

namespace {

// Empties the message list whichever way the composition ends.
class TClearOnExit final {
 public:
  explicit TClearOnExit(TNCErrorList& AErrors) : FErrors(AErrors) {}
  ~TClearOnExit() { FErrors.Clear(); }
  TClearOnExit(const TClearOnExit&) = delete;
  TClearOnExit& operator=(const TClearOnExit&) = delete;

 private:
  // A reference to the caller's list; the guard must not outlive it.
  TNCErrorList& FErrors;
};

constexpr int kTitleFontSize = 16;
constexpr int kTableFontSize = 8;
constexpr QRgb kTableBorderColor = qRgb(128, 128, 128);
constexpr QRgb kTableHeaderColor = qRgb(230, 230, 230);
// Marks the recommended row's motor cell and begins the legend under the table.
const QString kRecommendedMark = QStringLiteral("★ ");

QTextCharFormat TextFormat(int PointSize, TFontStyles Style, QRgb Color = clBlack) {
  return ReportCharFormat(QColor(Color), Style, QString::fromLatin1(kReportFace), PointSize);
}

// Starts a new line at the end of Document in Format; an empty last line is taken as it is.
QTextCursor NewLine(QTextDocument& Document, const QTextCharFormat& Format) {
  // A block's length counts its separator, so a length above 1 means the last block holds text. An
  // empty last block is reused with its formats reset, so blank lines do not pile up.
  QTextCursor cursor(&Document);
  cursor.movePosition(QTextCursor::End);
  if (cursor.block().length() > 1) {
    cursor.insertBlock(QTextBlockFormat(), Format);
  } else {
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(Format);
  }
  return cursor;
}

// One line of text at the end of Document.
void AppendLine(QTextDocument& Document, const QString& Text, const QTextCharFormat& Format) {
  NewLine(Document, Format).insertText(Text, Format);
}

// An empty line at the end of Document, after which the next text starts a line of its own.
void AppendSpace(QTextDocument& Document) {
  // The extra insertBlock leaves a fresh empty block, which the next NewLine reuses, so exactly
  // one empty line stands between the parts.
  const QTextCharFormat format = TextFormat(kExportFontSize, fsRegular);
  NewLine(Document, format).insertBlock(QTextBlockFormat(), format);
}

void AppendTitleBlock(QTextDocument& Document, const QString& ConfigFile, const QDate& Date) {
  const QTextCharFormat text = TextFormat(kExportFontSize, fsRegular);
  AppendLine(Document, QStringLiteral("伺服选型报告"), TextFormat(kTitleFontSize, fsBold));
  // Only the file name of ConfigFile is shown, not its folder.
  AppendLine(Document, "配置文件: " + QFileInfo(ConfigFile).fileName(), text);
  AppendLine(Document, "日期: " + Date.toString(QStringLiteral("yyyy-MM-dd")), text);
  AppendLine(Document, "版本: " + ProgramVersion(), text);
  AppendSpace(Document);
}

// Severity 0 is green, svError is red, and every other severity is black.
QRgb VerdictColor(int Severity) {
  return Severity == 0 ? clGreen : Severity == svError ? clRed : clBlack;
}

// The table under its caption, which is its first row: caption and column titles are its header
// and come again on the next page when a page break parts the table, so neither stays behind alone.
void AppendSizingTable(QTextDocument& Document, const QString& Caption, const std::vector<TSizingRow>& Rows,
                       const TSizingTargets& Targets, bool Rotary, std::optional<std::size_t> Recommended) {
  // Two header rows, the merged caption row and the column titles, which Qt repeats on each page
  // the table spans.
  constexpr int kHeaderRows = 2;
  const auto columns = static_cast<int>(kSizingColumnCount);
  QTextTableFormat tableFormat;
  tableFormat.setHeaderRowCount(kHeaderRows);
  tableFormat.setBorder(1);
  tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  tableFormat.setBorderBrush(QColor(kTableBorderColor));
  tableFormat.setBorderCollapse(true);
  tableFormat.setCellSpacing(0);
  tableFormat.setCellPadding(2);
  tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 100));

  QTextCursor cursor = NewLine(Document, TextFormat(kTableFontSize, fsRegular));
  QTextTable* table = cursor.insertTable(static_cast<int>(Rows.size()) + kHeaderRows, columns, tableFormat);

  // The caption row is one merged cell with no left, top or right border and no left padding, so
  // it reads as a heading aligned with the text.
  table->mergeCells(0, 0, 1, columns);
  QTextTableCell captionCell = table->cellAt(0, 0);
  QTextTableCellFormat captionFormat;
  captionFormat.setLeftBorderStyle(QTextFrameFormat::BorderStyle_None);
  captionFormat.setTopBorderStyle(QTextFrameFormat::BorderStyle_None);
  captionFormat.setRightBorderStyle(QTextFrameFormat::BorderStyle_None);
  captionFormat.setLeftPadding(0);
  captionCell.setFormat(captionFormat);
  captionCell.firstCursorPosition().insertText(Caption, TextFormat(kExportFontSize, fsBold, clGreen));

  QTextTableCellFormat titleFormat;
  titleFormat.setBackground(QColor(kTableHeaderColor));
  for (int c = 0; c < columns; ++c) {
    QTextTableCell cell = table->cellAt(1, c);
    cell.setFormat(titleFormat);
    cell.firstCursorPosition().insertText(
        SizingColumnTitle(kSizingColumns[static_cast<std::size_t>(c)], Rotary),
        TextFormat(kTableFontSize, fsBold));
  }
  for (std::size_t r = 0; r < Rows.size(); ++r) {
    const TSizingRow& row = Rows[r];
    // Recommended indexes Rows in the order they are given here.
    const bool recommended = Recommended && *Recommended == r;
    const TFontStyles style = recommended ? fsBold : fsRegular;
    for (int c = 0; c < columns; ++c) {
      const TSizingColumn column = kSizingColumns[static_cast<std::size_t>(c)];
      QString text = SizingCellText(row, column, Targets);
      if (recommended && column == TSizingColumn::Motor) text.prepend(kRecommendedMark);
      const QRgb color =
          column == TSizingColumn::Verdict ? VerdictColor(SizingVerdictSeverity(row, Targets)) : clBlack;
      table->cellAt(static_cast<int>(r) + kHeaderRows, c)
          .firstCursorPosition()
          .insertText(text, TextFormat(kTableFontSize, style, color));
    }
  }
}

// The torque-speed chart of the axis's current motor and the head of its sizing table, each under
// its caption.
void AppendAxisSizing(QTextDocument& Document, const QString& AxisName, const TAxisForm& Form) {
  // The rows are ordered and the recommendation is chosen over all of them, and only then are they
  // cut to kPdfSizingRows. A recommended row past the cut is not drawn, though the legend still
  // reads as recommended.
  TSizingSweep sweep = RunSizingSweep(Form);
  OrderSizingRows(sweep.Rows, sweep.Targets);
  const std::optional<std::size_t> recommended = RecommendedSizingRow(sweep.Rows, sweep.Targets);
  sweep.Rows.resize(std::min(sweep.Rows.size(), kPdfSizingRows));

  const QTextCharFormat caption = TextFormat(kExportFontSize, fsBold, clGreen);
  AppendSpace(Document);
  QTextCursor chart = NewLine(Document, TextFormat(kExportFontSize, fsRegular));
  // The chart belongs to sweep.Current, the axis's current motor evaluated at the sweep's targets.
  InsertChartObject(chart, sweep.Current.Chart, AxisName + "轴 转矩-转速特性（当前电机）", caption);
  AppendSpace(Document);
  AppendSizingTable(Document, AxisName + "轴 选型助手（前五项）", sweep.Rows, sweep.Targets,
                    sweep.Current.Rotary(), recommended);
  // Under the table: what the mark means, or that no candidate passes.
  AppendLine(Document,
             recommended ? kRecommendedMark + "推荐选型" : QStringLiteral("无推荐选型：没有通过的候选项"),
             TextFormat(kTableFontSize, fsRegular));
  AppendSpace(Document);
}

}  // namespace

// Joins the four version macros with dots.
QString ProgramVersion() {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(SERVO_VERSION_MAJOR)
      .arg(SERVO_VERSION_MINOR)
      .arg(SERVO_VERSION_PATCH)
      .arg(SERVO_VERSION_TWEAK);
}

void SetupExportDocument(QTextDocument& Document) {
  QFont font(QString::fromLatin1(kReportFace));
  font.setPointSize(kReportFontSize);
  Document.setDefaultFont(font);
}

// Report is cleared and set to the export font size before the first axis. The messages
// CalcResults gathers are gone from Errors once the call returns.
void ComposeExport(TQRX5060MechConfig& Config, TAxisForm& FormX, TAxisForm& FormY, bool WithX, bool WithY,
                   TReportView& Report, TNCErrorList& Errors) {
  const TClearOnExit clearMessages(Errors);
  Errors.Clear();
  Report.SetFontSize(kExportFontSize);
  Report.Clear();
  std::unique_ptr<TMech> mech;
  if (WithX) CalcResults(mech, *Config.Axis(aiX), FormX, Report, Errors);
  if (WithY) CalcResults(mech, *Config.Axis(aiY), FormY, Report, Errors);
}

void ComposePdfExport(TQRX5060MechConfig& Config, TAxisForm& FormX, TAxisForm& FormY, bool WithX, bool WithY,
                      const QString& ConfigFile, const QDate& Date, TReportView& Report,
                      TNCErrorList& Errors) {
  const TClearOnExit clearMessages(Errors);
  Errors.Clear();
  Report.SetFontSize(kExportFontSize);
  Report.Clear();
  QTextDocument& document = *Report.Document();
  // Registering before anything is appended means the charts inserted later are sized by the
  // handler. Each axis's sizing part follows right after its calculate report.
  RegisterChartObjects(document);
  AppendTitleBlock(document, ConfigFile, Date);
  std::unique_ptr<TMech> mech;
  if (WithX) {
    CalcResults(mech, *Config.Axis(aiX), FormX, Report, Errors);
    AppendAxisSizing(document, QStringLiteral("X"), FormX);
  }
  if (WithY) {
    CalcResults(mech, *Config.Axis(aiY), FormY, Report, Errors);
    AppendAxisSizing(document, QStringLiteral("Y"), FormY);
  }
}
