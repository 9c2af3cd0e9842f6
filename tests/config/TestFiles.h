#pragma once
// File helpers of the configuration tests.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <signal.h>
#include <sys/resource.h>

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

// The xmllint program (libxml2-utils); empty when it is not installed.
inline QString XmllintProgram() {
  return QStandardPaths::findExecutable("xmllint");
}

// Empty when xmllint reads AFile as well-formed XML without a word, else what it said.
inline std::string XmllintComplaint(const std::string& AFile) {
  QProcess Lint;
  Lint.start(XmllintProgram(), {"--noout", "--encode", "UTF-8", QString::fromStdString(AFile)});
  if (!Lint.waitForFinished(10000)) return "xmllint did not finish";
  const std::string Said = Lint.readAllStandardError().toStdString();
  if (Lint.exitStatus() != QProcess::NormalExit || Lint.exitCode() != 0 || !Said.empty()) {
    return "xmllint exit code " + std::to_string(Lint.exitCode()) + ": " + Said;
  }
  return {};
}

// For its lifetime, files this process writes stop growing at ABytes, as on a full disk: the write
// fails instead of the process being stopped by SIGXFSZ.
class TFileSizeLimit final {
 public:
  explicit TFileSizeLimit(rlim_t ABytes) {
    struct sigaction Ignore {};
    Ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &Ignore, &FOldAction);
    getrlimit(RLIMIT_FSIZE, &FOldLimit);
    rlimit Small = FOldLimit;
    Small.rlim_cur = ABytes;
    setrlimit(RLIMIT_FSIZE, &Small);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FOldLimit);
    sigaction(SIGXFSZ, &FOldAction, nullptr);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  struct sigaction FOldAction {};
  rlimit FOldLimit{};
};
