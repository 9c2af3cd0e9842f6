#pragma once
// The calculation run of one axis: CalcInit builds the mechanism model from the axis record,
// CalcParam writes the mechanical performance analysis, CalcServo the drive parameters of the
// chosen brand. The axis panel wraps them in its methods of the same names; they take the record and
// the few panel values they read, and return what the run writes back into the panel.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "ServoParamCalc.h"
#include "TReportView.h"
#include "uMechConfig.h"

// The values of the axis panel that the run reads.
struct TAxisPanelValues {
  std::int32_t FAxisIdx = 1;       // 1 X, 2 Y, 5 the rotary axis B
  QString FAxisLabel = "X";        // axis letter in the texts
  double edtMM = 10;               // travel of the pulse equivalent, mm (degrees on the rotary axis)
  double edtPulse = 10000;         // pulses for that travel
  QString MotorTypeText;           // text of the selected brand item; empty when none is selected
  std::int32_t Inflexibility = 2;  // item index of the stiffness list; -1 (none) means "中"
  double ceRotInertia = 0;         // kg·cm², the chuck inertia field of the rotary panel
};

// What the run writes back into the rotary panel's fields; empty where it writes nothing.
struct TCalcWriteBack {
  std::optional<double> cbRotMass;     // kg, the chuck mass computed from its size and material
  std::optional<double> ceRotInertia;  // kg·cm², the chuck inertia computed from mass and radii
};

struct TCalcInitResult {
  std::unique_ptr<TMech> Mech;
  TCalcWriteBack WriteBack;
};

// Builds the model of the record's transmission (TScrew for 0, TGear for 1, TRot for 3, a plain TMech
// otherwise). For the rotary axis it works out the pipe inertia and sets the record's RotInertia
// (computed, or taken from Panel.ceRotInertia when the inertia is known); the values for the panel's
// chuck fields come back in WriteBack (only for the rotary panel, FAxisIdx 5, which has them).
// Throws EFloatError for a zero reduction divisor or an unknown chuck material; it checks these
// before it writes anything, so after a fault record and panel are as they were.
TCalcInitResult CalcInit(TAxisMechConfig& Axis, const TAxisPanelValues& Panel);

// The mechanical performance section: heading, inertia ratio, speeds, acceleration and pulse
// equivalent, each judged against its limit; a value beyond it is a red line and a message in errList
// whose row is that line. Throws EFloatError where the arithmetic faults (edtMM 0, a zero divisor in
// the model); what was written before stays.
void CalcParam(const TMech& Mech, const TAxisMechConfig& Axis, const TAxisPanelValues& Panel,
               TReportView& mmlogs, TNCErrorList& errList);

// The drive-parameter section of the record's brand, with the tuning numbers of the panel's stiffness.
// Without a model (Mech nullptr) only "计算式尚未赋值，无结果显示" is written.
void CalcServo(const TMech* Mech, const TAxisMechConfig& Axis, const TAxisPanelValues& Panel,
               TReportView& mmlogs, TNCErrorList& errList);

// The numerator limit of the Sanyo setting GrC.05: the largest value its message names. The numerator
// is compared as printed, rounded to a whole number.
inline constexpr double kGrC05NumeratorLimit = 8192;

// The whole run: FMech is emptied, receives the new model as soon as CalcInit has built it, and
// OnWriteBack (when given) is called right after CalcInit; then CalcParam and CalcServo append to
// mmlogs and errList. So model and write-backs stay when a floating-point fault aborts the run later.
void CalcResults(std::unique_ptr<TMech>& FMech, TAxisMechConfig& Axis, const TAxisPanelValues& Panel,
                 TReportView& mmlogs, TNCErrorList& errList,
                 const std::function<void(const TCalcWriteBack&)>& OnWriteBack = {});
