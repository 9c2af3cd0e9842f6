#pragma once
// The glyph fallback of the report face. Tahoma, the face of every report text, has no CJK glyphs.
// Where it is installed (on every Windows), Chinese text would fall to whatever the platform
// guesses, which may be no face at all (boxes); so CJK faces are named as Tahoma's substitutes, which
// Qt tries for each glyph Tahoma lacks. The documents keep naming Tahoma alone (character formats, the
// RTF font table). Where Tahoma is missing (a Linux desktop) nothing changes: the platform's own
// fallback stands in for the whole face, as before.
#include <QString>
#include <QStringList>
#include <functional>

// The CJK faces tried for glyphs Tahoma lacks, most wanted first: Windows' own, then common free ones.
QStringList ReportCjkFaces();

// The substitutes to give Tahoma: the faces of ReportCjkFaces() that HasFamily finds, in that order;
// none when HasFamily does not find Tahoma itself.
QStringList ReportFaceFallbacks(const std::function<bool(const QString&)>& HasFamily);

// Gives Tahoma the substitutes ReportFaceFallbacks() finds in the font database. Needs a Gui
// application; call once after it is made.
void InstallReportFaceFallbacks();
