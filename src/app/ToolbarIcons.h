#pragma once
// Pictures of the main window's toolbar buttons, drawn at run time, each with a greyed disabled look.
#include <QIcon>

enum class TToolIcon { Open, Save, SaveAs, Export, Print };

QIcon MakeToolIcon(TToolIcon kind);
