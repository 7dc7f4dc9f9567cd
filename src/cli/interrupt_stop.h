#pragma once
// Ctrl+C and the end signals. Ctrl+C is the stop request of a long routine: the routine then
// ends with its own stop message, as after Esc in the desktop program, and the command exits
// 1 with nothing written. Where no routine listens (or on a second Ctrl+C, or during a save),
// the command stops at once: "vrx-cli: stopped by Ctrl+C; nothing was written", exit 1.
// SIGTERM and SIGHUP end the program as they ask. No signal leaves a save's temporary file.

namespace vrx {
class StopFlag;
}

namespace vrx::cli {

// Takes over SIGINT, SIGTERM and SIGHUP for the whole run (a signal ignored when the program
// started, as for a background job, stays ignored).
void install_interrupt_handling();

// The stop flag of this process; from now on the first Ctrl+C raises it. Only a command that
// hands the flag to its routine asks for it.
StopFlag& interrupt_stop_flag();

}  // namespace vrx::cli
