#pragma once
// Quitting on a signal: SIGTERM, SIGINT and SIGHUP end the game as a window
// close does, so the quit hooks run and save what they save. The handler only
// raises a flag; the frame loops look at it between frames.
namespace engine {

// Installs the handlers (once; later calls do nothing); SIGXFSZ is ignored
// from then on.
void catchQuitSignals();
// True once one of the signals has arrived.
bool quitSignalled();
// Forgets an arrived signal (for tests).
void clearQuitSignal();

}  // namespace engine
