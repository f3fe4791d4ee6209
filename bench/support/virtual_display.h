// Benchmarks that open windows need a display: without one, the program runs itself again under
// xvfb-run, on a virtual display of its own.
#pragma once

// Returns at once when there is a display (or this run is already the one under xvfb-run);
// otherwise it does not return unless xvfb-run cannot be started, and then the caller runs
// without windows. `marker` names the environment variable that tells the second run.
void RunOnAVirtualDisplayIfNone(int argc, char** argv, const char* marker);
