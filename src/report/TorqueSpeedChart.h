#pragma once
// The torque-speed chart of a motor on its axis, painted with any QPainter: on a widget, an image or
// the PDF writer. Speed (RPM) runs right, torque (N·m) up; the approximate envelope from the rated
// data shows the continuous and the intermittent zone, and the operating points the chart has are
// marked, each with its legend entry. Text sizes and line widths follow the device's resolution and
// the size of the area, so the chart reads the same in a small dialog and on a 1200 dpi page.
#include <QColor>
#include <QMetaType>
#include <QPointF>
#include <QRectF>

#include "SizingSweep.h"

class QPaintDevice;
class QPainter;

// Colours of the chart's parts.
inline constexpr QRgb kChartBackground = qRgb(255, 255, 255);
inline constexpr QRgb kChartContinuousColor = qRgb(79, 129, 189);     // continuous zone, filled
inline constexpr QRgb kChartIntermittentColor = qRgb(205, 222, 242);  // intermittent zone, filled
inline constexpr QRgb kChartAccelerationColor = qRgb(214, 39, 40);    // 加速点, triangle
inline constexpr QRgb kChartConstantSpeedColor = qRgb(44, 160, 44);   // 匀速点, square
inline constexpr QRgb kChartRmsColor = qRgb(255, 127, 14);            // 有效转矩点, diamond

// Where the chart lies in its area and which ranges its axes show.
struct TChartFrame {
  QRectF Plot;            // inside the axes: speed 0..MaxRpm left to right, torque 0..MaxTorque bottom up
  double MaxRpm = 0;      // right end of the speed axis, a whole number of RpmStep
  double MaxTorque = 0;   // top end of the torque axis, a whole number of TorqueStep
  double RpmStep = 0;     // tick steps (1, 2, 2.5 or 5 times a power of ten); 0 without motor data
  double TorqueStep = 0;  //
  double FontPixels = 0;  // text height in the painter's units
  QPointF LegendTopLeft;  // the legend flows right from here, above the plot
  bool Valid = false;     // the chart has motor data; without, the axes are empty and a note says so

  // The point of the plot at Rpm and Torque.
  QPointF ToPixel(double Rpm, double Torque) const;
};

// Whether Chart has the motor data to draw an envelope: a positive rated torque, peak ratio and
// maximum speed and a rated speed not below 0, all finite and no larger than any motor's figures.
bool TorqueSpeedChartValid(const TTorqueSpeedChart& Chart);

// The layout of Chart in Area on Device (whose logical resolution sizes the text): the plot, the
// ranges of the axes (the envelope and every operating point inside) and the legend's place.
TChartFrame TorqueSpeedChartFrame(const QRectF& Area, const TTorqueSpeedChart& Chart,
                                  const QPaintDevice& Device);

// Paints Chart into Area with Painter (which must be active) on a white background, as
// TorqueSpeedChartFrame lays it out for the painter's device. The painter's state is kept.
void PaintTorqueSpeedChart(QPainter& Painter, const QRectF& Area, const TTorqueSpeedChart& Chart);

// A chart travels in the properties of a text format (the PDF's chart objects).
Q_DECLARE_METATYPE(TTorqueSpeedChart)
