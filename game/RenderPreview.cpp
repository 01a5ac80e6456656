/*
 * Builds a fixed scene from code alone: camera first, then fog, sky and bend, then the track, its
 * props and a title overlay. Place makes every solid piece and hands back its renderer, through
 * which the caller adjusts the draw queue or adds a behaviour. Spin and TitleOverlay then run by
 * themselves through the engine's component callbacks.
 */
#include "game/RenderPreview.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CurvedWorldController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/WorldLookSettings.h"

namespace RenderPreview {
namespace {

// Scaling by the frame time keeps the pace at 180 degrees a second, one full turn every two
// seconds, whatever the frame rate.
class Spin : public Engine::Component {
public:
    void Update() override { transform().Rotate({0.0f, 180.0f * Engine::Time::deltaTime, 0.0f}, false); }
};

// The game's name over the picture, drawn by the 2D renderer.
class TitleOverlay : public Engine::Component {
public:
    void OnEnable() override
    {
        // Sizes are taken from the renderer on each draw, so the title follows a resized window.
        // At a height of 1080 the text size is 60 and the band is 108 high.
        handle_ = Engine::RenderSystem::Get().AddOverlay(100, [](Engine::Renderer2D& r) {
            Engine::TextStyle title;
            title.size = static_cast<int>(r.height() / 18.0f);
            title.bold = true;
            title.alignment = Engine::TextAlignment::Center;
            title.anchor = Engine::TextAnchor::Middle;
            const Engine::Rect band{0, r.height() * 0.86f, r.width(), r.height() * 0.1f};
            r.DrawQuad(band, Engine::Color{0, 0, 0, 0.35f});
            r.DrawText("Kodran Run", band, title);
        });
    }
    // The overlay is held by the render system, not by this component, so it must be removed with
    // the handle from OnEnable or it would go on being drawn.
    void OnDisable() override { Engine::RenderSystem::Get().RemoveOverlay(handle_); }

private:
    int handle_ = 0;
};

// The position is a world position and the scale is per axis. The renderer is returned for changes
// that only some pieces need.
Engine::MeshRenderer* Place(Engine::PrimitiveType type, Engine::Vector3 at, Engine::Vector3 scale, Engine::Color color,
                            int segments = 1)
{
    Engine::GameObject* go = Engine::CreatePrimitive(type, "Preview", nullptr, segments);
    go->transform().SetPosition(at);
    go->transform().SetLocalScale(scale);
    auto* r = go->GetComponent<Engine::MeshRenderer>();
    r->color = color;
    return r;
}

}  // namespace

void ShowIfNoCamera()
{
    using namespace Engine;
    // Any main camera means a real scene is in charge, so nothing at all is created.
    if (Camera::main()) {
        return;
    }
    auto* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 3.2f, -4.5f});
    camObj->transform().SetRotation(Quaternion::Euler(14, 0, 0));
    auto* cam = camObj->AddComponent<Camera>();
    cam->farClipPlane = 250;

    auto* look = GameObject::Create("World Look")->AddComponent<WorldLookSettings>();
    look->fog.enabled = true;
    // Linear fog grows evenly between the two distances: at 80 it is halfway, (80 - 20) / (140 -
    // 20) = 0.5.
    look->fog.mode = FogMode::Linear;
    look->fog.startDistance = 20;
    look->fog.endDistance = 140;
    look->fog.color = {0.78f, 0.88f, 0.97f};
    // The horizon shares the fog's colour so that the far end of the track fades into the sky
    // without an edge.
    look->sky.horizonColor = look->fog.color;
    look->Apply();
    auto* curve = GameObject::Create("Curved World")->AddComponent<CurvedWorldController>();
    curve->SetPivot(camObj);
    curve->SetBend(0.25f, 0.6f, 0.0f);

    const Color laneColours[3] = {{0.52f, 0.47f, 0.42f}, {0.58f, 0.53f, 0.47f}, {0.52f, 0.47f, 0.42f}};
    // The lanes are centred at x = -2, 0 and 2, and the props below use the same values to stand
    // on a lane.
    for (int i = 0; i < 3; ++i) {
        Place(PrimitiveType::Plane, {static_cast<float>(i - 1) * 2.0f, 0, 95}, {1.9f, 1, 200}, laneColours[i], 50);
    }
    // Grass under and beside the lanes, drawn before them.
    Place(PrimitiveType::Plane, {0, -0.02f, 95}, {24, 1, 200}, {0.35f, 0.6f, 0.3f}, 50)->queue = RenderQueue::kGround - 1;
    Place(PrimitiveType::Cube, {0, 1.1f, 26}, {1.8f, 2.2f, 9}, {0.85f, 0.2f, 0.18f}, 6);
    Place(PrimitiveType::Ramp, {2, 0.6f, 14}, {1.8f, 1.2f, 3}, {0.25f, 0.45f, 0.8f}, 3);
    Place(PrimitiveType::Cube, {-2, 0.5f, 40}, {1.8f, 1.0f, 0.4f}, {0.95f, 0.75f, 0.2f});
    // Coins run up the left lane from z = 6 to 18.5, well short of the low block at z = 40.
    for (int i = 0; i < 6; ++i) {
        auto* coin = Place(PrimitiveType::Coin, {-2, 0.8f, 6.0f + static_cast<float>(i) * 2.5f}, {0.7f, 0.7f, 0.7f},
                           {1.0f, 0.82f, 0.15f});
        coin->gameObject()->AddComponent<Spin>();
    }
    // Even steps stand at x = -6 and odd ones at 6, so the sides alternate from z = 12 to 110.
    // Each cylinder and the sphere above it share x and z and read as a tree.
    for (int i = 0; i < 8; ++i) {
        const float side = (i % 2) ? 6.0f : -6.0f;
        Place(PrimitiveType::Cylinder, {side, 1.5f, 12.0f + static_cast<float>(i) * 14.0f}, {0.6f, 3, 0.6f},
              {0.45f, 0.32f, 0.2f});
        Place(PrimitiveType::Sphere, {side, 3.6f, 12.0f + static_cast<float>(i) * 14.0f}, {2.4f, 2.4f, 2.4f},
              {0.2f, 0.55f, 0.25f});
    }

    GameObject::Create("Title")->AddComponent<TitleOverlay>();
}

}  // namespace RenderPreview
