#pragma once
// How the running game keeps its save: the store writes on its own writer
// thread, the changes of one frame reach the disk as one save, and the game
// waits for the newest state to be on disk whenever it may be killed next
// (paused, sent to the background, quitting). When the save stops reaching
// the disk the player is told once. Main thread only.

namespace SaveWiring {

// Before anything opens the save store.
void Install();
// After each frame: hands the frame's changes to the writer and passes a
// save failure on to the player.
void AfterFrame();
// The application is paused or sent to the background (true) or back.
void OnPause(bool paused);
// Before the process ends: the newest state is written, or given up on
// after a bounded wait.
void Shutdown();

}  // namespace SaveWiring
