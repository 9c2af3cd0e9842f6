/*
 * Draws the toolbar pictures with QPainter onto 20×20 transparent pixmaps, one drawing routine per
 * shape. DrawIcon picks the routines for a kind; SaveAs paints the pencil over the disk.
 * MakeToolIcon pairs each picture with a greyed copy made pixel by pixel, which Qt uses for the
 * disabled state. Coordinates ending in .5 put a 1-pixel stroke in the middle of a pixel row, so
 * outlines stay sharp under antialiasing.
 */
#include "ToolbarIcons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Edge length in pixels of every drawn picture. The drawing routines use fixed coordinates inside
// this square.
constexpr int kSize = 20;

void DrawFolder(QPainter& p) {
  p.setPen(QPen(QColor(150, 105, 20), 1));
  p.setBrush(QColor(250, 205, 90));
  QPainterPath back;
  back.moveTo(2, 5);
  back.lineTo(8, 5);
  back.lineTo(10, 7);
  back.lineTo(17, 7);
  back.lineTo(17, 16);
  back.lineTo(2, 16);
  back.closeSubpath();
  p.drawPath(back);
  p.setBrush(QColor(255, 225, 130));
  QPainterPath front;
  front.moveTo(2, 16);
  front.lineTo(5, 9);
  front.lineTo(19, 9);
  front.lineTo(17, 16);
  front.closeSubpath();
  p.drawPath(front);
}

void DrawDisk(QPainter& p) {
  p.setPen(QPen(QColor(20, 50, 120), 1));
  p.setBrush(QColor(50, 100, 200));
  p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(5.5, 2.5, 9, 6));
  p.setBrush(QColor(200, 200, 210));
  p.drawRect(QRectF(6.5, 11.5, 7, 6));
}

void DrawPencil(QPainter& p) {
  p.setPen(QPen(QColor(120, 60, 0), 1));
  p.setBrush(QColor(255, 170, 40));
  QPainterPath pencil;
  pencil.moveTo(11, 19);
  pencil.lineTo(12, 15);
  pencil.lineTo(18, 9);
  pencil.lineTo(20, 11);
  pencil.lineTo(14, 17);
  pencil.closeSubpath();
  p.drawPath(pencil);
}

void DrawExport(QPainter& p) {
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3.5, 1.5, 11, 16));
  p.setPen(QPen(QColor(150, 150, 150), 1));
  // Draws three text lines at y = 5, 8 and 11; the next step, 14, is past the limit of 13.
  for (int y = 5; y <= 13; y += 3) p.drawLine(QPointF(5.5, y + 0.5), QPointF(12.5, y + 0.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 150, 60));
  QPainterPath arrow;
  // The arrow is filled only, with no outline, and it is drawn after the page so that it covers
  // the page's lower right.
  arrow.moveTo(10, 12);
  arrow.lineTo(15, 12);
  arrow.lineTo(15, 9);
  arrow.lineTo(20, 14);
  arrow.lineTo(15, 19);
  arrow.lineTo(15, 16);
  arrow.lineTo(10, 16);
  arrow.closeSubpath();
  p.drawPath(arrow);
}

void DrawPrinter(QPainter& p) {
  p.setPen(QPen(QColor(70, 70, 70), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(5.5, 1.5, 9, 6));
  p.setBrush(QColor(160, 160, 170));
  p.drawRoundedRect(QRectF(1.5, 7.5, 17, 8), 1.5, 1.5);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(5.5, 12.5, 9, 6));
  p.setPen(QPen(QColor(40, 170, 40), 2));
  // A 2-pixel pen makes this single point a visible dot.
  p.drawPoint(QPointF(15.5, 10));
}

QPixmap DrawIcon(TToolIcon kind) {
  QPixmap pix(kSize, kSize);
  // A new QPixmap's content is undefined, so it is cleared first; everything the routines leave
  // unpainted stays transparent.
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  // A kind matched by no case yields the cleared, fully transparent picture.
  switch (kind) {
    case TToolIcon::Open:
      DrawFolder(p);
      break;
    case TToolIcon::Save:
      DrawDisk(p);
      break;
    case TToolIcon::SaveAs:
      DrawDisk(p);
      DrawPencil(p);
      break;
    case TToolIcon::Export:
      DrawExport(p);
      break;
    case TToolIcon::Print:
      DrawPrinter(p);
      break;
  }
  return pix;
}

// The disabled look: grey, lighter and half transparent.
QPixmap Greyed(const QPixmap& source) {
  // Converted to non-premultiplied ARGB32 so each scan line can be read as QRgb values, and a
  // halved alpha can be stored without rescaling the colour.
  QImage img = source.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      // Maps grey 0..255 onto 128..255: black becomes 128 and white becomes 128 + 127 = 255, so
      // the picture is lighter and flatter. Alpha 255 becomes 127.
      const int grey = 128 + qGray(line[x]) / 2;
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
    }
  }
  return QPixmap::fromImage(img);
}

}  // namespace

QIcon MakeToolIcon(TToolIcon kind) {
  const QPixmap normal = DrawIcon(kind);
  QIcon icon;
  icon.addPixmap(normal, QIcon::Normal);
  icon.addPixmap(Greyed(normal), QIcon::Disabled);
  return icon;
}
