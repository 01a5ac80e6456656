#pragma once
// One stretch of the map's path: up to 19 level nodes in path order, the
// path's mesh, and the characters that the section's levels unlock, each
// placed once beside its level. A section keeps the slice of missions it was
// made with; nodes past the slice are hidden. Main thread only; a character
// whose display template cannot be made is left out.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "run/controller/RunMission.h"
#include "ui/frontend/map/MapServices.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

class LevelMapElement;

class LevelMapSection : public Engine::Component {
public:
    std::vector<Engine::ObjectRef<LevelMapElement>> mapElements;
    std::vector<std::shared_ptr<IRunMission>> levels;
    // The characters placed on this section, with the outfit each wears.
    struct PlacedCharacter {
        std::string outfitId;
        Engine::ObjectRef<Engine::GameObject> character;
    };
    std::vector<PlacedCharacter> outfitsOnMap;
    Engine::ObjectRef<Engine::GameObject> mapMesh;

    static constexpr float kCharacterScale = 0.04f;
    // The visibility rule for the path and its characters (see ShowNearCamera).
    static constexpr float kShowWithin = 12.0f;
    static constexpr float kShowBehind = 10.0f;

    // First fill from a slice of missions; `startIndex` is the first level's number.
    void UpdateSectionWithLevels(std::vector<std::shared_ptr<IRunMission>> lvls, int startIndex, bool isEnd);
    // Refresh of a built section with its kept slice.
    void UpdateSection(int startIndex, bool isEnd);
    void InstantiateCharacter(const MapOutfit& outfit, Engine::GameObject* anchor, Engine::Vector3 pos, float scale,
                              Engine::Quaternion rotation);
    void ShowCharacters(bool value);
    // Shows the path and its characters only while the section is near the
    // camera and not far behind it.
    void ShowNearCamera(Engine::Vector3 cameraPosition);

    std::string TypeName() const override { return "LevelMapSection"; }

private:
    void Fill(int startIndex, bool isEnd, bool firstFill);
    void PlaceCharacterFor(int level, const LevelMapElement& node);
};
