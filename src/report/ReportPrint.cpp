/*
 * Paints a report document on a paged device. ReportPageRect resolves the text rectangle, and
 * PrintReport lays out a clone at that size and draws it one page slice at a time. ReportToPdf
 * drives PrintReport into an in-memory PDF writer, and SaveReportToPdf writes those bytes with one
 * atomic file write.
 */
#include "ReportPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <memory>

#include "AtomicFile.h"
#include "ChartTextObject.h"

namespace {
constexpr int kPdfResolution = 1200;  // dots per inch of a high-resolution printer
}  // namespace

QRect ReportPageRect(const QPagedPaintDevice& Device, const QRect& PageRect) {
  const QRect printable(0, 0, Device.width(), Device.height());
  QRect rect = PageRect;
  // Example: kPrintPageRect runs from (50,20) to (0,0), so right 0 is not right of left 50 and
  // becomes the printable right edge; the bottom is treated the same way.
  if (rect.right() <= rect.left()) rect.setRight(printable.right());
  if (rect.bottom() <= rect.top()) rect.setBottom(printable.bottom());
  rect = rect.intersected(printable);
  // A rectangle lying wholly outside the printable area falls back to the whole area.
  return rect.isEmpty() ? printable : rect;
}

bool PrintReport(const QTextDocument& Report, QPagedPaintDevice& Device, const QRect& PageRect) {
  QPainter painter;
  if (!painter.begin(&Device)) return false;
  const QRect page = ReportPageRect(Device, PageRect);

  // Lay a copy out in the device's resolution, one page the size of the page rectangle; the layout
  // then breaks pages between lines.
  const std::unique_ptr<QTextDocument> copy(Report.clone());
  // Object handlers belong to each document's layout, so the clone needs its own registration for
  // chart objects to paint.
  RegisterChartObjects(*copy);
  copy->documentLayout()->setPaintDevice(&Device);
  copy->setDocumentMargin(0);
  copy->setPageSize(page.size());

  const int pages = copy->pageCount();
  for (int i = 0; i < pages; ++i) {
    if (i > 0) Device.newPage();
    painter.save();
    // Shifting up by i page heights brings page i's slice to the rectangle's top-left; the clip
    // rectangle keeps text from the neighbouring pages off this page.
    painter.translate(page.left(), page.top() - i * page.height());
    copy->drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
    painter.restore();
  }
  return painter.end();
}

QByteArray ReportToPdf(const QTextDocument& Report) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setTitle(QString::fromUtf8(kPrintJobTitle));
    // A device that cannot be started or finished becomes ESaveError, so no partial bytes are
    // returned.
    if (!PrintReport(Report, writer, kPrintPageRect)) throw ESaveError("无法生成PDF文档");
  }
  return bytes;
}

void SaveReportToPdf(const QTextDocument& Report, const QString& FileName) {
  WriteFileAtomically(FileName, ReportToPdf(Report));
}
