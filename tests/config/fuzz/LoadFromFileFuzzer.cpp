// libFuzzer target of TXmlConfig::LoadFromFile: every input must load, or fail with one notice and the
// defaults, without a crash or a sanitizer report. Build with clang and -DSERVO_BUILD_FUZZ=ON, then run
//   bin/config_load_fuzzer -max_total_time=60 <corpus dir> tests/config/data
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "LoadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  static const QTemporaryDir Dir;
  const QString Input = Dir.filePath("input.xml");
  {
    QFile File(Input);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    File.write(reinterpret_cast<const char*>(AData), static_cast<qint64>(ASize));
  }
  const std::string Fault = CheckLoadOutcome(Input.toStdString(), Dir.path().toStdString());
  if (!Fault.empty()) {
    std::fprintf(stderr, "unsound load: %s\n", Fault.c_str());
    std::abort();
  }
  return 0;
}
