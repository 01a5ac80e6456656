/*
 * Checks how a figure's meshes, colours, props and animator values follow the outfit it wears and
 * the game state it is dressed in. The fixture builds a hidden model from primitive parts, wires
 * them into a PlayerOutfit and then shows it. Wear stores an outfit record and applies one shared
 * look, and the tests read the result back from the parts. The state comes from the global
 * GameManager, so InState must be called before Wear. In the Store state a dressed figure can hold
 * a showcase pose that a timed routine later ends, which is why some tests run many frames.
 */
#include "economy/wardrobe/PlayerOutfit.h"

#include "economy/wardrobe/WardRobeOutfit.h"
#include "framework/core/BaseModel.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "run/controller/GameManager.h"
#include "support/EngineFixture.h"
#include "ui/run/RunUIManager.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

using Engine::Color;
using Engine::GameObject;
using Engine::MeshRenderer;

namespace {

// Builds a record with just the three fields these tests vary, so no wardrobe catalogue has to be
// loaded.
std::shared_ptr<Orvel::Core::BaseModel> OutfitRecord(const std::string& id, const std::string& shortName,
                                                     bool dress = false)
{
    return std::make_shared<Orvel::Core::BaseModel>(
        Orvel::Core::DocRef::Make(Engine::Json{{"Id", id}, {"ShortName", shortName}, {"IsDress", dress}}));
}

// Each call makes a new mesh. The tests compare pointers, so a swap shows even though the boxes
// all have the same shape.
std::shared_ptr<const Engine::Mesh> SomeMesh() { return std::make_shared<Engine::Mesh>(Engine::Mesh::Box({1, 2, 3})); }

// Three different colours, so a part's colour tells which material it was taken from.
const Color kCloth{0.1f, 0.2f, 0.3f, 1.0f};
const Color kPants{0.7f, 0.1f, 0.1f, 1.0f};
const Color kHair{0.2f, 0.9f, 0.2f, 1.0f};

// A composite figure with every part and prop its look component swaps.
class PlayerOutfitTest : public EngineFixture {
protected:
    GameObject* model = nullptr;
    PlayerOutfit* outfit = nullptr;
    Engine::Animator* animator = nullptr;
    MeshRenderer* top = nullptr;
    MeshRenderer* sleeve = nullptr;
    MeshRenderer* pants = nullptr;
    MeshRenderer* hair = nullptr;
    MeshRenderer* gear = nullptr;
    GameObject* prop = nullptr;
    GameObject* additional = nullptr;
    GameObject* banana = nullptr;
    GameObject* glass = nullptr;
    WardRobeOutfit* look = nullptr;

    void SetUp() override
    {
        EngineFixture::SetUp();
        GameObject* managerObject = GameObject::Create("GameManager");
        // The manager stays inactive: the tests need only its instance pointer and its state.
        managerObject->SetActive(false);
        GameManager::instance = managerObject->AddComponent<GameManager>();
        GameManager::instance->m_GameState = GameState::Menu;

        model = GameObject::Create("Model");
        // Kept hidden until its parts are wired below.
        model->SetActive(false);
        animator = model->AddComponent<Engine::Animator>();
        animator->LoadController("Hero");
        top = Part("Torso");
        sleeve = Part("Sleeve");
        pants = Part("Trouser");
        hair = Part("Hair");
        gear = Part("Cap");
        // A primitive, because PropMesh needs its renderer; the other props are empty objects
        // whose active flag is all the tests read.
        prop = Part("Prop")->gameObject();
        additional = GameObject::Create("Additional", &model->transform());
        banana = GameObject::Create("Banana", &model->transform());
        glass = GameObject::Create("Glass", &model->transform());
        outfit = model->AddComponent<PlayerOutfit>();
        // The torso takes a new mesh and a colour. The sleeve sits in the tinted list instead, and
        // the tests check only its colour.
        outfit->TopRenderer.meshed.emplace_back(top);
        outfit->TopRenderer.tinted.emplace_back(sleeve);
        outfit->PantRenderer.meshed.emplace_back(pants);
        outfit->HairRenderer.meshed.emplace_back(hair);
        outfit->AccessoriesRenderer.meshed.emplace_back(gear);
        outfit->OutfitProp = prop;
        outfit->PropMesh = prop->GetComponent<MeshRenderer>();
        outfit->AdditionalProp = additional;
        outfit->Banana = banana;
        outfit->Glass = glass;
        // Shown last, so the outfit component becomes active with its renderers and props already
        // in place.
        model->SetActive(true);

        GameObject* record = GameObject::Create("Outfit_Test");
        look = record->AddComponent<WardRobeOutfit>();
        // The shared look has only a cloth colour, a top mesh and an animation id. Tests that need
        // pants, hair or accessories add them to it before calling Wear.
        look->OutfitMaterial.color = kCloth;
        look->TopMesh = SomeMesh();
        look->outfitAnimId = 7;
    }
    void TearDown() override
    {
        // The pointer is global and leads to an object of this test, so it is cleared before the
        // engine fixture is torn down.
        GameManager::instance = nullptr;
        EngineFixture::TearDown();
    }

