#pragma once
// Printing of a report document.
#include <QRect>
#include <QString>

class QPrinter;
class QTextDocument;

// The rectangle of each page that holds text, in the printer's device pixels relative to its
// printable area: left and top as given; a right edge not right of the left edge, or a bottom not
// below the top, stands for the edge of the printable area. The result lies within that area.
QRect ReportPageRect(const QPrinter& Printer, const QRect& PageRect);

// Prints the whole of Report as one job titled Title, page by page: each page takes as many whole
// lines of the remaining text as fit into the page rectangle (see ReportPageRect), until all text is
// printed. Returns false when the printer could not be started.
bool PrintReport(const QTextDocument& Report, QPrinter& Printer, const QString& Title, const QRect& PageRect);
