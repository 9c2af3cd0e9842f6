#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "TorqueSpeedChart.h"

namespace {

// A 750 W motor: 2.4 N·m up to 3000 RPM, three times that at the peak, 5000 RPM at most. The
// acceleration point lies beyond the envelope, the others inside.
TTorqueSpeedChart KnownChart() {
  TTorqueSpeedChart chart;
  chart.RatedTorque = 2.4;
  chart.PeakRatio = 3;
  chart.RatedRpm = 3000;
  chart.MaxRpm = 5000;
  chart.Acceleration = TChartPoint{4500, 5.0};
  chart.ConstantSpeed = TChartPoint{4500, 1.0};
  chart.Rms = TChartPoint{2000, 1.8};
  return chart;
}

// The chart painted on a white image of Size logical pixels at Scale device pixels each; Dpi the
// image's resolution.
struct TPainted {
  QImage Image;
  TChartFrame Frame;
  double Scale;

  TPainted(const TTorqueSpeedChart& Chart, QSize Size, double AScale, int Dpi = 96) : Scale(AScale) {
    Image = QImage(Size * Scale, QImage::Format_ARGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(Dpi / 0.0254));
    Image.setDotsPerMeterX(dotsPerMeter);
    Image.setDotsPerMeterY(dotsPerMeter);
    Image.setDevicePixelRatio(Scale);
    Image.fill(Qt::white);
    const QRectF area(QPointF(0, 0), QSizeF(Size));
    QPainter painter(&Image);
    PaintTorqueSpeedChart(painter, area, Chart);
    painter.end();
    Frame = TorqueSpeedChartFrame(area, Chart, Image);
  }

  // Whether a device pixel within Radius of the logical point At has exactly Color.
  bool ColorNear(const QPointF& At, QRgb Color, int Radius = 2) const {
    const QPoint centre = (At * Scale).toPoint();
    for (int dy = -Radius; dy <= Radius; ++dy) {
      for (int dx = -Radius; dx <= Radius; ++dx) {
        const QPoint p = centre + QPoint(dx, dy);
        if (Image.rect().contains(p) && (Image.pixel(p) & RGB_MASK) == (Color & RGB_MASK)) return true;
      }
    }
    return false;
  }
  QRgb At(const QPointF& Point) const { return Image.pixel((Point * Scale).toPoint()) & RGB_MASK; }
  // Device pixels of exactly Color above logical row Bottom (the whole image by default).
  int Count(QRgb Color, double Bottom = std::numeric_limits<double>::infinity()) const {
    const int rows = std::isfinite(Bottom) ? static_cast<int>(Bottom * Scale) : Image.height();
    int count = 0;
    for (int y = 0; y < std::min(rows, Image.height()); ++y) {
      for (int x = 0; x < Image.width(); ++x) count += (Image.pixel(x, y) & RGB_MASK) == (Color & RGB_MASK);
    }
    return count;
  }
};

struct TSizeCase {
  const char* Name;
  QSize Size;
  double Scale;
  int Dpi;
};

}  // namespace