    MeshRenderer* Part(const char* name)
    {
        return Engine::CreatePrimitive(Engine::PrimitiveType::Cube, name, &model->transform())
            ->GetComponent<MeshRenderer>();
    }
    void Wear(const std::string& id, const std::string& shortName, bool dress = false)
    {
        // ChangeOutfit is given only the look, so the id, short name and dress flag must already
        // be in m_Outfit.
        outfit->m_Outfit = OutfitRecord(id, shortName, dress);
        outfit->ChangeOutfit(look);
    }
    static void InState(GameState state) { GameManager::instance->m_GameState = state; }
};

TEST_F(PlayerOutfitTest, ABareShowcaseOutfitHidesItsPropInTheWardrobeAndCarriesItInARun)
{
    InState(GameState::Store);
    Wear("IGC-001", "KD");
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_FALSE(banana->activeSelf());
    EXPECT_TRUE(animator->GetBool("IsInStore"));

    // Only the state changes between the two halves, so the state alone decides whether the prop
    // is carried.
    InState(GameState::GamePlay);
    Wear("IGC-001", "KD");
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_FALSE(animator->GetBool("IsInStore"));
}

TEST_F(PlayerOutfitTest, TheSwapPropOutfitShowsItsPropUntilTheShowcaseClipEndsThenTheSecondProp)
{
    InState(GameState::Store);
    Wear("IGC-005", std::string(PlayerOutfit::kSwapPropShortName));
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_FALSE(additional->activeSelf());
    // 7 is the animation id set on the look in SetUp; once the routine has run out, the value goes
    // back to -1.
    EXPECT_EQ(animator->GetInteger("Outfit"), 7);
    EXPECT_TRUE(outfit->IsLookResetRunning());

    Frames(600);  // longer than any showcase clip
    EXPECT_FALSE(outfit->IsLookResetRunning());
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_TRUE(additional->activeSelf());
    EXPECT_EQ(animator->GetInteger("Outfit"), -1);
}

TEST_F(PlayerOutfitTest, OutsideAShowcaseTheLookChangesButNoShowcaseAnimationStarts)
{
    // 3 is neither the look's id, 7, nor the -1 that a finished showcase leaves, so a write of
    // either would show up in the loop below.
    animator->SetInteger("Outfit", 3);
    for (GameState state : {GameState::Menu, GameState::GamePlay, GameState::Win}) {
        InState(state);
        Wear("IGC-013", "MR");
        EXPECT_EQ(top->GetComponent<Engine::MeshFilter>()->sharedMesh(), look->TopMesh);
        EXPECT_EQ(top->color, kCloth);
        EXPECT_EQ(animator->GetInteger("Outfit"), 3) << static_cast<int>(state);
        EXPECT_FALSE(outfit->IsLookResetRunning());
    }
}

TEST_F(PlayerOutfitTest, ALookWithoutHairKeepsTheHairAsItWas)
{
    const auto ownMesh = hair->GetComponent<Engine::MeshFilter>()->sharedMesh();
    hair->color = kHair;
    // A hair colour without a hair mesh must change nothing; the second half adds the mesh, and
    // only then do both the mesh and the colour arrive.
    look->HairMaterial = OutfitMaterialLook{kPants, {}};
    Wear("IGC-016", "TB");
    EXPECT_EQ(hair->GetComponent<Engine::MeshFilter>()->sharedMesh(), ownMesh);
    EXPECT_EQ(hair->color, kHair);

    look->HairMesh = SomeMesh();
    Wear("IGC-016", "TB");
    EXPECT_EQ(hair->GetComponent<Engine::MeshFilter>()->sharedMesh(), look->HairMesh);
    EXPECT_EQ(hair->color, kPants);
}

TEST_F(PlayerOutfitTest, ADressWearsThePantClothOnTopAndAccessories)
{
    look->PantMaterial = OutfitMaterialLook{kPants, {}};
    // Given so that the accessory part is in use; a look without this mesh has its renderer
    // switched off, as the next test shows.
    look->AccessoriesMesh = SomeMesh();
    struct Case {
        bool dress;
        Color topAndGear;
    };
    // The dress comes first, so the second pass also proves that top, sleeve and cap return to the
    // cloth colour on the same figure. The trousers keep the pant colour in both.
    for (const Case& c : {Case{true, kPants}, Case{false, kCloth}}) {
        Wear("IGC-014", "MS", c.dress);
        EXPECT_EQ(top->color, c.topAndGear) << c.dress;
        EXPECT_EQ(sleeve->color, c.topAndGear) << c.dress;
        EXPECT_EQ(gear->color, c.topAndGear) << c.dress;
        EXPECT_EQ(pants->color, kPants) << c.dress;
    }
}

TEST_F(PlayerOutfitTest, ALookWithoutAccessoriesSwitchesTheAccessoryRendererOff)
{
    look->AccessoriesMesh = SomeMesh();
    Wear("IGC-002", "BK");
    EXPECT_TRUE(gear->enabled());
    // The first look leaves the renderer on, so finding it off afterwards has to come from the
    // second look.
    look->AccessoriesMesh = nullptr;
    Wear("IGC-003", "DT");
    EXPECT_FALSE(gear->enabled());
}

TEST_F(PlayerOutfitTest, TheGlassAndBananaOutfitsGoPropLessEverywhere)
{
    struct Case {
        const char* id;
        bool glassShown;
        bool bananaShown;
    };
    for (const Case& c : {Case{"IGC-003", false, true}, Case{"IGC-007", true, false}}) {
        for (GameState state : {GameState::GamePlay, GameState::Store}) {
            InState(state);
            // All three are switched on before dressing, so one found hidden was hidden by Wear
            // and not left over from the pass before.
            banana->SetActive(true);
            glass->SetActive(true);
            prop->SetActive(true);
            // The short name means nothing here: the id alone picks the glass or the banana.
            Wear(c.id, "XX");
            EXPECT_FALSE(prop->activeSelf()) << c.id;
            EXPECT_EQ(glass->activeSelf(), c.glassShown) << c.id;
            EXPECT_EQ(banana->activeSelf(), c.bananaShown) << c.id;
        }
    }
}

TEST_F(PlayerOutfitTest, ChangingTheLookAgainEndsTheRunningResetRoutine)
{
    InState(GameState::Store);
    Wear("IGC-005", std::string(PlayerOutfit::kSwapPropShortName));
    ASSERT_TRUE(outfit->IsLookResetRunning());
    // The second change happens in a run, where no new showcase starts, so a routine still running
    // would have to be the old one.
    InState(GameState::GamePlay);
    Wear("IGC-005", std::string(PlayerOutfit::kSwapPropShortName));
    EXPECT_FALSE(outfit->IsLookResetRunning());
    // Long enough for the old routine to have finished. Had it survived, the prop would now be
    // hidden and the second prop shown, as in the swap test above.
    Frames(600);
    // The stopped routine never put the second prop back.
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_FALSE(additional->activeSelf());
}

}  // namespace

