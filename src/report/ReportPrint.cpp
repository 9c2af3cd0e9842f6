#include "ReportPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <memory>

QRect ReportPageRect(const QPrinter& Printer, const QRect& PageRect) {
  const QRect printable(0, 0, Printer.width(), Printer.height());
  QRect rect = PageRect;
  if (rect.right() <= rect.left()) rect.setRight(printable.right());
  if (rect.bottom() <= rect.top()) rect.setBottom(printable.bottom());
  rect = rect.intersected(printable);
  return rect.isEmpty() ? printable : rect;
}

bool PrintReport(const QTextDocument& Report, QPrinter& Printer, const QString& Title,
                 const QRect& PageRect) {
  Printer.setDocName(Title);
  QPainter painter;
  if (!painter.begin(&Printer)) return false;
  const QRect page = ReportPageRect(Printer, PageRect);

  // Lay a copy out in the printer's resolution, one page the size of the page rectangle; the layout
  // then breaks pages between lines.
  const std::unique_ptr<QTextDocument> copy(Report.clone());
  copy->documentLayout()->setPaintDevice(&Printer);
  copy->setDocumentMargin(0);
  copy->setPageSize(page.size());

  const int pages = copy->pageCount();
  for (int i = 0; i < pages; ++i) {
    if (i > 0) Printer.newPage();
    painter.save();
    painter.translate(page.left(), page.top() - i * page.height());
    copy->drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
    painter.restore();
  }
  return painter.end();
}
