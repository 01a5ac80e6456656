#pragma once
// The frame clock. The engine writes it at the start of every frame; game code
// reads it and may set timeScale and fixedDeltaTime. Inside FixedUpdate,
// deltaTime reads as fixedDeltaTime, as the game's physics code expects.
// Headless, "real" time is the sum of the deltas fed to the engine, so tests
// replay exactly.

namespace Engine {

struct Time {
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline float time = 0.0f;
    static inline double timeAsDouble = 0.0;
    static inline float unscaledTime = 0.0f;
    static inline double unscaledTimeAsDouble = 0.0;
    static inline float realtimeSinceStartup = 0.0f;
    static inline double realtimeSinceStartupAsDouble = 0.0;
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedTime = 0.0f;
    // A long frame (a hitch, a breakpoint) counts as at most this much game time.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline float smoothDeltaTime = 0.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset()
    {
        deltaTime = unscaledDeltaTime = time = unscaledTime = realtimeSinceStartup = fixedTime = 0.0f;
        timeAsDouble = unscaledTimeAsDouble = realtimeSinceStartupAsDouble = 0.0;
        smoothDeltaTime = 0.0f;
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.0f / 3.0f;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace Engine
