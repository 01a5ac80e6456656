// Every catalogue board rides with a look of its own: its record names a
// board template, and the avatar's board holder takes that template's look
// when the avatar is made and whenever the current board changes.

#include "game/wiring/BoardWiring.h"
#include "game/support/BootedGame.h"
#include "game/templates/HeroTemplate.h"

#include "economy/boards/BoardManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/MeshRenderer.h"
#include "profile/PlayerProfile.h"
#include "run/player/FrisbeeControllerScript.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;

// The paint of a board look's top, the part the follow camera sees most of.
std::optional<Color> TopColour(const Transform& deck)
{
    const Transform* top = deck.Find("Top");
    const auto* renderer = top ? top->gameObject()->GetComponent<Engine::MeshRenderer>() : nullptr;
    return renderer ? std::optional<Color>(renderer->color) : std::nullopt;
}

std::optional<Color> TemplateTopColour(std::string_view templateName)
{
    GameObject* copy = Engine::Instantiate(templateName);
    if (!copy) {
        return std::nullopt;
    }
    const Transform* deck = copy->transform().Find(HeroTemplate::kBoardDeck);
    auto colour = deck ? TopColour(*deck) : std::nullopt;
    Engine::Destroy(copy);
    return colour;
}

int Decks(const Transform& holder)
{
    int decks = 0;
    for (int i = 0; i < holder.childCount(); ++i) {
        decks += holder.GetChild(i)->gameObject()->name() == HeroTemplate::kBoardDeck ? 1 : 0;
    }
    return decks;
}

class BoardLooksTest : public GameTestSupport::BootedGameTest {
protected:
    void SetUp() override
    {
        // The avatar is made at boot, so the board must be current before;
        // a worn outfit, as the run only re-dresses an avatar that wears one.
        PlayerProfile::SetCurrentOutfitId("IGC-002");
        PlayerProfile::AddToUnlockedItems("IGF-003");
        PlayerProfile::AddToUnlockedItems("IGF-008");
        PlayerProfile::SetCurrentBoardId("IGF-003");
        BootedGameTest::SetUp();
    }

    Transform* Holder() const
    {
        GameObject* avatar = manager->avatar();
        return avatar ? avatar->transform().Find(HeroTemplate::kBoardHolder) : nullptr;
    }
    std::optional<Color> AvatarTopColour() const
    {
        const Transform* holder = Holder();
        const Transform* deck = holder ? holder->Find(HeroTemplate::kBoardDeck) : nullptr;
        return deck ? TopColour(*deck) : std::nullopt;
    }
    std::string TemplateOf(std::string_view boardId) const
    {
        const auto board = BoardManager::GetBoardById(boardId);
        return board ? board->Template() : "";
    }
};

}  // namespace

TEST_F(BoardLooksTest, EveryCatalogueBoardNamesATemplateOfItsOwnColour)
{
    std::map<std::string, std::string> boardOfColour;
    ASSERT_FALSE(BoardManager::AllBoards().empty());
    for (const auto& board : BoardManager::AllBoards()) {
        const std::string id = board->Id().value_or("");
        const std::string name = board->Template();
        ASSERT_TRUE(Engine::Templates::Has(name)) << id << " names " << name;
        const auto colour = TemplateTopColour(name);
        ASSERT_TRUE(colour) << name << " has no board look";
        const std::string key = std::to_string(colour->r) + "," + std::to_string(colour->g) + "," +
                                std::to_string(colour->b);
        const auto [seen, fresh] = boardOfColour.emplace(key, id);
        EXPECT_TRUE(fresh) << id << " is painted like " << seen->second;
    }
}

TEST_F(BoardLooksTest, TheAvatarRidesTheCurrentBoardAndTakesTheNextOneWhenItChanges)
{
    ASSERT_NE(manager->avatar(), nullptr);
    ASSERT_NE(Holder(), nullptr);
    const auto flame = TemplateTopColour(TemplateOf("IGF-003"));
    ASSERT_TRUE(flame);
    EXPECT_EQ(AvatarTopColour(), flame);
    EXPECT_NE(AvatarTopColour(), TemplateTopColour(HeroTemplate::kBoard));

    PlayerProfile::SetCurrentBoardId("IGF-008");
    manager->UpdatePlayerOutfit(PlayerProfile::CurrentOutfit(), PlayerProfile::CurrentBoard());
    EXPECT_EQ(AvatarTopColour(), TemplateTopColour(TemplateOf("IGF-008")));
    Frames(1);
    // One look at a time, on a holder that still hides until a ride and keeps
    // its ride driver.
    Transform* holder = Holder();
    EXPECT_EQ(Decks(*holder), 1);
    EXPECT_FALSE(holder->gameObject()->activeSelf());
    EXPECT_NE(holder->gameObject()->GetComponent<FrisbeeControllerScript>(), nullptr);

    // A ride shows the new look.
    holder->gameObject()->SetActive(true);
    EXPECT_TRUE(holder->Find(HeroTemplate::kBoardDeck)->gameObject()->activeInHierarchy());
}
