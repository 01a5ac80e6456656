#pragma once
// One level node on a map section: its record, its number label, its look
// (completed, unlocked or locked), and the tap that chooses its level. Every
// frame after movement it sits on its anchor's bent position and shrinks away
// between 4 and 5 units from the map camera; its label, a widget of the map's
// overlay, follows it on the screen. Main thread only. A tap does nothing
// while the map scrolls, under a button, from afar, or on a locked level.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/UIEventReceiver.h"
#include "ui/frontend/map/LevelDetails.h"

#include <optional>

namespace Engine {
class GameObject;
class MeshFilter;
class MeshRenderer;
class UILabel;
}  // namespace Engine

class LevelMapElement : public Engine::Component, public Engine::UIEventReceiver {
public:
    // Scene references.
    Engine::ObjectRef<Engine::GameObject> parent;  // the anchor on the section's path
    Engine::ObjectRef<Engine::UILabel> LevelLabel;
    Engine::ObjectRef<Engine::MeshFilter> LevelMesh;
    Engine::ObjectRef<Engine::MeshRenderer> LevelRenderer;

    // A tap counts only this close to the map camera.
    static constexpr float kTapDistance = 3.0f;
    // The pressed node shrinks to this, and the tap is judged this long after the press.
    static constexpr float kPressedScale = 0.8f;
    static constexpr float kPressTweenSeconds = 0.2f;
    static constexpr float kTapDelaySeconds = 0.3f;

    const std::optional<LevelDetails>& Level() const { return details_; }
    LevelDetails* MutableLevel() { return details_ ? &*details_ : nullptr; }
    void SetLevel(LevelDetails details);

    // Stops a pending selection, writes the label and refreshes the look.
    void UpdateUI();
    void SetLevelState();
    // What a tap would do now: true when it would choose this node's level.
    bool CanBeChosen() const;

    LevelMapElement();
    void LateUpdate() override;
    void OnDisable() override;
    void OnPress(bool pressed) override;
    std::string TypeName() const override { return "LevelMapElement"; }

private:
    Engine::Routine Select();
    void PlaceLabel(float scale);

    std::optional<LevelDetails> details_;
};
