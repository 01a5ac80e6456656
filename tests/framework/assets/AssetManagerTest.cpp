#include "framework/assets/AssetManager.h"

#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class AssetManagerTest : public EngineFixture {};

TEST_F(AssetManagerTest, OutfitLookupIsAFirstMatchSubstringTest)
{
    auto* manager = Engine::GameObject::Create("Assets")->AddComponent<AssetManager>();
    Engine::GameObject* longer = Engine::GameObject::Create("Outfit_K12_Winter");
    Engine::GameObject* plain = Engine::GameObject::Create("Outfit_K1");
    manager->AllWardRobeOutfits = {longer, plain};
    struct Case {
        const char* shortName;
        Engine::GameObject* expected;
    };
    for (const Case c : {Case{"K1", longer}, Case{"K12", longer}, Case{"K1_", nullptr}, Case{"P3", nullptr}}) {
        EXPECT_EQ(manager->GetOutfitForSuffix(c.shortName), c.expected) << c.shortName;
    }
    // A template that has gone reads as absent, not as a dangling match.
    Engine::Destroy(longer);
    Frames(1);
    EXPECT_EQ(manager->GetOutfitForSuffix("K1"), plain);
}

// The first rule that holds decides; only the accessories rule minds case.
TEST_F(AssetManagerTest, ADownloadedRendererDressesThePartItsNameSays)
{
    using P = DownloadedOutfitParts;
    struct Case {
        const char* name;
        OutfitPartField part;
    };
    const Case cases[] = {
        {"Jeans_Pants", &P::PantMesh},   {"SKIRT", &P::PantMesh},         {"Shorts_Top", &P::PantMesh},
        {"Shoe_L", &P::ShoesMesh},       {"HairShoes", &P::ShoesMesh},    {"Hair_Bun", &P::HairMesh},
        {"top_accessories", &P::AccessoriesMesh},                          {"Accessories", nullptr},
        {"Accessories_Top", &P::TopMesh}, {"UpperBody", &P::TopMesh},     {"Hat", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssetManager::PartForRenderer(c.name), c.part) << c.name;
    }
}

TEST_F(AssetManagerTest, LetterMeshIsTheFirstWithExactlyThatLetter)
{
    auto* manager = Engine::GameObject::Create("Assets")->AddComponent<AssetManager>();
    manager->AllAphabets = {{"A", nullptr}, {"B", nullptr}, {"B", nullptr}};
    EXPECT_EQ(manager->GetAlphabetMeshFor("B"), &manager->AllAphabets[1]);
    EXPECT_EQ(manager->GetAlphabetMeshFor("b"), nullptr);
    EXPECT_EQ(manager->GetAlphabetMeshFor(""), nullptr);
}

TEST_F(AssetManagerTest, FirstWokenStaysTheInstanceAndEverythingIsAvailable)
{
    auto* first = Engine::GameObject::Create("Assets")->AddComponent<AssetManager>();
    auto* second = Engine::GameObject::Create("Assets2")->AddComponent<AssetManager>();
    EXPECT_EQ(AssetManager::instance, first);
    EXPECT_TRUE(second->IsAllAssetsDownloaded());
    EXPECT_TRUE(first->IsOutfitDownloaded("any") && first->IsAllOutfitsDownloaded() && first->IsFeatureDownloaded("x"));
    Engine::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(AssetManager::instance, nullptr);
}

}  // namespace
