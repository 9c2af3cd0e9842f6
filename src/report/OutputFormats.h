#pragma once
// The output formats of the reports, one entry each: the key of servocalc's --format, the file type
// the window's export dialog offers, the file suffix, what the format writes and its writer. The
// command and the window write through the same entries: the bytes first, then the file, atomically.
#include <QByteArray>
#include <QString>
#include <span>
#include <string_view>
#include <vector>

#include "ReportLines.h"

class QTextDocument;

enum class TReportFormat { Json, Text, Rtf, Pdf };

// What a format writes.
enum class TReportContent {
  AxisReports,  // each axis's report with its messages, as its calculate button leaves them
  Export,       // the export composition of X and Y (ComposeExport), as "输出" and "打印" write it
  PdfExport,    // the PDF composition (ComposePdfExport)
};

// What the writers write from: the axis reports (AxisReports), or the composed document.
struct TReportOutput {
  QString ConfigFile;
  std::vector<TAxisReport> Axes;
  const QTextDocument* Composition = nullptr;
};

struct TOutputFormat {
  TReportFormat Format;
  std::string_view Key;           // servocalc's --format
  std::string_view DialogFilter;  // the export dialog's file type; empty where the dialog does not offer it
  std::string_view Suffix;        // without the dot
  TReportContent Content;
  // The Qt platform the writer needs: empty for none (a core application), "minimal" for a document
  // without fonts, "offscreen" for one laid out with fonts.
  std::string_view Platform;
  QByteArray (*ToBytes)(const TReportOutput& Output);
};

// Every format, in the order of servocalc's usage text (text, json, rtf, pdf).
std::span<const TOutputFormat> OutputFormats();
const TOutputFormat& OutputFormatOf(TReportFormat Format);
// The format of a --format key, or nullptr.
const TOutputFormat* OutputFormatByKey(const QString& Key);

// The export dialog's filter: the file types it offers, in table order, joined by ";;".
QString ExportDialogFilter();
// The format the dialog offers for a file suffix (case ignored); the first one offered when none has it.
const TOutputFormat& ExportFormatOfSuffix(const QString& Suffix);

// Writes Format's bytes of Output to FileName atomically (see WriteFileAtomically). Throws ESaveError.
void SaveReportOutput(const TOutputFormat& Format, const TReportOutput& Output, const QString& FileName);
