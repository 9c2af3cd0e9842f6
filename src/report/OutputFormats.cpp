/*
 * Holds the table of report output formats and the lookups over it: by enum, by --format key, and
 * by file suffix among the formats the export dialog offers. Each entry's ToBytes is a captureless
 * lambda choosing its writer. Text and Json write from Axes, while Rtf and Pdf write from the
 * composed document, which must then be set.
 */
#include "OutputFormats.h"

#include <QStringList>
#include <QTextDocument>
#include <array>
#include <stdexcept>

#include "AtomicFile.h"
#include "JsonWriter.h"
#include "ReportPrint.h"
#include "RtfWriter.h"
#include "TextWriter.h"

namespace {

// The table's strings are UTF-8 views with no terminator, so their size is passed explicitly.
QString TextOf(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Writing Rtf or Pdf with Composition left null throws logic_error before any dereference.
const QTextDocument& CompositionOf(const TReportOutput& Output) {
  if (Output.Composition == nullptr) throw std::logic_error("a composed format written without its document");
  return *Output.Composition;
}

// The entry order is the one every lookup and the dialog filter see. An empty DialogFilter keeps
// text and json out of the dialog.
const std::array<TOutputFormat, 4> kOutputFormats{{
    {TReportFormat::Text, "text", "", "txt", TReportContent::AxisReports, "",
     [](const TReportOutput& o) { return ReportsToText(o.Axes); }},
    {TReportFormat::Json, "json", "", "json", TReportContent::AxisReports, "",
     [](const TReportOutput& o) { return ReportsToJson(o.ConfigFile, o.Axes); }},
    {TReportFormat::Rtf, "rtf", "计算结果文件 (*.rtf)", "rtf", TReportContent::Export, "minimal",
     [](const TReportOutput& o) { return ReportToRtf(CompositionOf(o)); }},
    {TReportFormat::Pdf, "pdf", "PDF文件 (*.pdf)", "pdf", TReportContent::PdfExport, "offscreen",
     [](const TReportOutput& o) { return ReportToPdf(CompositionOf(o)); }},
}};

}  // namespace

std::span<const TOutputFormat> OutputFormats() {
  return kOutputFormats;
}

// Throws out_of_range for an enum value that has no entry.
const TOutputFormat& OutputFormatOf(TReportFormat Format) {
  for (const TOutputFormat& format : kOutputFormats) {
    if (format.Format == Format) return format;
  }
  throw std::out_of_range("no output format");
}

const TOutputFormat* OutputFormatByKey(const QString& Key) {
  for (const TOutputFormat& format : kOutputFormats) {
    if (TextOf(format.Key) == Key) return &format;
  }
  return nullptr;
}

QString ExportDialogFilter() {
  QStringList filters;
  for (const TOutputFormat& format : kOutputFormats) {
    if (!format.DialogFilter.empty()) filters << TextOf(format.DialogFilter);
  }
  return filters.join(QStringLiteral(";;"));
}

// Skips the formats the dialog does not offer. A suffix none of them has falls back to the first
// offered, rtf in this table; "PDF" matches pdf because case is ignored.
const TOutputFormat& ExportFormatOfSuffix(const QString& Suffix) {
  const TOutputFormat* first = nullptr;
  for (const TOutputFormat& format : kOutputFormats) {
    if (format.DialogFilter.empty()) continue;
    if (TextOf(format.Suffix).compare(Suffix, Qt::CaseInsensitive) == 0) return format;
    if (first == nullptr) first = &format;
  }
  if (first == nullptr) throw std::logic_error("the export dialog offers no format");
  return *first;
}

// All bytes are produced before the file is touched, so a writer that throws leaves any existing
// file as it was.
void SaveReportOutput(const TOutputFormat& Format, const TReportOutput& Output, const QString& FileName) {
  WriteFileAtomically(FileName, Format.ToBytes(Output));
}
