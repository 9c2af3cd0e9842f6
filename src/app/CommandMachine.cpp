/*
 * Carries out the steps the command-line tools share: reading a configuration into the three axis
 * forms, building the motor library on demand, writing the forms back, and sending output and
 * errors. Output goes to standard output, checked for a complete write and flush, or to a file
 * through the atomic writer. DisplayWidth and Padded align text tables by terminal columns.
 */
#include "CommandMachine.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "AtomicFile.h"
#include "LibraryMotor.h"

void TMachine::Open() {
  Config.ReadFromFile(Config.ConfigFilename());
  for (const std::int32_t axis : {aiX, aiY, aiB}) {
    TAxisForm& form = FormOf(axis);
    form.LoadConfig(*Config.Axis(axis), axis, &Config.UnreadValues());
    // An empty model name names no library motor, and a name the library resolves needs no notice.
    // Only an unresolved name is reported, and that form keeps the file's motor values.
    if (form.MotorModel().empty() || ResolveLibraryMotor(form, Library())) continue;
    PrintError(QStringLiteral("%1 轴电机型号“%2”不在电机库中，按文件中的电机参数计算")
                   .arg(QString::fromStdString(form.AxisLabel()), QString::fromStdString(form.MotorModel())));
  }
}

const TMotorLibrary& TMachine::Library() {
  // Built on the first call only, so the library's files are read once per machine.
  if (!FLibrary) FLibrary = std::make_unique<TMotorLibrary>();
  return *FLibrary;
}

void TMachine::SaveForms() {
  for (const std::int32_t axis : {aiX, aiY, aiB}) FormOf(axis).SaveConfig(*Config.Axis(axis));
}

std::int32_t AxisIndexOf(QChar axis) {
  // Any character other than X or Y gives aiB.
  return axis == u'X' ? aiX : axis == u'Y' ? aiY : aiB;
}

void PrintError(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

void PrintError(const EServoError& failure) {
  PrintError(QString::fromStdString(failure.what()));
}

void WriteOutput(const QString& fileName, const QByteArray& bytes) {
  if (fileName.isEmpty()) {
    const auto size = static_cast<std::size_t>(bytes.size());
    const bool written = std::fwrite(bytes.constData(), 1, size, stdout) == size;
    // A short write, a failed flush or an error flag on the stream each raise ESaveError.
    if (!written || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
      throw ESaveError("无法写入标准输出");
    }
    return;
  }
  WriteFileAtomically(fileName, bytes);
}

int DisplayWidth(const QString& text) {
  const auto wide = [](char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
  };
  int width = 0;
  for (const char32_t c : text.toUcs4()) width += wide(c) ? 2 : 1;
  return width;
}

QString Padded(const QString& text, int width, bool right) {
  // No fill when the text is already as wide or wider. Padded("功率", 6, true) measures 4 columns
  // and adds two blanks on the left.
  const QString fill(std::max(0, width - DisplayWidth(text)), u' ');
  return right ? fill + text : text + fill;
}
