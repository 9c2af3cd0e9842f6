#pragma once
// What the commands of servocalc share: the machine as the window holds it after opening a
// configuration file, the output (standard output or a file) and the reasons on standard error.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "MotorLibrary.h"
#include "ServoConstants.h"
#include "ServoError.h"
#include "ServoParamCalc.h"
#include "TAxisForm.h"
#include "uMechConfig.h"

// The configuration with its records, and the forms of the three panels loaded from them.
struct TMachine {
  explicit TMachine(const QString& path) : Config(path.toStdString()) {}

  TQRX5060MechConfig Config;
  TAxisForm FormX;
  TAxisForm FormY;
  TAxisForm FormB;
  TNCErrorList Errors;

 private:
  std::unique_ptr<TMotorLibrary> FLibrary;

 public:
  // Reads the file as Open does; throws EConfigReadError with the notice when it cannot be read.
  // Values that could not be read (the defaults stand in for them) are in Config.UnreadValues().
  // A motor entry of the library a form names is looked up; one this machine's library lacks is
  // named on standard error, and the axis calculates with the file's values as typed.
  void Open();
  // The motor library (built-in rows and the user's file), read on first use.
  const TMotorLibrary& Library();
  // Writes the three forms into their records, as Save does before writing the file.
  void SaveForms();
  TAxisForm& FormOf(std::int32_t axis) { return axis == aiX ? FormX : axis == aiY ? FormY : FormB; }
};

// The axis index of an axis letter X, Y or B.
std::int32_t AxisIndexOf(QChar axis);

// One line on standard error.
void PrintError(const QString& text);
void PrintError(const EServoError& failure);

// Standard output when fileName is empty, else the file (written atomically, or as a stream to a
// device or pipe). Throws ESaveError.
void WriteOutput(const QString& fileName, const QByteArray& bytes);

// Columns a text takes in a terminal: two for the wide (CJK) characters, one for the others.
int DisplayWidth(const QString& text);
// text filled with blanks to width display columns, on the left when right (figures) else on the
// right (words).
QString Padded(const QString& text, int width, bool right);
