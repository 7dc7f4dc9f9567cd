#pragma once
// Ctrl+C as the stop request of a long routine: the routine then ends with its own stop
// message, as after Esc in the desktop program, and the command exits 1 with nothing written.

namespace vrx {
class StopFlag;
}

namespace vrx::cli {

// The stop flag of this process, with Ctrl+C (SIGINT) set to raise it from now on. Only a
// command that hands the flag to its routine asks for it: elsewhere Ctrl+C still ends the
// program at once.
StopFlag& interrupt_stop_flag();

}  // namespace vrx::cli
