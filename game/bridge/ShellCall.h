#pragma once

#include "game/bridge/Shell.h"

// The installed shell for one bridge call, or nullptr after logging that the call is skipped.
Shell* shellFor(const char* bridgeClass, const char* method);

// Runs `call` on the installed shell; with none installed the call is skipped (and logged).
template <typename Call>
void forwardToShell(const char* bridgeClass, const char* method, Call call) {
    if (Shell* shell = shellFor(bridgeClass, method))
        call(*shell);
}
