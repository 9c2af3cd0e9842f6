#include "AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace {

std::string Quoted(const std::string& AText) {
  return "“" + AText + "”";
}

}  // namespace

std::string FileErrorText(const QFileDevice& AFile) {
  // The platform reports these in its C-library words; QSaveFile adds its own for a folder it
  // cannot write into.
  struct TReason {
    const char* Platform;
    const char* Chinese;
  };
  static constexpr TReason kReasons[] = {
      {"Permission denied", "没有访问权限"},
      {"No such file or directory", "文件或文件夹不存在"},
      {"No space left on device", "磁盘空间已满"},
      {"Disk quota exceeded", "磁盘配额已满"},
      {"File too large", "文件过大"},
      {"Read-only file system", "文件系统为只读"},
      {"Is a directory", "这是一个文件夹"},
      {"is not writable", "没有写入权限"},
  };
  const QString text = AFile.errorString();
  for (const TReason& reason : kReasons) {
    if (text.contains(QLatin1String(reason.Platform), Qt::CaseInsensitive)) return reason.Chinese;
  }
  return text.toStdString();
}

namespace {

// A device or a pipe is written as a stream: renaming a file over it would replace it.
void WriteStream(const std::string& AFilename, std::string_view ABytes) {
  QFile File(QString::fromStdString(AFilename));
  if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    throw ESaveError("无法保存文件" + Quoted(AFilename) + "：无法打开（" + FileErrorText(File) + "）");
  }
  const auto Size = static_cast<qint64>(ABytes.size());
  if (File.write(ABytes.data(), Size) != Size || File.error() != QFileDevice::NoError) {
    throw ESaveError("无法保存文件" + Quoted(AFilename) + "：写入失败（" + FileErrorText(File) + "）");
  }
}

}  // namespace

void WriteFileAtomically(const std::string& AFilename, std::string_view ABytes) {
  const QFileInfo Target(QString::fromStdString(AFilename));
  if (Target.exists() && !Target.isFile()) {
    if (Target.isDir()) throw ESaveError("无法保存文件" + Quoted(AFilename) + "：这是一个文件夹");
    WriteStream(AFilename, ABytes);
    return;
  }
  QSaveFile File(QString::fromStdString(AFilename));
  // Unbuffered: a buffered write fails only in the flush inside commit(), which commit() does not
  // report, so a disk running full would still replace the previous file by a truncated one.
  if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    throw ESaveError("无法保存文件" + Quoted(AFilename) + "：无法创建文件（" + FileErrorText(File) + "）");
  }
  const auto Size = static_cast<qint64>(ABytes.size());
  if (File.write(ABytes.data(), Size) != Size || File.error() != QFileDevice::NoError) {
    const std::string Reason = FileErrorText(File);
    File.cancelWriting();
    throw ESaveError("无法保存文件" + Quoted(AFilename) + "：写入失败（" + Reason + "）");
  }
  if (!File.commit()) {
    throw ESaveError("无法保存文件" + Quoted(AFilename) + "：无法替换原文件（" + FileErrorText(File) + "）");
  }
}
