#include "FontConfigPreload.h"

#ifdef SERVO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

TFontConfigPreload::TFontConfigPreload() {
#ifdef SERVO_HAVE_FONTCONFIG
  // FcInit loads the default configuration once per process; a later call (Qt's) finds it loaded.
  FThread = std::jthread([] { FcInit(); });
#endif
}

void TFontConfigPreload::Wait() {
  if (FThread.joinable()) FThread.join();
}