TEST(TorqueSpeedChart, ZonesAndPointsLieWhereTheFrameMapsThem) {
  const TSizeCase cases[] = {{"small dialog", {360, 240}, 1, 96},
                             {"small dialog at 150 %", {360, 240}, 1.5, 96},
                             {"large window", {1000, 600}, 1, 96},
                             {"three inches at 1200 dpi", {3600, 1980}, 1, 1200}};
  const TTorqueSpeedChart chart = KnownChart();
  const double peak = chart.PeakRatio * chart.RatedTorque;
  for (const TSizeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPainted painted(chart, c.Size, c.Scale, c.Dpi);
    const TChartFrame& f = painted.Frame;
    ASSERT_TRUE(f.Valid);

    // Text of about 9 points on the device unless the area is too small for it; the plot takes most
    // of the area; the axes reach past the envelope and every point.
    const double points = f.FontPixels * 72 / c.Dpi;
    EXPECT_GE(points, 5);
    EXPECT_LE(points, 10);
    EXPECT_GT(f.Plot.width(), 0.6 * c.Size.width());
    EXPECT_GT(f.Plot.height(), 0.4 * c.Size.height());
    EXPECT_GE(f.MaxRpm, chart.MaxRpm);
    EXPECT_GE(f.MaxTorque, peak);
    EXPECT_LT(f.MaxTorque, 2 * peak);
    for (const double step : {f.RpmStep, f.TorqueStep}) {
      const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
      EXPECT_TRUE(mantissa == 1 || mantissa == 2 || mantissa == 2.5 || mantissa == 5) << step;
    }
    EXPECT_NEAR(std::remainder(f.MaxRpm, f.RpmStep), 0, 1e-9);

    const double midRated = chart.RatedRpm / 2;
    const QPointF justBelowRated = f.ToPixel(midRated, chart.RatedTorque) + QPointF(0, 3);
    EXPECT_TRUE(painted.ColorNear(justBelowRated, kChartContinuousColor));
    EXPECT_TRUE(
        painted.ColorNear(f.ToPixel(midRated, (chart.RatedTorque + peak) / 2), kChartIntermittentColor));
    // Past the rated speed the intermittent zone falls: above its line it is empty again.
    EXPECT_TRUE(painted.ColorNear(f.ToPixel(4000, 3.5), kChartIntermittentColor));
    EXPECT_EQ(painted.At(f.ToPixel(4800, 4.5)), kChartBackground & RGB_MASK);
    EXPECT_EQ(painted.At(f.ToPixel(midRated, (peak + f.MaxTorque) / 2)), kChartBackground & RGB_MASK);

    EXPECT_TRUE(painted.ColorNear(f.ToPixel(4500, 5.0), kChartAccelerationColor, 0));
    EXPECT_TRUE(painted.ColorNear(f.ToPixel(4500, 1.0), kChartConstantSpeedColor, 0));
    EXPECT_TRUE(painted.ColorNear(f.ToPixel(2000, 1.8), kChartRmsColor, 0));
  }
}

TEST(TorqueSpeedChart, AMissingPointDrawsNoMarkerAndNoLegendEntry) {
  struct TCase {
    const char* Name;
    std::optional<TChartPoint> TTorqueSpeedChart::*Point;
    QRgb Color;
  };
  const TCase cases[] = {{"acceleration", &TTorqueSpeedChart::Acceleration, kChartAccelerationColor},
                         {"constant speed", &TTorqueSpeedChart::ConstantSpeed, kChartConstantSpeedColor},
                         {"RMS", &TTorqueSpeedChart::Rms, kChartRmsColor}};
  const QSize size(360, 240);
  const TPainted all(KnownChart(), size, 1);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTorqueSpeedChart chart = KnownChart();
    const TChartPoint point = *(chart.*c.Point);
    chart.*c.Point = std::nullopt;
    const TPainted painted(chart, size, 1);
    // Marker and legend swatch (above the plot) with the full chart, neither without the point.
    EXPECT_GT(all.Count(c.Color, all.Frame.Plot.top()), 0);
    EXPECT_TRUE(all.ColorNear(all.Frame.ToPixel(point.Rpm, point.Torque), c.Color, 0));
    EXPECT_EQ(painted.Count(c.Color), 0);
    EXPECT_GT(painted.Count(kChartContinuousColor), 0);
  }
}

TEST(TorqueSpeedChart, WithoutMotorDataEmptyAxesAndANote) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct TCase {
    const char* Name;
    double RatedTorque, PeakRatio, RatedRpm, MaxRpm;
  };
  const TCase cases[] = {{"nothing", 0, 0, 0, 0},
                         {"no rated torque", 0, 3, 3000, 5000},
                         {"rated torque NaN", nan, 3, 3000, 5000},
                         {"no maximum speed", 2.4, 3, 3000, 0},
                         {"infinite peak", 2.4, std::numeric_limits<double>::infinity(), 3000, 5000},
                         {"rated speed NaN", 2.4, 3, nan, 5000}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTorqueSpeedChart chart = KnownChart();  // the points stay: without an envelope they are not drawn
    chart.RatedTorque = c.RatedTorque;
    chart.PeakRatio = c.PeakRatio;
    chart.RatedRpm = c.RatedRpm;
    chart.MaxRpm = c.MaxRpm;
    EXPECT_FALSE(TorqueSpeedChartValid(chart));
    const TPainted painted(chart, {360, 240}, 1.5);
    EXPECT_FALSE(painted.Frame.Valid);
    EXPECT_GT(painted.Frame.Plot.width(), 100);
    const int background = painted.Count(kChartBackground);
    EXPECT_GT(painted.Image.width() * painted.Image.height() - background, 500) << "axes, titles and note";
    for (const QRgb color : {kChartContinuousColor, kChartIntermittentColor, kChartAccelerationColor,
                             kChartConstantSpeedColor, kChartRmsColor}) {
      EXPECT_EQ(painted.Count(color), 0);
    }
  }
}
