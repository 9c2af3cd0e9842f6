#include "AtomicFile.h"

#include <QSaveFile>
#include <QString>

namespace {

std::string Quoted(const std::string& AText) {
  return "“" + AText + "”";
}

}  // namespace

void WriteFileAtomically(const std::string& AFilename, std::string_view ABytes) {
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
