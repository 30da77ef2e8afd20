#pragma once

#include "HostOptions.h"

// `plumvale --export FILE` and `plumvale --import FILE`: the save of the data directory copied
// out to a file, or replaced by one, without opening a window. Prints one line saying what was
// done (standard output) or why nothing was (standard error); the exit status: 0 done, 1 not.
bool wantsSaveCommand(const HostOptions& options);
int runSaveCommand(const HostOptions& options);
