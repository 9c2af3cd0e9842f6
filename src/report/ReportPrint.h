#pragma once
// Printing of a report document on any paged device: a printer, or a PDF writer.
#include <QRect>
#include <QString>

class QPagedPaintDevice;
class QTextDocument;

// Title of the print job and of the PDF document of the X and Y report.
inline constexpr const char* kPrintJobTitle = "伺服参数-全部";
// Page rectangle of the printed report: left 50 and top 20 device pixels, right and bottom open.
inline constexpr QRect kPrintPageRect(QPoint(50, 20), QPoint(0, 0));

// The rectangle of each page that holds text, in the device's pixels relative to its printable
// area: left and top as given; a right edge not right of the left edge, or a bottom not below the
// top, stands for the edge of the printable area. The result lies within that area.
QRect ReportPageRect(const QPagedPaintDevice& Device, const QRect& PageRect);

// Paints the whole of Report on Device page by page: each page takes as many whole lines of the
// remaining text as fit into the page rectangle (see ReportPageRect), until all text is painted.
// Chart objects (ChartTextObject.h) in Report are painted as their charts.
// The caller names the job or document on the device first. Returns false when the device could not
// be started or finished.
bool PrintReport(const QTextDocument& Report, QPagedPaintDevice& Device, const QRect& PageRect);

// Writes Report as a PDF document titled kPrintJobTitle at 1200 dpi, the resolution of a
// high-resolution printer, to FileName through the one atomic file write. Throws ESaveError.
void SaveReportToPdf(const QTextDocument& Report, const QString& FileName);
// The PDF bytes of SaveReportToPdf.
QByteArray ReportToPdf(const QTextDocument& Report);
