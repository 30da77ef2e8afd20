/*
 * Sets the process-wide action for SIGXFSZ to ignore, with an empty signal mask.
 */
#include "engine/store/FileSizeSignal.h"

#include <signal.h>

namespace engine {

void ignoreFileSizeSignal() {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace engine
