#pragma once
// The one way the tool writes a whole file: the bytes go unbuffered and checked into a temporary file
// beside the target, which is then renamed over it, so a failed write leaves the previous file whole.
#include <string>
#include <string_view>

#include <QtGlobal>

#include "ServoError.h"

// A file could not be written; the description (Chinese, with the platform's reason) is meant for
// the user.
class ESaveError final : public EServoError {
 public:
  explicit ESaveError(const std::string& description) : EServoError(description) {}
};

class QByteArray;
class QFileDevice;
class QString;

// The reason of a file's last failure in Chinese where it is a common one (no permission, no such
// folder or file, disk full, read-only file system, a folder where a file was expected); the
// platform's own text otherwise.
std::string FileErrorText(const QFileDevice& AFile);
// The same for the platform's text of a failure.
std::string FileErrorText(const QString& APlatformText);

// The reason of a write that did not take all its bytes. APlatformText: the failure the file
// recorded, empty when it recorded none (a write that gets part of its bytes out before the volume
// fills up records none). AWritten of AWanted bytes went out (-1: none, with a failure recorded).
// AAvailable: bytes still free on the file's volume, -1 when the volume cannot be asked.
//
// A recorded failure of a common kind gives its Chinese reason; otherwise a volume with fewer bytes
// free than were left to write gives "磁盘空间不足"; otherwise the recorded failure's own text, or,
// without one, how many bytes went out.
std::string WriteFailureText(const QString& APlatformText, qint64 AWritten, qint64 AWanted,
                             qint64 AAvailable);

// Replaces AFilename (UTF-8) by ABytes atomically. A target that exists and is not a regular file
// (a device such as /dev/null, a pipe) is written in place as a stream, never renamed over; a folder
// is refused. Throws ESaveError naming the file and the step that failed.
void WriteFileAtomically(const std::string& AFilename, std::string_view ABytes);
// The same for a file name and bytes as Qt holds them.
void WriteFileAtomically(const QString& AFilename, const QByteArray& ABytes);
