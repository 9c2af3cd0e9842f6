#pragma once
// The export composition: the reports of the X and the Y axis one after the other in the export font
// size, as "输出" writes them to RTF and "打印" prints them; and the PDF composition, which adds a title
// block and after each axis's report the torque-speed chart of its motor and the head of its sizing
// table.
#include <QString>
#include <cstddef>

#include "TAxisForm.h"
#include "TReportView.h"

class QDate;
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

// Rows of the sizing table the PDF composition shows for each axis.
inline constexpr std::size_t kPdfSizingRows = 5;

// The four-part program version compiled in ("1.0.1.0").
QString ProgramVersion();

// The PDF composition: empties Report and writes the title block ("伺服选型报告", the name of
// ConfigFile without its folder, Date as yyyy-MM-dd, ProgramVersion()); then for the X form (when
// WithX) and the Y form (when WithY) the axis's report exactly as ComposeExport writes it, its
// torque-speed chart (the current motor's, as a chart object) and the first kPdfSizingRows rows of its
// sizing sweep, ordered for the sweep's default targets, the recommended one marked "★" and bold (a
// line under the table explains the mark, or says that no candidate passes).
// Chart objects are registered on Report's document. Messages are dropped as in ComposeExport; a
// floating-point fault (EFloatError) stops the composition.
void ComposePdfExport(TQRX5060MechConfig& Config, TAxisForm& FormX, TAxisForm& FormY, bool WithX, bool WithY,
                      const QString& ConfigFile, const QDate& Date, TReportView& Report,
                      TNCErrorList& Errors);
