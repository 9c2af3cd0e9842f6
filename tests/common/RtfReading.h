#pragma once
// Reading an RTF file back with unrtf, a reader independent of ours.
#include <QString>

// unrtf's HTML rendering of the file ("unrtf failed: ..." when it cannot run). Its text mode cannot
// show characters beyond ASCII; its HTML mode writes them as numeric entities.
QString ReadWithUnrtf(const QString& fileName);

// The text of unrtf's HTML body: a line per <br>, tags dropped, entities decoded (a numeric entity is
// one UTF-16 code unit, so surrogate pairs join up).
QString HtmlBodyText(const QString& html);
