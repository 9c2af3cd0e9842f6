#pragma once
// The calculation run of one axis: CalcInit builds the mechanism model from the axis record,
// CalcParam writes the mechanical performance analysis, CalcServo the drive parameters of the
// chosen brand. They read the record and the axis form; what the run writes back (the chuck values
// of the rotary axis) goes into the form. The axis panel, the export and the headless command all
// calculate through these functions.
#include <memory>

#include "PerformanceRules.h"
#include "ServoParamCalc.h"
#include "TAxisForm.h"
#include "TReportView.h"
#include "uMechConfig.h"

// Builds the model of the record's transmission (TScrew for 0, TGear for 1, TRot for 3, a plain TMech
// otherwise). For the rotary axis it works out the pipe inertia and sets the record's RotInertia
// (computed, or taken from the form's ceRotInertia when the inertia is known); on the rotary form
// (axis index 5) it writes the worked-out chuck mass and inertia back into cbRotMass and ceRotInertia.
// Throws EFloatError for a pulse count of 0 in the form (edtPulse; "浮点数除以零"), a zero reduction
// divisor, a screw lead or diameter or a pitch-circle diameter that is not positive on the
// transmission that uses it ("丝杆导程无效", "丝杆直径无效", "分度圆直径无效") or an unknown
// chuck material ("卡盘材料编号无效"); it checks these before it writes
// anything, so after a fault record and form are as they were.
std::unique_ptr<TMech> CalcInit(TAxisMechConfig& Axis, TAxisForm& Form);

// The mechanical performance section: heading, inertia ratio, speeds, acceleration and pulse
// equivalent, each judged against its limit; a value beyond it is a red line and a message in errList
// whose row is that line. Throws EFloatError where the arithmetic faults (edtMM 0, a zero divisor in
// the model); what was written before stays.
void CalcParam(const TMech& Mech, const TAxisMechConfig& Axis, const TAxisForm& Form, TReportView& mmlogs,
               TNCErrorList& errList);

// The text of a message of the analysis or of the drive parameters for the axis L, as the message
// list shows it.
QString AnalysisMessageText(const QString& L, const TAnalysisNote& Note);

// The drive-parameter section of the record's brand, with the tuning numbers of the form's stiffness.
// Without a model (Mech nullptr) only "计算式尚未赋值，无结果显示" is written.
void CalcServo(const TMech* Mech, const TAxisMechConfig& Axis, const TAxisForm& Form, TReportView& mmlogs,
               TNCErrorList& errList);

// The whole run: FMech is emptied, receives the new model as soon as CalcInit has built it (with its
// write-backs in the form); then CalcParam and CalcServo append to mmlogs and errList, and the
// extended checks (CalcExtChecks) when the form asks for them. So model and write-backs stay when a
// floating-point fault aborts the run later.
void CalcResults(std::unique_ptr<TMech>& FMech, TAxisMechConfig& Axis, TAxisForm& Form, TReportView& mmlogs,
                 TNCErrorList& errList);

// What the calculate button of an axis does with its form: corrects it (CheckParamValid), writes it
// into the record, empties errList and the report, and runs CalcResults into them. A floating-point
// fault escapes as EFloatError; the report keeps what was written.
void CalculateAxis(std::unique_ptr<TMech>& FMech, TAxisMechConfig& Axis, TAxisForm& Form, TReportView& mmlogs,
                   TNCErrorList& errList);
