#pragma once

class QWidget;

namespace tovalin::bench {

// Ends the process right after `window` has painted its first frame, having
// written the moment (CLOCK_MONOTONIC, nanoseconds) to stdout. The runner
// compares that with the moment it started the process; the process's peak
// RSS is then its peak up to the first frame.
void quitAtFirstFrame(QWidget& window);

}  // namespace tovalin::bench
