#pragma once
// The one way the tool writes a whole file: the bytes go unbuffered and checked into a temporary file
// beside the target, which is then renamed over it, so a failed write leaves the previous file whole.
#include <string>
#include <string_view>

#include "ServoError.h"

// A file could not be written; the description (Chinese, with the platform's reason) is meant for
// the user.
class ESaveError final : public EServoError {
 public:
  explicit ESaveError(const std::string& description) : EServoError(description) {}
};

class QFileDevice;

// The reason of a file's last failure in Chinese where it is a common one (no permission, no such
// folder or file, disk full, read-only file system, a folder where a file was expected); the
// platform's own text otherwise.
std::string FileErrorText(const QFileDevice& AFile);

// Replaces AFilename (UTF-8) by ABytes atomically. A target that exists and is not a regular file
// (a device such as /dev/null, a pipe) is written in place as a stream, never renamed over; a folder
// is refused. Throws ESaveError naming the file and the step that failed.
void WriteFileAtomically(const std::string& AFilename, std::string_view ABytes);
