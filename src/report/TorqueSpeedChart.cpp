/*
 * Lays out and paints a motor's torque-speed chart. LayoutChart first derives the text height from
 * the device's resolution and the area's size. It then stacks the caption and the wrapping legend
 * rows at the top, fixes the torque axis and the width of its numbers, and finally fixes the speed
 * axis, whose last number sets the plot's right edge. The resulting TChartFrame, whose ToPixel
 * maps speed and torque to points, is shared by every drawing helper and returned alone by
 * TorqueSpeedChartFrame. PaintTorqueSpeedChart draws the background, envelope, caption, legend,
 * axes and then the markers, inside a saved painter state clipped to the area. Without valid motor
 * data it draws only empty axes and a note.
 */
#include "TorqueSpeedChart.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "ReportFormat.h"
#include "TReportView.h"

namespace {

const QString kSpeedTitle = QStringLiteral("转速 (RPM)");
const QString kTorqueTitle = QStringLiteral("转矩 (N·m)");
const QString kApproximation = QStringLiteral("近似特性曲线（按额定数据估算）");
const QString kNoMotorData = QStringLiteral("无有效电机数据");

constexpr QRgb kInkColor = qRgb(0, 0, 0);               // axes, ticks and texts
constexpr QRgb kEnvelopeEdgeColor = qRgb(31, 73, 125);  // the peak torque line

// Text of the chart in points at the device's resolution, unless the area is too small for it.
constexpr double kTextPoints = 9;
// Floor for the text height, kept even when the share rules below would give less in a tiny area.
constexpr double kMinTextPixels = 4;
// The text height at most this share of the area's height and width.
constexpr double kTextShareOfHeight = 1.0 / 16;
constexpr double kTextShareOfWidth = 1.0 / 28;

// Lengths in text heights.
constexpr double kPad = 0.5;        // around the whole chart
constexpr double kRow = 1.4;        // one row of caption or legend
constexpr double kTick = 0.4;       // tick length
constexpr double kGap = 0.3;        // between a tick and its number, a number and the axis title
constexpr double kMarker = 0.45;    // half the size of a point's marker
constexpr double kSwatch = 1.0;     // width of a legend swatch
constexpr double kEntryGap = 1.2;   // between two legend entries
constexpr double kHeadroom = 1.05;  // the axes reach this far beyond the largest figure

enum class TMarker { ZoneFill, ZoneOutline, Triangle, Square, Diamond };

struct TLegendEntry {
  TMarker Marker;
  QRgb Color;
  QString Text;
};

// Point refers into the chart it was made from, so the marks are only usable while that chart
// lives.
struct TPointMark {
  const std::optional<TChartPoint>& Point;
  TMarker Marker;
  QRgb Color;
  const char* Name;
};

// This order fixes both the order of the point entries in the legend and the order in which the
// markers are painted.
std::array<TPointMark, 3> PointMarks(const TTorqueSpeedChart& Chart) {
  return {TPointMark{Chart.Acceleration, TMarker::Triangle, kChartAccelerationColor, "加速点"},
          TPointMark{Chart.ConstantSpeed, TMarker::Square, kChartConstantSpeedColor, "匀速点"},
          TPointMark{Chart.Rms, TMarker::Diamond, kChartRmsColor, "有效转矩点"}};
}

// Figures beyond this are no motor's: the chart leaves them out rather than scale its axes to them.
constexpr double kLargestFigure = 1e9;

// Rejects NaN, infinities and magnitudes above kLargestFigure, in either sign.
bool Plausible(double Value) {
  return std::isfinite(Value) && std::abs(Value) <= kLargestFigure;
}

bool Drawable(const std::optional<TChartPoint>& Point) {
  return Point && Plausible(Point->Rpm) && Plausible(Point->Torque);
}

std::vector<TLegendEntry> LegendOf(const TTorqueSpeedChart& Chart) {
  // An invalid chart gets no legend at all, so the layout reserves no legend rows for it.
  if (!TorqueSpeedChartValid(Chart)) return {};
  std::vector<TLegendEntry> legend = {
      {TMarker::ZoneFill, kChartContinuousColor, QStringLiteral("连续工作区")},
      {TMarker::ZoneOutline, kChartIntermittentColor, QStringLiteral("短时工作区")}};
  for (const TPointMark& mark : PointMarks(Chart)) {
    if (Drawable(mark.Point)) legend.push_back({mark.Marker, mark.Color, QString::fromUtf8(mark.Name)});
  }
  return legend;
}

// The smallest step of 1, 2, 2.5 or 5 times a power of ten that covers Range in at most Ticks steps.
double NiceStep(double Range, int Ticks) {
  // Range 1050 in 8 ticks gives raw 131.25 and magnitude 100; factor 1 gives 100, which is too
  // small, and factor 2 gives 200, which is returned.
  const double raw = Range / Ticks;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
    if (factor * magnitude >= raw) return factor * magnitude;
  }
  // Reached when raw lies above 5 times the magnitude, e.g. raw 7 gives 10.
  return 10 * magnitude;
}

