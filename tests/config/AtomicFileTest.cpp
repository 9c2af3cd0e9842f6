// The atomic file write: the reason a failed write gives, decided from what the file recorded and
// what the volume has left, and the same reason from real writes that stop short.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "AtomicFile.h"
#include "TestFiles.h"

namespace {

constexpr qint64 kPlenty = qint64(1) << 40;

TEST(WriteFailureText, RecordedFailureThenTheVolumeThenWhatWentOut) {
  struct TCase {
    const char* Name;
    const char* Recorded;  // empty: the file recorded no failure
    qint64 Written;
    qint64 Wanted;
    qint64 Available;
    std::string Reason;
  };
  const TCase Cases[] = {
      {"short write on a full volume", "", 65536, 100000, 0, "磁盘空间不足"},
      {"short write, fewer bytes free than missing", "", 1000, 5000, 3999, "磁盘空间不足"},
      {"short write, room for exactly what is missing", "", 1000, 5000, 4000,
       "只写入了 1000 字节，共 5000 字节"},
      {"short write, volume not known", "", 65536, 100000, -1, "只写入了 65536 字节，共 100000 字节"},
      {"nothing written on a full volume", "", -1, 10, 0, "磁盘空间不足"},
      {"C library: no space", "No space left on device", -1, 10, kPlenty, "磁盘空间不足"},
      {"Windows: no space", "There is not enough space on the disk.", -1, 10, -1, "磁盘空间不足"},
      {"known failure before the volume", "File too large", -1, 10, 0, "文件过大"},
      {"quota", "Disk quota exceeded", -1, 10, kPlenty, "磁盘配额已满"},
      {"unknown failure on a full volume", "Input/output error", -1, 10, 0, "磁盘空间不足"},
      {"unknown failure with room", "Input/output error", -1, 10, kPlenty, "Input/output error"},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(WriteFailureText(QString::fromUtf8(Case.Recorded), Case.Written, Case.Wanted, Case.Available),
              Case.Reason)
        << Case.Name;
  }
}

class AtomicFileWrite : public ::testing::Test {
 protected:
  std::string Path(const QString& AName) const { return FDir.filePath(AName).toStdString(); }

  // The description of the ESaveError the write throws; empty when it does not throw.
  static std::string Failure(const std::string& AFilename, std::string_view ABytes) {
    try {
      WriteFileAtomically(AFilename, ABytes);
    } catch (const ESaveError& E) {
      return E.what();
    }
    return {};
  }

  QTemporaryDir FDir;
};

TEST_F(AtomicFileWrite, ADeviceWithoutRoomSaysTheDiskIsFull) {
  if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full here";
  EXPECT_EQ(Failure("/dev/full", "<Root/>"), "无法保存文件“/dev/full”：写入失败（磁盘空间不足）");
}

TEST_F(AtomicFileWrite, AShortWriteWithRoomOnTheVolumeSaysHowMuchWentOut) {
  WriteBytes(Path("c.xml"), "previous");
  std::string What;
  {
    const TFileSizeLimit Limit(1024);  // the file stops growing, the volume has room
    What = Failure(Path("c.xml"), std::string(4096, 'x'));
  }
  EXPECT_EQ(What, "无法保存文件“" + Path("c.xml") + "”：写入失败（只写入了 1024 字节，共 4096 字节）");
  EXPECT_EQ(ReadBytes(Path("c.xml")), "previous");
}

// A small file system of its own, mounted for the test's lifetime where the machine allows it.
class TSmallVolume final {
 public:
  explicit TSmallVolume(const QString& APath) : FPath(APath) {
    QDir().mkpath(APath);
    QProcess Mount;
    Mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", APath});
    FMounted =
        Mount.waitForFinished(10000) && Mount.exitStatus() == QProcess::NormalExit && Mount.exitCode() == 0;
  }
  ~TSmallVolume() {
    if (FMounted) QProcess::execute(QStringLiteral("umount"), {FPath});
  }
  TSmallVolume(const TSmallVolume&) = delete;
  TSmallVolume& operator=(const TSmallVolume&) = delete;
  bool Mounted() const { return FMounted; }

 private:
  QString FPath;
  bool FMounted = false;
};

TEST_F(AtomicFileWrite, AVolumeThatFillsUpPartWaySaysTheDiskIsFull) {
  const TSmallVolume Volume(FDir.filePath(QStringLiteral("small")));
  if (!Volume.Mounted()) GTEST_SKIP() << "mounting a small file system needs root: not run here";
  const std::string Target = Path(QStringLiteral("small/c.xml"));
  WriteBytes(Target, "previous");
  // More than the volume holds: the first bytes go out, then it is full.
  EXPECT_EQ(Failure(Target, std::string(100000, 'x')),
            "无法保存文件“" + Target + "”：写入失败（磁盘空间不足）");
  EXPECT_EQ(ReadBytes(Target), "previous");
  EXPECT_EQ(QDir(FDir.filePath(QStringLiteral("small"))).entryList(QDir::Files | QDir::Hidden),
            QStringList{"c.xml"});
}

}  // namespace
