#pragma once
// What stands beside the track on a floor piece: the ground, the wall along
// each edge and the buildings or furniture behind it, one set per
// environment ("HouseEnv" indoors, "OutsideEnv" in the street). Plain
// shapes without colliders, so the runner never touches them. Main thread;
// nothing fails: an unknown environment dresses as "HouseEnv".

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace SceneryTemplates {

inline constexpr std::string_view kHouseEnv = "HouseEnv";
inline constexpr std::string_view kOutsideEnv = "OutsideEnv";

// Shows the dress of the run's current environment each time its floor
// piece comes into play, so one pooled piece serves both environments.
class EnvironmentDress : public Engine::Component {
public:
    Engine::ObjectRef<Engine::GameObject> house;
    Engine::ObjectRef<Engine::GameObject> outside;
    // Set when the piece belongs to one environment only.
    std::optional<std::string> fixedEnvironment;

    // The environment the next piece should show: the run's, else "HouseEnv".
    static std::string CurrentEnvironment();
    void Show(std::string_view environment);

    void OnEnable() override;
    // A piece back in its pool has no building placed.
    void OnDisable() override;
    std::string TypeName() const override { return "EnvironmentDress"; }
};

// Builds the side dress under `floor`: both sets behind an EnvironmentDress,
// or only `only`'s set. `variant` (the floor piece's index) varies the
// colours and the order of what stands along the sides.
void DressFloor(Engine::GameObject& floor, int variant, std::optional<std::string_view> only = std::nullopt);

}  // namespace SceneryTemplates
