/*
 * Finds the installed shell for a bridge call; a missing one is logged at debug level.
 */
#include "game/bridge/ShellCall.h"

#include "engine/base/Log.h"

Shell* shellFor(const char* bridgeClass, const char* method) {
    Shell* shell = Shell::installed();
    if (!shell)
        engine::logMessage(engine::LogPriority::Debug, "VeskExt",
                           "No shell installed; %s.%s skipped", bridgeClass, method);
    return shell;
}
