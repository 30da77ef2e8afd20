#pragma once

namespace engine {

// Makes a write past the file-size limit (ulimit -f) fail with EFBIG, so the store answers
// false, instead of the kernel's SIGXFSZ killing the process. Every host calls it at start.
void ignoreFileSizeSignal();

}  // namespace engine
