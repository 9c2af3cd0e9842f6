#pragma once
// File helpers of the configuration tests.
#include <QFile>
#include <QString>

#include <string>

inline std::string ReadBytes(const std::string& AFile) {
  QFile File(QString::fromStdString(AFile));
  if (!File.open(QIODevice::ReadOnly)) return {};
  return File.readAll().toStdString();
}

inline void WriteBytes(const std::string& AFile, std::string_view ABytes) {
  QFile File(QString::fromStdString(AFile));
  if (File.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    File.write(ABytes.data(), static_cast<qint64>(ABytes.size()));
  }
}

// A sample file of tests/config/data.
inline std::string DataFile(const std::string& AName) {
  return std::string(SERVO_TEST_DATA_DIR) + "/" + AName;
}
