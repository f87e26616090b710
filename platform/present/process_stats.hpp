#pragma once

namespace khana {

// Figures of this process as the kernel keeps them, for the window's log and the benchmarks
// that set a plain window against it.

// Seconds since this program began: since its own code was first set up, before main.
double secondsSinceStart();
// Memory from /proc/self/status, in megabytes: "VmRSS" what the process holds now, "VmHWM" the
// most it has held (0 when unknown).
double megabytes(const char* field);
inline double peakMegabytes() { return megabytes("VmHWM"); }

}  // namespace khana
