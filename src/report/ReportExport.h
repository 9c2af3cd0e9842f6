#pragma once
// The export composition: the reports of the X and the Y axis one after the other in the export font
// size, as "输出" writes them to RTF or PDF and "打印" prints them.
#include "TAxisForm.h"
#include "TReportView.h"

class QTextDocument;
class TNCErrorList;
class TQRX5060MechConfig;

// Gives Document the face of the composition: Tahoma, 8 points (the text itself carries its size).
void SetupExportDocument(QTextDocument& Document);

// Empties Report, sets it to the export font size and runs the calculation of the X form (when WithX)
// then the Y form (when WithY) into it, on the records of axes 1 and 2 of Config; the forms have been
// written into their records by the caller. The messages of the runs are dropped: Errors is empty
// afterwards, also when a floating-point fault (EFloatError) stops the composition.
void ComposeExport(TQRX5060MechConfig& Config, TAxisForm& FormX, TAxisForm& FormY, bool WithX, bool WithY,
                   TReportView& Report, TNCErrorList& Errors);
