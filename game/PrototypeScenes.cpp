/*
 * Maps short names to functions that build a scene, through one constant table that both Names and
 * Load walk, so a listed name can always be loaded. A scene is registered only when its name is
 * asked for. Without KODRAN_DEVELOPER_BUILD the table and the prototype headers drop out and two
 * stubs take their place.
 */
#include "game/PrototypeScenes.h"

#if defined(KODRAN_DEVELOPER_BUILD)
#include "game/prototypes/AssetDownloadPrototype.h"
#include "game/prototypes/CoinFlightPrototype.h"
#include "game/prototypes/ConversationPrototype.h"
#include "game/prototypes/EarlierRevivePrototype.h"
#include "game/prototypes/EarlierRunPrototype.h"
#include "game/prototypes/FlatMapPrototype.h"
#include "game/prototypes/FollowRigPrototype.h"
#include "game/prototypes/NavigationPrototype.h"
#include "game/prototypes/PagerPrototype.h"
#include "game/prototypes/ScrollViewPrototype.h"
#include "game/prototypes/SwipeGridPrototype.h"
#include "platform/engine/SceneManager.h"

#include <array>
#include <functional>
#endif

namespace PrototypeScenes {

#if defined(KODRAN_DEVELOPER_BUILD)
namespace {

// The array's size is written by hand and must match its entries: too many do not compile, while a
// slot left over would hold an empty name and a null build function.
struct Prototype {
    std::string_view name;
    void (*build)();
};

// One line per prototype: its name on the command line and its scene.
constexpr std::array<Prototype, 13> kPrototypes = {{
    {"navigation", &NavigationPrototype::Build},
    {"coinflight", &CoinFlightPrototype::Build},
    {"pagers", &PagerPrototype::Build},
    {"followrig", &FollowRigPrototype::Build},
    {"swipegrid", &SwipeGridPrototype::Build},
    {"earlierplayer", &EarlierRunPrototype::BuildPlayer},
    {"oldestplayer", &EarlierRunPrototype::BuildOldest},
    {"earlierchaser", &EarlierRunPrototype::BuildChaser},
    {"flatmap", &FlatMapPrototype::Build},
    {"scrollview", &ScrollViewPrototype::Build},
    {"earlierrevive", &EarlierRevivePrototype::Build},
    {"conversation", &ConversationPrototype::Build},
    {"assetdownload", &AssetDownloadPrototype::Build},
}};

}  // namespace

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (const Prototype& p : kPrototypes) {
        names.emplace_back(p.name);
    }
    return names;
}

// The match is exact, including case. For example, "pagers" registers PagerPrototype::Build as
// "Prototype_pagers" and loads it.
bool Load(std::string_view name)
{
    for (const Prototype& p : kPrototypes) {
        if (p.name == name) {
            const std::string scene = "Prototype_" + std::string(name);
            // Registration has to come first, since LoadScene finds the scene by this name.
            Engine::SceneManager::RegisterScene(scene, p.build);
            Engine::SceneManager::LoadScene(scene);
            return true;
        }
    }
    return false;
}

#else

// Same signatures as above, so callers need no build check of their own.
std::vector<std::string> Names() { return {}; }
bool Load(std::string_view) { return false; }

#endif

}  // namespace PrototypeScenes
