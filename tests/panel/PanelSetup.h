#pragma once
// Brings a new axis panel into the state a load of its axis record leaves it in, for the tests and
// the screenshot program (the record transfer itself is not part of these tests).
#include <cstdint>

class TfrmAxisParam;

// Puts the default axis record (in panel units) into the fields: range 3000 mm, reducer 1 : 7 with
// 1.56 kg·cm², screw 1800/50/50 mm, pinion 80/30 mm, load 40 kg, house series size 0, 13.9 kg·cm²,
// 1500/3000 RPM, 0.85 kW, 9.5 N·m, 10 mm for 10000 pulses, medium stiffness; on the rotary panel the
// chuck (200/500 mm, 90 kg) and the pipe (120 mm, 6000 mm, 4 mm).
void FillDefaultRecord(TfrmAxisParam& APanel);

// The steps that end a load: bind the axis index, create the rotary-axis groups once (axis 5),
// choose the transmission item, fix the dual-drive box, then cbTransMechChange,
// UpdateReducerControls and, on the rotary axis, AdjustPanelSize.
void BindAxis(TfrmAxisParam& APanel, std::int32_t AAxisIdx, int ATransMechItem);
