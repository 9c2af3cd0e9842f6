#include "AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QString>

#include <algorithm>

namespace {

constexpr const char* kDiskFull = "磁盘空间不足";

std::string Quoted(const std::string& AText) {
  return "“" + AText + "”";
}

// The Chinese reason of a common failure, nullptr for any other.
const char* KnownReason(const QString& APlatformText) {
  // The platform reports these in its C-library words (Windows in its own for a full disk); QSaveFile
  // adds its own for a folder it cannot write into.
  struct TReason {
    const char* Platform;
    const char* Chinese;
  };
  static constexpr TReason kReasons[] = {
      {"Permission denied", "没有访问权限"},       {"No such file or directory", "文件或文件夹不存在"},
      {"No space left on device", kDiskFull},      {"not enough space on the disk", kDiskFull},
      {"Disk quota exceeded", "磁盘配额已满"},     {"File too large", "文件过大"},
      {"Read-only file system", "文件系统为只读"}, {"Is a directory", "这是一个文件夹"},
      {"is not writable", "没有写入权限"},
  };
  for (const TReason& reason : kReasons) {
    if (APlatformText.contains(QLatin1String(reason.Platform), Qt::CaseInsensitive)) return reason.Chinese;
  }
  return nullptr;
}

// The failure the file recorded; empty when it recorded none (its error string would then say
// "Unknown error").
QString RecordedFailure(const QFileDevice& AFile) {
  return AFile.error() != QFileDevice::NoError ? AFile.errorString() : QString();
}

// Bytes free for this user on the volume that holds AFilename's folder; -1 when it cannot be asked.
qint64 AvailableBytesBeside(const std::string& AFilename) {
  const QStorageInfo Volume(QFileInfo(QString::fromStdString(AFilename)).absolutePath());
  return Volume.isValid() && Volume.isReady() ? Volume.bytesAvailable() : -1;
}

// Writes ABytes to the open AFile; on a failure returns its reason (asking the volume of AFilename
// while the bytes written so far still take their place), else an empty text.
std::string WriteAll(QFileDevice& AFile, const std::string& AFilename, std::string_view ABytes) {
  const auto Size = static_cast<qint64>(ABytes.size());
  const qint64 Written = AFile.write(ABytes.data(), Size);
  if (Written == Size && AFile.error() == QFileDevice::NoError) return {};
  return WriteFailureText(RecordedFailure(AFile), Written, Size, AvailableBytesBeside(AFilename));
}

}  // namespace

std::string FileErrorText(const QString& APlatformText) {
  if (const char* Known = KnownReason(APlatformText)) return Known;
  return APlatformText.toStdString();
}

std::string FileErrorText(const QFileDevice& AFile) {
  return FileErrorText(AFile.errorString());
}

std::string WriteFailureText(const QString& APlatformText, qint64 AWritten, qint64 AWanted,
                             qint64 AAvailable) {
  if (const char* Known = KnownReason(APlatformText)) return Known;
  const qint64 Written = std::max<qint64>(AWritten, 0);
  if (AAvailable >= 0 && AAvailable < AWanted - Written) return kDiskFull;
  if (!APlatformText.isEmpty()) return APlatformText.toStdString();
  return "只写入了 " + std::to_string(Written) + " 字节，共 " + std::to_string(AWanted) + " 字节";
}

namespace {

// A device or a pipe is written as a stream: renaming a file over it would replace it.
void WriteStream(const std::string& AFilename, std::string_view ABytes) {
  QFile File(QString::fromStdString(AFilename));
  if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    throw ESaveError("无法保存文件" + Quoted(AFilename) + "：无法打开（" + FileErrorText(File) + "）");
  }
  if (const std::string Reason = WriteAll(File, AFilename, ABytes); !Reason.empty()) {
    throw ESaveError("无法保存文件" + Quoted(AFilename) + "：写入失败（" + Reason + "）");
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
  // The reason is settled before the temporary file goes: a full volume is full while it is there.
  if (const std::string Reason = WriteAll(File, AFilename, ABytes); !Reason.empty()) {
    File.cancelWriting();
    throw ESaveError("无法保存文件" + Quoted(AFilename) + "：写入失败（" + Reason + "）");
  }
  if (!File.commit()) {
    throw ESaveError("无法保存文件" + Quoted(AFilename) + "：无法替换原文件（" + FileErrorText(File) + "）");
  }
}

void WriteFileAtomically(const QString& AFilename, const QByteArray& ABytes) {
  WriteFileAtomically(AFilename.toStdString(),
                      std::string_view(ABytes.constData(), static_cast<std::size_t>(ABytes.size())));
}
