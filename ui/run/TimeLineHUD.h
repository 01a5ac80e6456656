#pragma once
// The cutscene's HUD: shown while a cutscene plays, a coin counter that
// counts up to what the cutscene's coin topic says, and coins that fly from
// a point of the screen into the counter. Everything moves on real time, as
// the closing cutscene may play while the game clock stands. Main thread.
// Nothing fails: a missing widget is skipped, and without a coin maker a
// flight is counted but nothing flies.

#include "run/cutscene/TimeLineType.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class UILabel;
class UIWidget;
}  // namespace Engine

class TimeLineHUD : public Engine::Component {
public:
    // Long enough for the flying coins to land while it counts.
    static constexpr float kCountSeconds = 1.2f;
    static constexpr float kFlightSeconds = 0.6f;

    Engine::ObjectRef<Engine::GameObject> Root;  // shown while a cutscene plays
    Engine::ObjectRef<Engine::UILabel> CoinLabel;
    Engine::ObjectRef<Engine::UIWidget> CoinTarget;  // where the coins land
    // Makes one flying coin under `parent`; the assembly gives it a look.
    std::function<Engine::GameObject*(Engine::GameObject& parent)> makeCoin;

    void ShowHUD(bool value, TimeLineType type);
    // Counts the label from what it shows to `amount`.
    void UpdateCoins(int amount);
    // A coin from the viewport point (x, y) from the bottom left; z is the
    // depth the cutscenes pass and a flat HUD does not use.
    void ShowCoinFX(float x, float y, float z);

    bool isShowing() const { return showing_; }
    int coins() const { return target_; }
    int shownCoins() const { return shown_; }
    int flightsInAir() const { return static_cast<int>(flights_.size()); }
    int flightsLanded() const { return landed_; }

    void Update() override;
    void OnDisable() override;
    std::string TypeName() const override { return "TimeLineHUD"; }

private:
    struct Flight {
        Engine::ObjectRef<Engine::GameObject> coin;
        Engine::Vector3 from;
        float t = 0.0f;
    };
    void Land(Flight& flight);
    void SetLabel(int value);

    bool showing_ = false;
    int from_ = 0;
    int target_ = 0;
    int shown_ = 0;
    float countT_ = 1.0f;  // 0..1 through the count; 1 when at rest
    int landed_ = 0;
    std::vector<Flight> flights_;
};
