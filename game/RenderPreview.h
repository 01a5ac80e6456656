#pragma once
// A stand-in view for builds whose first scene has no camera yet: a short
// stretch of three-lane track under the sky, so a window or a headless
// screenshot shows the drawing works. Goes away once the real scenes bring
// their own camera (it does nothing when a main camera exists).

namespace RenderPreview {

void ShowIfNoCamera();

}  // namespace RenderPreview
