/*
 * Keeps the one process-wide Shell pointer, null until a host installs one.
 */
#include "game/bridge/Shell.h"

namespace {

Shell*& current() {
    static Shell* shell = nullptr;
    return shell;
}

}  // namespace

void Shell::install(Shell* shell) {
    current() = shell;
}

Shell* Shell::installed() {
    return current();
}