// How many steps of at least Spacing fit into Room: 2 to Most.
int TickCount(double Room, double Spacing, int Most) {
  const double fitting = Room / Spacing;
  // The fraction is dropped, so Room 100 with Spacing 30 gives 3 steps; a non-finite quotient
  // falls back to 2.
  return std::isfinite(fitting) ? static_cast<int>(std::clamp(fitting, 2.0, static_cast<double>(Most))) : 2;
}

int StepDecimals(double Step) {
  int decimals = 0;
  while (decimals < 6 &&
         std::abs(Step * std::pow(10.0, decimals) - std::round(Step * std::pow(10.0, decimals))) >
             1e-9 * std::pow(10.0, decimals)) {
    ++decimals;
  }
  return decimals;
}

// The axis end: a whole number of steps at or beyond the largest figure with some headroom.
double AxisEnd(double Largest, double Step) {
  // Largest 1000 with Step 200 gives 1050 / 200 = 5.25, rounded up to 6 steps, i.e. 1200. The
  // small subtraction keeps an exact multiple from gaining a step, and the axis always has at
  // least one step.
  return std::max(1.0, std::ceil(Largest * kHeadroom / Step - 1e-9)) * Step;
}

std::vector<QString> TickTexts(double End, double Step) {
  std::vector<QString> texts;
  if (!(Step > 0)) return texts;
  const int decimals = StepDecimals(Step);
  // The count is rounded, so End 1200 with Step 200 gives the seven texts 0, 200, ..., 1200.
  const auto count = static_cast<int>(std::lround(End / Step));
  for (int i = 0; i <= count; ++i) texts.push_back(FormatFloat(i * Step, decimals));
  return texts;
}

double TextPixels(const QRectF& Area, const QPaintDevice& Device) {
  const int dpi = Device.logicalDpiY();
  // 9 pt is 12 px at 96 dpi and 150 px at 1200 dpi; a device reporting no resolution is treated as
  // 96 dpi. An area of 400 by 300 caps the text at min(18.75, 14.29), so 12 px is kept.
  const double wanted = kTextPoints * (dpi > 0 ? dpi : 96) / 72;
  const double fitting = std::min(Area.height() * kTextShareOfHeight, Area.width() * kTextShareOfWidth);
  return std::max(kMinTextPixels, std::min(wanted, fitting));
}

QFont ChartFont(double Pixels) {
  QFont font(QString::fromLatin1(kReportFace));
  // Rounded to whole pixels, and never below 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(Pixels))));
  return font;
}

// The largest speed and torque the chart shows: the envelope and every operating point.
QPointF Extent(const TTorqueSpeedChart& Chart) {
  // Rated and peak torque are both taken, so a peak ratio under 1 still leaves the rated torque
  // inside the axis.
  double rpm = std::max(Chart.MaxRpm, Chart.RatedRpm);
  double torque = std::max(Chart.RatedTorque, Chart.PeakRatio * Chart.RatedTorque);
  for (const TPointMark& mark : PointMarks(Chart)) {
    if (!Drawable(mark.Point)) continue;
    rpm = std::max(rpm, mark.Point->Rpm);
    torque = std::max(torque, mark.Point->Torque);
  }
  return {rpm, torque};
}

struct TLegendPlace {
  TLegendEntry Entry;
  QPointF TopLeft;
};

struct TLayout {
  TChartFrame Frame;
  QFont Font;
  std::vector<TLegendPlace> Legend;
  QRectF Caption;
  double TitleLeft = 0;  // left edge of the turned torque title
};

double EntryWidth(const TLegendEntry& Entry, const QFontMetricsF& Metrics, double Pixels) {
  return (kSwatch + kGap) * Pixels + Metrics.horizontalAdvance(Entry.Text);
}

