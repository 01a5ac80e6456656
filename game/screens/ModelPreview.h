#pragma once
// A dressed figure shown on a screen's stage: a window widget in the
// interface looks, through a camera of the preview's own, at the figure
// standing far off beyond every other camera's reach. The figure is the
// outfit's own character (its menu look), dressed by OutfitDressing as the
// home's hero is, and carries a board (PlayerBoard) in its store look for
// the board screen. A new character replaces the figure; another outfit of
// the same one only re-dresses it. The wardrobe, the board screen and the
// leaderboard use it. Main thread. Failure: an outfit whose character is not
// built shows the hero's look; a null outfit shows the profile's.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

#include "framework/core/BaseModel.h"

#include <memory>
#include <string>

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine
class PlayerBoard;

class ModelPreview : public Engine::Component {
public:
    // Off every other world: the home's backdrop and the track stay far from here.
    static inline const Engine::Vector3 kPlace{4000.0f, -4000.0f, 0.0f};

    // A stage of w x h under `parent` at `at`, drawn at `depth`; inactive
    // objects show nothing until their screen does.
    static ModelPreview* Build(Engine::GameObject* parent, int width, int height, Engine::Vector3 at, int depth);

    // Dresses the figure in the outfit (a record of the catalogue, or an id's).
    void ShowOutfit(const std::shared_ptr<Orvel::Core::BaseModel>& outfit);
    void ShowOutfitId(const std::string& outfitId);
    PlayerBoard* Board() const;
    Engine::GameObject* Figure() const { return figure_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "ModelPreview"; }

private:
    Engine::ObjectRef<Engine::GameObject> world_;
    Engine::ObjectRef<Engine::GameObject> figure_;
    std::string figureTemplate_;
};
