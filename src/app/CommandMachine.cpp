#include "CommandMachine.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "AtomicFile.h"

void TMachine::Open() {
  Config.ReadFromFile(Config.ConfigFilename());
  for (const std::int32_t axis : {aiX, aiY, aiB}) {
    FormOf(axis).LoadConfig(*Config.Axis(axis), axis, &Config.UnreadValues());
  }
}

void TMachine::SaveForms() {
  for (const std::int32_t axis : {aiX, aiY, aiB}) FormOf(axis).SaveConfig(*Config.Axis(axis));
}

std::int32_t AxisIndexOf(QChar axis) {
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
    if (!written || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
      throw ESaveError("无法写入标准输出");
    }
    return;
  }
  WriteFileAtomically(fileName, bytes);
}
