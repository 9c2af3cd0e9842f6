#include "TMessageIcons.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <functional>

namespace {

// Every icon is drawn on a 16 × 16 grid and scaled to the pixmap size.
constexpr int kIconGrid = 16;

using TDrawIcon = std::function<void(QPainter&)>;

void DrawNote(QPainter& APainter) {
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(0.5, 0.5, 15, 11.5), 3.5, 3.5);
  QPainterPath tail;
  tail.addPolygon(QPolygonF({QPointF(3.5, 11), QPointF(3.5, 15.5), QPointF(8.5, 11)}));
  tail.closeSubpath();
  APainter.setPen(QPen(QColor(20, 70, 150), 1));
  APainter.setBrush(QColor(40, 110, 215));
  APainter.drawPath(bubble.united(tail));
  // The letter i: a dot and a stem.
  APainter.setPen(Qt::NoPen);
  APainter.setBrush(Qt::white);
  APainter.drawEllipse(QPointF(8, 3.4), 1.4, 1.4);
  APainter.drawRect(QRectF(7, 5.5, 2, 5));
}

void DrawWarning(QPainter& APainter) {
  APainter.setPen(QPen(QColor(160, 110, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  APainter.setBrush(QColor(255, 200, 0));
  APainter.drawPolygon(QPolygonF({QPointF(8, 0.8), QPointF(15.4, 14.8), QPointF(0.6, 14.8)}));
  // The exclamation mark: a bar and a dot.
  APainter.setPen(Qt::NoPen);
  APainter.setBrush(QColor(40, 40, 40));
  APainter.drawRect(QRectF(7, 4.5, 2, 6));
  APainter.drawRect(QRectF(7, 11.5, 2, 2));
}

void DrawError(QPainter& APainter) {
  APainter.setPen(QPen(QColor(150, 20, 10), 1));
  APainter.setBrush(QColor(220, 40, 30));
  APainter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  APainter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  APainter.drawLine(QPointF(5, 5), QPointF(11, 11));
  APainter.drawLine(QPointF(11, 5), QPointF(5, 11));
}

QPixmap DrawPixmap(const TDrawIcon& ADraw, int ASize) {
  QPixmap pixmap(ASize, ASize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(static_cast<double>(ASize) / kIconGrid, static_cast<double>(ASize) / kIconGrid);
  ADraw(painter);
  return pixmap;
}

QIcon DrawIcon(const TDrawIcon& ADraw) {
  QIcon icon;
  icon.addPixmap(DrawPixmap(ADraw, kIconGrid));
  icon.addPixmap(DrawPixmap(ADraw, 2 * kIconGrid));
  return icon;
}

}  // namespace

QList<QIcon> MakeMessageIcons() {
  // The errors button shows the error level's icon: drawn once, shared.
  const QIcon error = DrawIcon(DrawError);
  return {DrawIcon(DrawNote), DrawIcon(DrawWarning), error, error};
}

QList<QIcon> SharedMessageIcons() {
  // Held by the application, so the pixmaps go before the application does.
  class THolder final : public QObject {
   public:
    using QObject::QObject;
    QList<QIcon> Icons = MakeMessageIcons();
  };
  static QPointer<THolder> holder;
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return MakeMessageIcons();
  if (holder == nullptr) holder = new THolder(app);
  return holder->Icons;
}
