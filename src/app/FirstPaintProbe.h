#pragma once
// Start-up timing of a window program: with SERVO_EXIT_ON_SHOW=1 in the environment, the program
// prints the wall-clock time (microseconds since the Unix epoch) at which its main window finished
// painting its first frame, then quits. bench/app/time_startup.sh takes the difference to the time
// it launched the process. Kept free of project code so that the bare reference window of the
// benchmark compiles the same file.
class QWidget;

// Whether SERVO_EXIT_ON_SHOW is 1.
bool ExitOnFirstPaintAsked();

// Watches window for its first paint: once that frame is painted and flushed, prints the time on
// standard output as "first-paint-us N" and quits the application (exit status 0). Does nothing
// unless ExitOnFirstPaintAsked(). Call before the window is shown.
void ExitOnFirstPaint(QWidget& window);
