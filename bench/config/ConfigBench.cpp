// Load plus save of a four-axis machine configuration file, as the Open and Save commands do it.
//   config_bench --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
#include <QTemporaryDir>

#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "TXmlDocument.h"
#include "uMechConfig.h"

namespace {

// A file as the program writes it: four records with panel values and the pulse-equivalent
// attributes on the three axes that have a panel.
std::string WriteFourAxisFile(const QTemporaryDir& ADir) {
  const std::string Path = ADir.filePath("four-axes.xml").toStdString();
  TQRX5060MechConfig Config(Path);
  int Step = 0;
  for (const int Index : {1, 2, 3, 5}) {
    TAxisMechConfig& Axis = *Config.Axis(Index);
    Axis.LoadMass = 40 + 17.5 * ++Step;
    Axis.MotorRatedPower = 750 + 250 * Step;
    Axis.MotorRotorInertia = 0.00139 + 0.0001 * Step;
    Axis.GantryDualDrive = Index == 2 ? -1 : 0;
    if (Index != 3) {
      TXmlDocument::WriteFloat(Axis.XmlNode(), "MM", Index == 5 ? 360 : 10);
      TXmlDocument::WriteFloat(Axis.XmlNode(), "Pulse", Index == 5 ? 131072 : 10000);
    }
  }
  Config.SaveConfig();
  return Path;
}

void RequireLoad(TQRX5060MechConfig& AConfig, const std::string& APath, benchmark::State& AState) {
  if (!AConfig.LoadFromFile(APath)) AState.SkipWithError("the four-axis file did not load");
}

// The whole round: read and parse the file, read the records, write them back, write the file
// atomically (temporary file, flush to disk, rename).
void BM_LoadAndSaveFourAxisFile(benchmark::State& AState) {
  const QTemporaryDir Dir;
  const std::string Path = WriteFourAxisFile(Dir);
  TQRX5060MechConfig Config(Path);
  for (auto _ : AState) {
    RequireLoad(Config, Path, AState);
    Config.SaveConfig();
  }
}
BENCHMARK(BM_LoadAndSaveFourAxisFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same without the file system on the saving side: the text of the document in memory.
void BM_LoadAndFormatFourAxisFile(benchmark::State& AState) {
  const QTemporaryDir Dir;
  const std::string Path = WriteFourAxisFile(Dir);
  TQRX5060MechConfig Config(Path);
  for (auto _ : AState) {
    RequireLoad(Config, Path, AState);
    Config.WriteToNode(Config.XmlNode());
    benchmark::DoNotOptimize(Config.XmlDoc().SaveToString());
  }
}
BENCHMARK(BM_LoadAndFormatFourAxisFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
