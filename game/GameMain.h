#pragma once
// The program's entry: reads the command line, starts the engine with the
// window or the headless back end, builds the first scene and runs the loop.
// Returns the process exit code.

int GameMain(int argc, const char* const* argv);