TLayout LayoutChart(const QRectF& Area, const TTorqueSpeedChart& Chart, const QPaintDevice& Device) {
  TLayout layout;
  const double px = TextPixels(Area, Device);
  layout.Font = ChartFont(px);
  const QFontMetricsF metrics(layout.Font, &Device);
  TChartFrame& frame = layout.Frame;
  frame.FontPixels = px;
  frame.Valid = TorqueSpeedChartValid(Chart);

  // Caption, then the legend flowing over as many rows as it needs.
  const double left = Area.left() + kPad * px;
  const double right = Area.right() - kPad * px;
  double top = Area.top() + kPad * px;
  // The caption row exists only with valid data; without it the legend, which is empty anyway,
  // starts at the top pad.
  if (frame.Valid) {
    layout.Caption = QRectF(left, top, right - left, kRow * px);
    top += kRow * px;
  }
  layout.TitleLeft = left;
  frame.LegendTopLeft = QPointF(left, top);
  double x = left;
  int rows = 0;
  for (const TLegendEntry& entry : LegendOf(Chart)) {
    const double width = EntryWidth(entry, metrics, px);
    // An entry opens a new row when it is the first one, or when it would cross the right edge and
    // is not alone on its row. An entry wider than the whole row therefore still gets a row to
    // itself.
    if (rows == 0 || (x > left && x + width > right)) {
      ++rows;
      x = left;
    }
    layout.Legend.push_back({entry, QPointF(x, top + (rows - 1) * kRow * px)});
    x += width + kEntryGap * px;
  }
  top += rows * kRow * px + kRow / 2 * px;  // room for the half of the top torque number above the plot

  const double numberHeight = metrics.height();
  // From the bottom pad upwards this reserves the speed title, a gap, the speed numbers, a gap and
  // the tick length.
  const double bottom =
      Area.bottom() - kPad * px - numberHeight - kGap * px - numberHeight - kGap * px - kTick * px;
  const QPointF extent = Extent(Chart);

  // The torque axis first: its numbers decide the room on the left.
  std::vector<QString> torqueTexts;
  if (frame.Valid) {
    // Torque ticks are spaced at least 1.8 text heights apart, with 2 to 8 steps.
    const int ticks = TickCount(bottom - top, 1.8 * px, 8);
    frame.TorqueStep = NiceStep(extent.y() * kHeadroom, ticks);
    frame.MaxTorque = AxisEnd(extent.y(), frame.TorqueStep);
    torqueTexts = TickTexts(frame.MaxTorque, frame.TorqueStep);
  }
  double numbersWidth = 0;
  for (const QString& text : torqueTexts)
    numbersWidth = std::max(numbersWidth, metrics.horizontalAdvance(text));
  // The left margin holds the turned torque title (one text height), a gap, the widest torque
  // number, a gap and a tick. Without data no numbers are measured.
  const double plotLeft = left + numberHeight + kGap * px + numbersWidth + kGap * px + kTick * px;

  // The speed axis: as many steps as its numbers have room for, the last number centred on its end.
  double plotRight = right;
  if (frame.Valid) {
    // The last number is at most one digit longer than the largest speed.
    const double estimate = metrics.horizontalAdvance(FormatFloat(extent.x(), 0) + QLatin1Char('0'));
    // Each speed number is given its own width plus 1.5 text heights. Half the estimated last
    // number is kept free on the right, where that number is centred on the axis end.
    const int ticks = TickCount(right - estimate / 2 - plotLeft, estimate + 1.5 * px, 10);
    frame.RpmStep = NiceStep(extent.x() * kHeadroom, ticks);
    frame.MaxRpm = AxisEnd(extent.x(), frame.RpmStep);
    // Once the real axis end is known, only half of its actual number is kept free, which widens
    // the plot again.
    plotRight = right - metrics.horizontalAdvance(TickTexts(frame.MaxRpm, frame.RpmStep).back()) / 2;
  }
  frame.Plot =
      QRectF(QPointF(plotLeft, top), QPointF(std::max(plotLeft + 1, plotRight), std::max(top + 1, bottom)));
  return layout;
}

// Only the point markers are shaped here; the zone entries are drawn as rectangles by DrawLegend.
void DrawMarker(QPainter& Painter, TMarker Marker, QRgb Color, const QPointF& Centre, double Half) {
  Painter.setPen(Qt::NoPen);
  Painter.setBrush(QColor(Color));
  switch (Marker) {
    case TMarker::Triangle:
      Painter.drawPolygon(
          QPolygonF({Centre + QPointF(0, -1.15 * Half), Centre + QPointF(1.1 * Half, 0.8 * Half),
                     Centre + QPointF(-1.1 * Half, 0.8 * Half)}));
      break;
    case TMarker::Square:
      Painter.drawRect(QRectF(Centre - QPointF(Half, Half), Centre + QPointF(Half, Half)));
      break;
    case TMarker::Diamond:
      Painter.drawPolygon(QPolygonF({Centre + QPointF(0, -1.3 * Half), Centre + QPointF(1.3 * Half, 0),
                                     Centre + QPointF(0, 1.3 * Half), Centre + QPointF(-1.3 * Half, 0)}));
      break;
    case TMarker::ZoneFill:
    case TMarker::ZoneOutline:
      break;
  }
}

