#pragma once
// A marker that stands on a level node of the map: the player's pin (with
// the worn outfit's icon and figure), the next-level highlight, the end marker and each
// character placed beside its level. Every frame after movement it follows
// its anchor's bent position, snapping or gliding, and shrinks away with
// distance from the map camera. Main thread only; without an anchor or the
// curved-world controller it stays where it is.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UIEventReceiver.h"
#include "run/controller/RunMission.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
class MeshRenderer;
}  // namespace Engine

class MapPin : public Engine::Component, public Engine::UIEventReceiver {
public:
    // Only the player's pin has one: it shows the worn outfit's icon.
    Engine::ObjectRef<Engine::MeshRenderer> avatarMat;
    // Only the player's pin has one: the worn outfit's menu figure stands
    // there, dressed, and is made anew when the outfit changes.
    Engine::ObjectRef<Engine::GameObject> figureHolder;
    Engine::GameObject* figure() const { return figure_.get(); }
    Engine::ObjectRef<Engine::GameObject> parent;  // the anchor followed; none: stays put
    float origScale = 1.0f;                        // taken from the x scale on the first frame
    // Set when the marker gets a new anchor, cleared when given the same one
    // again: a gliding marker moves towards its anchor instead of jumping.
    bool shouldAnim = false;
    float offSetX = 0.0f, offSetY = 0.2f, offSetZ = 0.0f;
    // Always on its anchor and never faded (the characters beside their level).
    bool shouldShowAtDist = false;
    std::string outfitShortName;
    std::shared_ptr<IRunMission> pinMission;  // the pin's level; none for the other markers

    // Glide speed: the share of the way covered per second.
    static constexpr float kGlideRate = 5.0f;

    void UpdatePinDisplay();
    void UpdateParent(Engine::GameObject* anchor, std::shared_ptr<IRunMission> mission);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnClick() override;
    std::string TypeName() const override { return "MapPin"; }

private:
    void UpdateIcon();
    void UpdateFigure();

    Engine::ObjectRef<Engine::GameObject> figure_;
    std::string figureOutfitId_;
};
