#pragma once
// What the boot scene shows until the run's own scenes exist: a generated
// track with a camera running along it at a steady pace. It reads nothing
// from the player's profile and writes nothing, so it cannot disturb the
// saved state that the boot scene brings into shape. Main thread.

namespace TrackPreview {

inline constexpr float kRunSpeed = 12.0f;

// Builds the generator, the runner and its camera in the scene being built;
// the track templates must be registered (TrackWiring).
void Build();

}  // namespace TrackPreview