void DrawLegend(QPainter& Painter, const TLayout& Layout) {
  const double px = Layout.Frame.FontPixels;
  const double lineWidth = std::max(1.0, px / 12);
  for (const TLegendPlace& place : Layout.Legend) {
    const QRectF swatch(place.TopLeft + QPointF(0, 0.3 * px), QSizeF(kSwatch * px, 0.8 * px));
    const TLegendEntry& entry = place.Entry;
    if (entry.Marker == TMarker::ZoneFill || entry.Marker == TMarker::ZoneOutline) {
      // The outline entry is edged in the colour of the peak torque line, so it matches the
      // envelope's edge.
      Painter.setPen(entry.Marker == TMarker::ZoneOutline ? QPen(QColor(kEnvelopeEdgeColor), lineWidth)
                                                          : QPen(Qt::NoPen));
      Painter.setBrush(QColor(entry.Color));
      Painter.drawRect(swatch);
    } else {
      DrawMarker(Painter, entry.Marker, entry.Color, swatch.center(), kMarker * px);
    }
    Painter.setPen(QColor(kInkColor));
    // The text box's huge width lets the text run freely; the clip set in PaintTorqueSpeedChart
    // cuts off anything outside the area.
    Painter.drawText(QRectF(swatch.right() + kGap * px, place.TopLeft.y(), 1e6, kRow * px),
                     Qt::AlignLeft | Qt::AlignVCenter, entry.Text);
  }
}

void DrawEnvelope(QPainter& Painter, const TChartFrame& Frame, const TTorqueSpeedChart& Chart) {
  const double lineWidth = std::max(1.0, Frame.FontPixels / 10);
  // Clamping to MaxRpm keeps the envelope's corner from lying beyond the speed axis's last drawn
  // point.
  const double rated = std::min(Chart.RatedRpm, Chart.MaxRpm);
  const double peak = Chart.PeakTorqueAt(0);
  // The outline goes from the origin up the torque axis, along to the rated speed, over to the
  // point at the maximum speed and down to the speed axis.
  const QPolygonF intermittent({Frame.ToPixel(0, 0), Frame.ToPixel(0, peak), Frame.ToPixel(rated, peak),
                                Frame.ToPixel(Chart.MaxRpm, Chart.PeakTorqueAt(Chart.MaxRpm)),
                                Frame.ToPixel(Chart.MaxRpm, 0)});
  Painter.setPen(Qt::NoPen);
  Painter.setBrush(QColor(kChartIntermittentColor));
  Painter.drawPolygon(intermittent);
  // Drawn after the intermittent zone so that the continuous rectangle lies on top of it.
  Painter.setBrush(QColor(kChartContinuousColor));
  Painter.drawRect(QRectF(Frame.ToPixel(0, Chart.RatedTorque), Frame.ToPixel(rated, 0)));
  // The edge of the intermittent zone: peak torque, its fall, and the drop at the maximum speed.
  Painter.setPen(QPen(QColor(kEnvelopeEdgeColor), lineWidth));
  Painter.setBrush(Qt::NoBrush);
  // Leaving out the origin keeps the edge line off both axes; the drop at the maximum speed is
  // still drawn.
  Painter.drawPolyline(QPolygonF(intermittent.mid(1)));
}

