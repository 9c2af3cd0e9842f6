#pragma once
// The icons of the message panel, drawn at run time.
#include <QIcon>
#include <QList>

// Four 16 × 16 icons (with a 32 × 32 form for high-density screens), by message level minus one:
// 0 note, a blue speech bubble with a white letter i; 1 warning, a yellow triangle with a dark
// exclamation mark; 2 error and 3 the errors button, a red disc with a white cross.
QList<QIcon> MakeMessageIcons();

// The same four icons, drawn once per application and shared by every panel (QIcon is implicitly
// shared): the panels of one window show the same icons.
QList<QIcon> SharedMessageIcons();
