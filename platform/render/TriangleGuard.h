#pragma once
// Makes any list of triangles safe for SDL 2.26's software rasteriser, which
// the headless screenshots and small windows draw with. That rasteriser keeps
// a triangle's area (in half pixels, so four times the pixel area) times a
// texel coordinate in an int: a picture stretched over most of a tall screen
// wraps that int and reads outside the picture, which crashes. Corners far off
// the target overflow its edge sums the same way, a corner that is not a
// number is undefined, and one picture coordinate outside 0..1 makes SDL
// refuse the whole batch. `Apply` keeps the triangles that fit as they are
// and rewrites the others: wholly off the target or not finite, dropped;
// reaching far past it, clipped to a margin around it; too large for their
// picture, split until each part fits. What lands on the target is unchanged.
// Pure; any thread; never fails.

#include <SDL.h>

#include <vector>

namespace Engine {

class TriangleGuard {
public:
    // Picture size 0 for untextured triangles.
    TriangleGuard(int targetWidth, int targetHeight, int textureWidth = 0, int textureHeight = 0);

    // Whether SDL draws the triangle as it stands.
    bool Fits(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const;

    // Rewrites `triangles` (three vertices each; a trailing partial one is
    // dropped) so that every one fits; false when nothing is left to draw.
    bool Apply(std::vector<SDL_Vertex>& triangles) const;

    // Pixel area times texel coordinate that a triangle may reach: SDL's
    // int holds 2^31 over its half-pixel area, and a factor of two more
    // covers its rounding of corners to whole pixels.
    static constexpr double kAreaTexelLimit = 268435456.0;  // 2^28
    // How far past the target's edges SDL takes a corner: its edge sums of
    // half-pixel corners stay well inside an int for any screen.
    static constexpr float kReach = 4096.0f;
    // Where a triangle that reaches further is cut: just past the target.
    static constexpr float kMargin = 4.0f;
    // Halvings of one triangle before it is given up (a million parts).
    static constexpr int kMaxSplitDepth = 20;

private:
    void Add(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out) const;
    void Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth,
               std::vector<SDL_Vertex>& out) const;
    bool Inside(const SDL_FPoint& p) const;
    bool OffTarget(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const;
    float TexelReach(const SDL_Vertex& v) const;

    float width_;
    float height_;
    float textureWidth_;
    float textureHeight_;
};

}  // namespace Engine
