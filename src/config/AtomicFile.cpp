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

namespace {

// A device or a pipe is written as a stream: renaming a file over it would replace it.
void WriteStream(const std::string& AFilename, std::string_view ABytes) {
  QFile File(QString::fromStdString(AFilename));
  if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    throw ESaveError("无法保存文件" + Quoted(AFilename) + "：无法打开（" + File.errorString().toStdString() +
                     "）");
  }
  const auto Size = static_cast<qint64>(ABytes.size());
  if (File.write(ABytes.data(), Size) != Size || File.error() != QFileDevice::NoError) {
    throw ESaveError("无法保存文件" + Quoted(AFilename) + "：写入失败（" + File.errorString().toStdString() +
                     "）");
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
    throw ESaveError("无法保存文件" + Quoted(AFilename) + "：无法创建文件（" +
                     File.errorString().toStdString() + "）");
  }
  const auto Size = static_cast<qint64>(ABytes.size());
  if (File.write(ABytes.data(), Size) != Size || File.error() != QFileDevice::NoError) {
    const std::string Reason = File.errorString().toStdString();
    File.cancelWriting();
    throw ESaveError("无法保存文件" + Quoted(AFilename) + "：写入失败（" + Reason + "）");
  }
  if (!File.commit()) {
    throw ESaveError("无法保存文件" + Quoted(AFilename) + "：无法替换原文件（" +
                     File.errorString().toStdString() + "）");
  }
}
