// Coder hooks: the keep-running test of a run nobody stops.
#include "lzss/CoderHooks.h"

int CoderAlwaysRuns() {
    return 1;
}
