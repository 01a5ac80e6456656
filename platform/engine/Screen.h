#pragma once
// The size of the drawing surface in pixels, set by the back end (a phone
// portrait screen when headless).

namespace Engine {

struct Screen {
    static inline int width = 720;
    static inline int height = 1280;
    static inline float dpi = 160.0f;
};

}  // namespace Engine
