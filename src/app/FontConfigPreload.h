#pragma once
// Loading the system's font configuration is the largest single step of the window's start on Linux:
// fontconfig reads its rule files and its font cache the first time any text is measured (a sixth of
// the instructions before the first frame). None of it needs the display, so it runs on a thread of
// its own while QApplication connects to the display, which mostly waits. The configuration is
// fontconfig's process-wide default, the one Qt's font database asks, so the window's fonts are the
// same as without it. Elsewhere (Windows: the system's own font service) it does nothing.
#include <thread>

class TFontConfigPreload final {
 public:
  // Starts loading the configuration where the platform keeps it in fontconfig.
  TFontConfigPreload();
  // Waits until the configuration is loaded; call it before the first text is measured, so that
  // the window does not load a second copy while this one is under way. Also done on destruction.
  void Wait();

 private:
  std::jthread FThread;
};
