#pragma once
// The extended checks section of one axis: what ComputeExtChecks works out for the model, written
// after the drive parameters with the writer of the other sections.
#include <QString>

#include "ExtChecks.h"
#include "ServoParamCalc.h"
#include "TReportView.h"

// Writes the section: the heading (AxisLabel followed by "轴 扩展校核:", green and bold), one line per
// check that the transmission has and that was not left out (red where its judgement found a fault),
// and the closing blank line. A message names the row of its line; the hints about invalid inputs
// and unusable model quantities name the heading's row. PulsesPerMm is the axis's pulse equivalent
// (edtPulse / edtMM). Only writes: whether the axis wants the section is the caller's decision. Never
// raises EFloatError.
void CalcExtChecks(const TMech& Mech, const TExtCheckInputs& Inputs, double PulsesPerMm,
                   const QString& AxisLabel, TReportView& mmlogs, TNCErrorList& errList);
// The same for the pulse equivalent of Pulses (PulsesPerMm; where that division faults, the checks
// that need it are left out, as for a non-finite PulsesPerMm).
void CalcExtChecks(const TMech& Mech, const TExtCheckInputs& Inputs, const TPulseCount& Pulses,
                   const QString& AxisLabel, TReportView& mmlogs, TNCErrorList& errList);