TEST_F(PlayerOutfitTest, TheCoconutClipBurstsOverTheRunAndTheHomeButNeverOverTheWardrobe)
{
    auto* ui = GameObject::Create("RunUI")->AddComponent<RunUIManager>();
    GameObject* coconut = GameObject::Create("CoconutFX");
    coconut->SetActive(false);
    ui->CoconutFX = coconut;
    for (const auto& [state, bursts] : {std::pair{GameState::Store, false}, std::pair{GameState::Menu, true},
                                        std::pair{GameState::GamePlay, true}}) {
        // Without this the burst from the Menu pass would still be showing and the GamePlay pass
        // would succeed whatever the call did.
        coconut->SetActive(false);
        InState(state);
        // The method is called by its name and must be found in each of these states, even in the
        // Store, where nothing bursts.
        EXPECT_TRUE(outfit->CallMethod("PlayCoconutFX"));
        EXPECT_EQ(ui->isCoconutShowing(), bursts) << static_cast<int>(state);
    }
}

// A wardrobe figure dressed while its stage is still hidden starts no
// showcase routine (none can run on it, and trying is an error); dressed
// again once it shows, it holds its pose as usual.
TEST_F(PlayerOutfitTest, AFigureDressedWhileHiddenStartsItsShowcaseOnlyOnceItShows)
{
    std::vector<std::string> errors;
    // Catches error logs, because a routine started on a hidden figure would show up as an error
    // and not as a failed return value.
    const Engine::Debug::Sink previous = Engine::Debug::SetSink([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    InState(GameState::Store);
    outfit->gameObject()->SetActive(false);
    Wear("IGC-005", std::string(PlayerOutfit::kSwapPropShortName));
    EXPECT_FALSE(outfit->IsLookResetRunning());
    outfit->gameObject()->SetActive(true);
    Wear("IGC-005", std::string(PlayerOutfit::kSwapPropShortName));
    EXPECT_TRUE(outfit->IsLookResetRunning());
    // The sink writes into the local `errors`, so the old one must be back before that list goes
    // out of scope. The checks above are EXPECTs, so a failure there still reaches this line.
    Engine::Debug::SetSink(previous);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}
