#pragma once
// Torque-speed charts inside a text document: one object character carries its chart and caption in
// its format and is painted by PaintTorqueSpeedChart at the size of a share of the page's width, under
// its caption in the character's font and colour. So a chart in a PDF stays vector graphics and lays
// out as one tall line of text: a page break never parts it from its caption.
#include <QTextFormat>
#include <optional>

#include "SizingSweep.h"

class QString;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

inline constexpr int kChartObjectType = QTextFormat::UserObject + 1;

// Lets the layout of Document size and paint chart objects. A document's layout does not pass its
// handlers on to a clone: register them on the clone as well. Registering twice does nothing more.
void RegisterChartObjects(QTextDocument& Document);

// Inserts Chart at Cursor as one object character with Caption above it in the font and colour of
// CaptionFormat.
void InsertChartObject(QTextCursor& Cursor, const TTorqueSpeedChart& Chart, const QString& Caption,
                       const QTextCharFormat& CaptionFormat);

// The chart of a chart object's format; nothing for any other format.
std::optional<TTorqueSpeedChart> ChartOfFormat(const QTextFormat& Format);
