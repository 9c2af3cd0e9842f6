/*
 * Draws torque-speed charts as inline objects of a QTextDocument. InsertChartObject stores the
 * chart and its caption as properties of one object character's format, and RegisterChartObjects
 * installs a handler on the document's layout that sizes and paints such characters. The handler
 * keeps no state: ChartOfFormat reads the chart back out of the format each time it paints, and
 * the caption height is measured from the format's font on the device at hand.
 */
#include "ChartTextObject.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QObject>
#include <QPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <algorithm>

#include "TorqueSpeedChart.h"

namespace {

// Both property keys sit above QTextFormat::UserProperty, so they stay clear of Qt's own
// properties.
constexpr int kChartProperty = QTextFormat::UserProperty + 1;
constexpr int kCaptionProperty = QTextFormat::UserProperty + 2;
// The caption's line is this many times its text height.
constexpr double kCaptionLine = 1.5;
// The chart takes this share of the text width, its height this share of its width, and at most
// this share of the page's height.
constexpr double kShareOfWidth = 0.8;
// Example: a 600-unit text width gives a chart 480 wide and 264 high, before the page-height cap
// and the caption line.
constexpr double kAspect = 0.55;
constexpr double kShareOfPageHeight = 0.8;
// The text width assumed where the document has none: six inches.
constexpr double kDefaultWidthInches = 6;

// The layout's handler for chart objects; everything it sizes or draws comes from the character's
// format.
class TChartTextObject final : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  using QObject::QObject;

  // The width comes from the page size, else the text width, else six inches at the layout
  // device's logical DPI (96 without a device); at 96 DPI that is 576, and 460.8 after the share.
  // The chart height is capped at 80% of a positive page height, and the caption line is added so
  // the object's height covers caption and chart.
  QSizeF intrinsicSize(QTextDocument* Document, int, const QTextFormat& Format) override {
    double width = Document->pageSize().width();
    if (!(width > 0)) width = Document->textWidth();
    if (!(width > 0)) {
      const QPaintDevice* device = Document->documentLayout()->paintDevice();
      width = kDefaultWidthInches * (device != nullptr ? device->logicalDpiX() : 96);
    }
    width *= kShareOfWidth;
    double height = width * kAspect;
    const double pageHeight = Document->pageSize().height();
    if (pageHeight > 0) height = std::min(height, pageHeight * kShareOfPageHeight);
    return {width, height + CaptionHeight(Format, Document->documentLayout()->paintDevice())};
  }

  // Paints the caption in a strip CaptionHeight tall at the top of Rect, then the chart in the
  // rest. A format whose chart cannot be read draws nothing. save and restore keep the caption's
  // font and pen out of the chart painting.
  void drawObject(QPainter* Painter, const QRectF& Rect, QTextDocument*, int,
                  const QTextFormat& Format) override {
    const std::optional<TTorqueSpeedChart> chart = ChartOfFormat(Format);
    if (!chart) return;
    const double captionHeight = CaptionHeight(Format, Painter->device());
    Painter->save();
    Painter->setFont(Format.toCharFormat().font());
    Painter->setPen(Format.foreground().color());
    Painter->drawText(QRectF(Rect.topLeft(), QSizeF(Rect.width(), captionHeight)),
                      Qt::AlignLeft | Qt::AlignVCenter, Format.stringProperty(kCaptionProperty));
    Painter->restore();
    PaintTorqueSpeedChart(*Painter, Rect.adjusted(0, captionHeight, 0, 0), *chart);
  }

 private:
  // The caption line is 1.5 text heights measured on the given device, so sizing and painting
  // agree when they use the same device. With no device, the font's default metrics are used.
  static double CaptionHeight(const QTextFormat& Format, const QPaintDevice* Device) {
    const QFont font = Format.toCharFormat().font();
    const QFontMetricsF metrics = Device != nullptr ? QFontMetricsF(font, Device) : QFontMetricsF(font);
    return kCaptionLine * metrics.height();
  }
};

}  // namespace

// A second call on the same layout finds the handler and returns. The handler is parented to the
// document, so Qt deletes it together with the document.
void RegisterChartObjects(QTextDocument& Document) {
  QAbstractTextDocumentLayout* layout = Document.documentLayout();
  if (layout->handlerForObject(kChartObjectType) != nullptr) return;
  // The handler goes with the document; the layout forgets it when it is destroyed.
  layout->registerHandler(kChartObjectType, new TChartTextObject(&Document));
}

// The caption's format doubles as the object's format, so the caption takes its font and colour.
// The chart is held in a QVariant property, which keeps its own copy.
void InsertChartObject(QTextCursor& Cursor, const TTorqueSpeedChart& Chart, const QString& Caption,
                       const QTextCharFormat& CaptionFormat) {
  QTextCharFormat format = CaptionFormat;
  format.setObjectType(kChartObjectType);
  format.setProperty(kChartProperty, QVariant::fromValue(Chart));
  format.setProperty(kCaptionProperty, Caption);
  // Qt lays out the object replacement character through the handler registered for the format's
  // object type.
  Cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

// Gives nothing for any other object type, or when the property is missing or holds another type.
std::optional<TTorqueSpeedChart> ChartOfFormat(const QTextFormat& Format) {
  if (Format.objectType() != kChartObjectType) return std::nullopt;
  const QVariant chart = Format.property(kChartProperty);
  if (!chart.canConvert<TTorqueSpeedChart>()) return std::nullopt;
  return chart.value<TTorqueSpeedChart>();
}

#include "ChartTextObject.moc"
