#pragma once
// The store screen as far as the game has one: a panel over the home with
// the title "STORE", one row per power-up upgrade and per single-use
// booster (name, level or held count, price, BUY), and a HOME button. Each
// BUY goes through the store's purchase; a refusal opens the registry's
// not-enough-coins alert and changes nothing; a bought mystery box opens at
// once as a paid, open-once box. Rows refresh after each buy and when a box
// has been opened. Main thread. Failure: none; a missing catalogue shows no rows.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"

#include "framework/messaging/MessageBroker.h"

#include <string>
#include <string_view>
#include <vector>

struct HomeServices;

namespace StoreScreenAssembly {

inline constexpr std::string_view kNotEnoughCoins = "Not enough coins";

class StoreScreenScript : public Engine::Component {
public:
    struct Row {
        enum class Kind { Upgrade, Booster } kind = Kind::Upgrade;
        std::string id;  // the power-up's id, or the booster's
        Engine::ObjectRef<Engine::UILabel> name, detail, price;
        Engine::ObjectRef<Engine::GameObject> buy;
    };

    // Made on first opening, when the catalogues are loaded.
    std::vector<Row> rows;
    Engine::ObjectRef<Engine::GameObject> list;
    Engine::ObjectRef<Engine::GameObject> homeButton;
    Engine::ObjectRef<Engine::UILabel> balance;

    void OnEnable() override;
    void OnDestroy() override;
    // Buys what the row sells; false when the store refused.
    bool Buy(std::size_t row);
    void Refresh();
    void Close();

private:
    void MakeRows();
    Orvel::Subscription boxOpened_;
};

// Builds the panel under `uiRoot` and returns it, inactive.
Engine::GameObject* Build(Engine::GameObject* uiRoot);
// Lets the home's store button open the panel.
void FillHomeSeams(HomeServices& services, Engine::GameObject* panel);

}  // namespace StoreScreenAssembly