void DrawAxes(QPainter& Painter, const TLayout& Layout) {
  const TChartFrame& frame = Layout.Frame;
  const double px = frame.FontPixels;
  const QRectF& plot = frame.Plot;
  const QFontMetricsF metrics(Layout.Font, Painter.device());
  const double numberHeight = metrics.height();
  // Square caps let the two axis lines meet in a closed corner.
  Painter.setPen(QPen(QColor(kInkColor), std::max(1.0, px / 10), Qt::SolidLine, Qt::SquareCap));
  Painter.setBrush(Qt::NoBrush);
  Painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  Painter.drawLine(plot.bottomLeft(), plot.topLeft());

  // The same TickTexts call as in the layout, so the number of ticks matches the widths measured
  // there.
  const std::vector<QString> rpmTexts = TickTexts(frame.MaxRpm, frame.RpmStep);
  for (std::size_t i = 0; i < rpmTexts.size(); ++i) {
    const QPointF at = frame.ToPixel(static_cast<double>(i) * frame.RpmStep, 0);
    Painter.drawLine(at, at + QPointF(0, kTick * px));
    // A box 10 text heights wide, centred on the tick, holds its number.
    Painter.drawText(QRectF(at.x() - 5 * px, at.y() + (kTick + kGap) * px, 10 * px, numberHeight),
                     Qt::AlignHCenter | Qt::AlignTop, rpmTexts[i]);
  }
  const std::vector<QString> torqueTexts = TickTexts(frame.MaxTorque, frame.TorqueStep);
  for (std::size_t i = 0; i < torqueTexts.size(); ++i) {
    const QPointF at = frame.ToPixel(0, static_cast<double>(i) * frame.TorqueStep);
    Painter.drawLine(at, at - QPointF(kTick * px, 0));
    Painter.drawText(
        QRectF(at.x() - (kTick + kGap) * px - 20 * px, at.y() - numberHeight / 2, 20 * px, numberHeight),
        Qt::AlignRight | Qt::AlignVCenter, torqueTexts[i]);
  }

  // Axis titles: speed centred below the numbers, torque turned up along the left edge.
  const double titleTop = plot.bottom() + (kTick + kGap) * px + numberHeight + kGap * px;
  Painter.drawText(QRectF(plot.left(), titleTop, plot.width(), numberHeight), Qt::AlignHCenter | Qt::AlignTop,
                   kSpeedTitle);
  Painter.save();
  // The origin moves to the centre of the title column, and the -90° turn makes the text read
  // bottom to top. The text box is centred on that origin and is twice the plot's height long.
  Painter.translate(Layout.TitleLeft + numberHeight / 2, plot.center().y());
  Painter.rotate(-90);
  Painter.drawText(QRectF(-plot.height(), -numberHeight / 2, 2 * plot.height(), numberHeight),
                   Qt::AlignCenter, kTorqueTitle);
  Painter.restore();
}

}  // namespace

QPointF TChartFrame::ToPixel(double Rpm, double Torque) const {
  // Without a speed range every x falls on the plot's left edge, and likewise y falls on the
  // bottom edge.
  const double x = MaxRpm > 0 ? Plot.left() + Plot.width() * Rpm / MaxRpm : Plot.left();
  const double y = MaxTorque > 0 ? Plot.bottom() - Plot.height() * Torque / MaxTorque : Plot.bottom();
  return {x, y};
}

bool TorqueSpeedChartValid(const TTorqueSpeedChart& Chart) {
  const auto positive = [](double Value) { return Plausible(Value) && Value > 0; };
  return positive(Chart.RatedTorque) && positive(Chart.PeakRatio) && positive(Chart.MaxRpm) &&
         Plausible(Chart.RatedRpm) && Chart.RatedRpm >= 0 && Plausible(Chart.PeakRatio * Chart.RatedTorque);
}

TChartFrame TorqueSpeedChartFrame(const QRectF& Area, const TTorqueSpeedChart& Chart,
                                  const QPaintDevice& Device) {
  return LayoutChart(Area, Chart, Device).Frame;
}

void PaintTorqueSpeedChart(QPainter& Painter, const QRectF& Area, const TTorqueSpeedChart& Chart) {
  // Empty, negative or non-finite areas are skipped; a painter with no device has nothing to paint
  // on.
  const bool drawable = Area.width() > 0 && Area.height() > 0 && std::isfinite(Area.right() + Area.bottom());
  if (Painter.device() == nullptr || !drawable) return;
  const TLayout layout = LayoutChart(Area, Chart, *Painter.device());
  const TChartFrame& frame = layout.Frame;
  const double px = frame.FontPixels;

  Painter.save();
  // Intersecting keeps any clip the caller set, and restore() at the end removes it again.
  Painter.setClipRect(Area, Qt::IntersectClip);
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.setFont(layout.Font);
  Painter.fillRect(Area, QColor(kChartBackground));

  if (frame.Valid) {
    DrawEnvelope(Painter, frame, Chart);
    Painter.setPen(QColor(kInkColor));
    Painter.drawText(layout.Caption, Qt::AlignLeft | Qt::AlignVCenter, kApproximation);
    DrawLegend(Painter, layout);
  }
  DrawAxes(Painter, layout);
  // Markers come after the axes so that they lie on top of the axis lines.
  if (frame.Valid) {
    for (const TPointMark& mark : PointMarks(Chart)) {
      if (Drawable(mark.Point)) {
        DrawMarker(Painter, mark.Marker, mark.Color, frame.ToPixel(mark.Point->Rpm, mark.Point->Torque),
                   kMarker * px);
      }
    }
  } else {
    Painter.setPen(QColor(kInkColor));
    // The note is centred in the empty plot.
    Painter.drawText(frame.Plot, Qt::AlignCenter, kNoMotorData);
  }
  Painter.restore();
}
