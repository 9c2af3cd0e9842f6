#pragma once
// The sizing sweep of one axis without the window (servocalc size): every candidate motor and ratio
// as the sweep calculates it, ordered for the targets, with the recommended one.
#include "CommandMachine.h"
#include "ServoCalcCommand.h"

// Runs the sweep of the one axis of options over the opened machine, orders its rows for the
// targets (the sweep's defaults, replaced by options.Speed and options.Accel where given) and writes
// them as JSON or text. Returns kExitDone when the first row passes (it is the recommended one),
// kExitFailOn when none passes (also when the transmission is unsupported), kExitUsage when the
// output cannot be written and kExitFault when a floating-point fault stopped a candidate's
// calculation; each fault is named once on standard error.
int RunSize(const TCommandOptions& options, TMachine& machine);
