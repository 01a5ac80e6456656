// The board under a character: which look a fit loads, when the board
// shows, and the effect it takes from and gives back to the template pool.

#include "economy/boards/PlayerBoard.h"

#include "economy/boards/BoardManager.h"
#include "economy/boards/support/BoardCatalogueFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Engine.h"
#include "run/controller/GameAttribute.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;

// The base class has already cleared the catalogues and set up a data folder of its own when this
// constructor runs, so the boards can be written here before a test looks one up.
class PlayerBoardTest : public TestSupport::OwnCatalogueTest {
protected:
    PlayerBoardTest()
    {
        Engine::ResetWorld();
        // Both boards name the same trail, but B-1 alone has a store effect, so a change from B-1
        // to B-2 tests the loss of an effect.
        Resource("bikes", R"({"bikes":[
            {"Id":"B-1","Prefab":"Board_T1","storefx":"FX_Store","Effect":"FX_Trail","isv":true},
            {"Id":"B-2","Prefab":"Board_T2","storefx":"","Effect":"FX_Trail","isv":true}]})");
        for (const char* name : {"Board_T1", "Board_T2"}) {
            // The look gets a child named kDeck; Deck() searches the holder for that name to tell
            // whether a look is fitted.
            Engine::Templates::Register(name, [] {
                GameObject* board = GameObject::Create("Board");
                GameObject::Create(std::string(PlayerBoard::kDeck), &board->transform());
                return board;
            });
        }
        for (const char* name : {"FX_Store", "FX_Trail"}) {
            // The name is captured by value because the factory runs after the loop variable is
            // gone.
            Engine::Templates::Register(name, [name] { return GameObject::Create(name); });
        }
        GameObject* figure = GameObject::Create("Figure");
        holder = GameObject::Create("Holder", &figure->transform());
        // Starts hidden, so a holder found active in a test was shown by the board's own code.
        holder->SetActive(false);
        board = figure->AddComponent<PlayerBoard>();
        board->BoardObject = holder;
        board->EffectHolder = holder;
    }
    ~PlayerBoardTest() override
    {
        Engine::ResetWorld();
    }
    static void Frames(int n) { Engine::StepFrames(n, 1.0f / 60.0f); }
    GameObject* Deck() const
    {
        Engine::Transform* deck = holder->transform().Find(PlayerBoard::kDeck);
        return deck ? deck->gameObject() : nullptr;
    }

    GameObject* holder = nullptr;
    PlayerBoard* board = nullptr;
};

TEST_F(PlayerBoardTest, RefittingTheSameBoardKeepsItsLookButRenewsTheStoreEffect)
{
    board->storeModel = true;
    board->ChangeBoard(BoardManager::GetBoardById("B-1"));
    Frames(1);
    GameObject* deck = Deck();
    ASSERT_NE(deck, nullptr);
    // Held as an ObjectRef because it turns false once the object has gone, which a raw pointer
    // could not tell.
    Engine::ObjectRef<GameObject> firstEffect = board->BoardEffect;
    ASSERT_TRUE(firstEffect);
    EXPECT_EQ(firstEffect->name(), "FX_Store");

    board->ChangeBoard(BoardManager::GetBoardById("B-1"));
    Frames(1);
    EXPECT_EQ(Deck(), deck) << "no new look for the same board";
    EXPECT_FALSE(firstEffect) << "the old effect went back to the pool";
    ASSERT_TRUE(board->BoardEffect);
}

TEST_F(PlayerBoardTest, ABoardWithoutAStoreEffectShowsNoneAndGivesBackTheLastOne)
{
    board->storeModel = true;
    board->ChangeBoard(BoardManager::GetBoardById("B-1"));
    Engine::ObjectRef<GameObject> effect = board->BoardEffect;
    ASSERT_TRUE(effect);
    board->ChangeBoard(BoardManager::GetBoardById("B-2"));
    Frames(1);
    EXPECT_FALSE(board->BoardEffect);
    EXPECT_FALSE(effect);
    ASSERT_NE(Deck(), nullptr);
    EXPECT_EQ(board->m_Board()->Id(), "B-2");
}

TEST_F(PlayerBoardTest, ARideShowsTheBoardWithAFreshTrailUnlessAFlightHidesIt)
{
    auto* run = GameObject::Create("Run")->AddComponent<GameAttribute>();
    Frames(1);
    // The flags below are set on run, so run has to be the shared instance that other code can
    // reach.
    ASSERT_EQ(GameAttribute::instance, run);
    // An inactive character shows nothing.
    board->gameObject()->SetActive(false);
    board->ShowBoard(true);
    EXPECT_FALSE(holder->activeSelf());
    board->gameObject()->SetActive(true);
    board->ShowBoard(true);
    EXPECT_TRUE(holder->activeSelf());
    // Hidden out of sight, it stays hidden when the character comes back.
    board->gameObject()->SetActive(false);
    board->ShowBoard(false);
    board->gameObject()->SetActive(true);
    EXPECT_FALSE(holder->activeSelf());

    // The holder is hidden at this point and ShowBoard is not called before the check, so the flag
    // alone makes ChangeBoard show it.
    run->isBoardOn = true;
    board->ChangeBoard(BoardManager::GetBoardById("B-1"));
    EXPECT_TRUE(holder->activeSelf()) << "the ride's flag shows it";
    // storeModel is not set in this test, so the effect expected is the board's Effect, FX_Trail,
    // and not its storefx.
    board->StartTrail(true);
    ASSERT_TRUE(board->BoardEffect);
    EXPECT_EQ(board->BoardEffect->name(), "FX_Trail");
    EXPECT_TRUE(board->BoardEffect->activeSelf());

    // isBoardOn stays true, so both flags are up and the check shows which one decides.
    run->isJetPackOn = true;
    board->ChangeBoard(BoardManager::GetBoardById("B-2"));
    EXPECT_FALSE(holder->activeSelf()) << "a flight wins over the ride";

    run->isJetPackOn = false;
    run->isBoardOn = false;
    board->ShowBoard(false);
    EXPECT_FALSE(holder->activeSelf());
    // Stopping the trail switches the effect object off but leaves it in BoardEffect.
    board->StartTrail(false);
    ASSERT_TRUE(board->BoardEffect);
    EXPECT_FALSE(board->BoardEffect->activeSelf());
}

}  // namespace
