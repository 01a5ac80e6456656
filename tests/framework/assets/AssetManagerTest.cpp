#include "framework/assets/AssetManager.h"

#include "framework/support/DownloadedModels.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class AssetManagerTest : public EngineFixture {};

TEST_F(AssetManagerTest, OutfitLookupIsAFirstMatchSubstringTest)
{
    auto* manager = Engine::GameObject::Create("Assets")->AddComponent<AssetManager>();
    Engine::GameObject* longer = Engine::GameObject::Create("Outfit_K12_Winter");
    Engine::GameObject* plain = Engine::GameObject::Create("Outfit_K1");
    // The longer name comes first on purpose. "K1" is also part of "Outfit_K12_Winter", so the
    // earlier entry wins over the closer match. "K1_" is in neither name, since the 2 comes
    // between in the first and the second ends after K1.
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
    // The destroyed object is gone after this frame, and the search then falls through to the
    // second entry.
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
    // Names that fit two rules show the order: "Shorts_Top" goes to the pants before the top,
    // "HairShoes" to the shoes before the hair, and "top_accessories" to the accessories before
    // the top. With a capital A the accessories rule fails, so "Accessories_Top" falls to the top
    // and "Accessories" alone gets no part, which is a null member pointer.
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
    // The result points into the manager's own list, so comparing addresses tells the first "B"
    // from the second.
    EXPECT_EQ(manager->GetAlphabetMeshFor("B"), &manager->AllAphabets[1]);
    EXPECT_EQ(manager->GetAlphabetMeshFor("b"), nullptr);
    EXPECT_EQ(manager->GetAlphabetMeshFor(""), nullptr);
}

TEST_F(AssetManagerTest, FirstWokenStaysTheInstanceAndEverythingIsAvailable)
{
    auto* first = Engine::GameObject::Create("Assets")->AddComponent<AssetManager>();
    auto* second = Engine::GameObject::Create("Assets2")->AddComponent<AssetManager>();
    // The second manager wakes later and does not take over the shared instance.
    EXPECT_EQ(AssetManager::instance, first);
    EXPECT_TRUE(second->IsAllAssetsDownloaded());
    EXPECT_TRUE(first->IsOutfitDownloaded("any") && first->IsAllOutfitsDownloaded() && first->IsFeatureDownloaded("x"));
    Engine::Destroy(first->gameObject());
    Frames(1);
    // Destroying the first one clears the instance. It is not handed to the second, which still
    // exists.
    EXPECT_EQ(AssetManager::instance, nullptr);
}

// Stands in for the wardrobe's look record, which this library cannot see.
class FakeRecord : public Engine::Component {
public:
    // What the describe callback reports about a look, while parts keeps what the attach callback
    // was given, so a test can read back the outcome of a merge.
    OutfitTemplateInfo info;
    DownloadedOutfitParts parts;
    std::string TypeName() const override { return "FakeRecord"; }
};

class AssetManagerMergeTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // An object without a record gives no description, and so does not count as a template.
        AssetManager::outfitRecords.describe = [](const Engine::GameObject& look) -> std::optional<OutfitTemplateInfo> {
            const FakeRecord* record = look.GetComponent<FakeRecord>();
            return record ? std::optional(record->info) : std::nullopt;
        };
        AssetManager::outfitRecords.attach = [](Engine::GameObject& look, const DownloadedOutfitParts& parts) {
            auto* record = look.AddComponent<FakeRecord>();
            record->parts = parts;
            // Copying the id into the description lets describe report it for the downloaded look
            // as well, which the look-up by id needs.
            record->info.wardRobeId = parts.wardRobeId;
        };
        AssetManager::outfitRecords.dressPlayer = [this](const Engine::GameObject& look) { dressed.push_back(&look); };
    }
    void TearDown() override
    {
        // The callbacks are static and dressPlayer holds a pointer to this fixture, so left in
        // place they would reach a destroyed object in a later test.
        AssetManager::outfitRecords = {};
        EngineFixture::TearDown();
    }
    // Builds an inactive template look whose description names the archive, the model, the
    // material and the renderers to take. The 7 and the 3 are the wardrobe id and the animation id
    // that a merged look must carry over.
    static Engine::GameObject* Template(const std::string& bundle, const std::string& model)
    {
        Engine::GameObject* look = Engine::GameObject::Create("Outfit_DN");
        auto* record = look->AddComponent<FakeRecord>();
        record->info = {bundle, model, "dancer_cloth", TestSupport::DancerMeshNames(), 7, 3, false};
        look->SetActive(false);
        return look;
    }
    // The looks handed to dressPlayer, in order of the calls.
    std::vector<const Engine::GameObject*> dressed;
};

TEST_F(AssetManagerMergeTest, EachListedRendererGivesItsMeshToThePartItsNameSays)
{
    auto* assets = Engine::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    assets->AllWardRobeOutfits = {Template("c_looks", "dancer")};
    // The entry spells the archive "C_Looks" while the template says "c_looks"; that match ignores
    // case.
    auto entry = TestSupport::Downloaded("C_Looks", {"dancer", "dancer_cloth"},
                                         {{"dancer", TestSupport::DancerModel()}, {"dancer_cloth", TestSupport::kDancerCloth}});
    assets->MergeDownloadedEntry(*entry);
    ASSERT_EQ(assets->DownloadedWardRobeOutfits.size(), 1u);
    const Engine::GameObject* look = assets->DownloadedWardRobeOutfits[0].get();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->name(), "Outfit_DN");
    // Exactly one call, and with the new look rather than the template.
    EXPECT_EQ(dressed, std::vector<const Engine::GameObject*>{look});
    const DownloadedOutfitParts& parts = look->GetComponent<FakeRecord>()->parts;
    // Each part is expected to have a different triangle count, from 1 to 5, so the count tells
    // which mesh ended up where. A missing mesh reads as 0, which matches none of the rows.
    const auto triangles = [](const DownloadedOutfitParts::MeshRef& mesh) { return mesh ? mesh->triangleCount() : 0u; };
    struct Row {
        const char* field;
        OutfitPartField part;
        std::size_t triangles;
    };
    // The trousers come from the skirt: the pants renderer is not on the template's list.
    const Row rows[] = {{"pants", &DownloadedOutfitParts::PantMesh, 1},
                        {"shoes, inactive", &DownloadedOutfitParts::ShoesMesh, 2},
                        {"hair", &DownloadedOutfitParts::HairMesh, 3},
                        {"accessories", &DownloadedOutfitParts::AccessoriesMesh, 4},
                        {"top", &DownloadedOutfitParts::TopMesh, 5}};
    for (const Row& r : rows) {
        EXPECT_EQ(triangles(parts.*r.part), r.triangles) << r.field;
    }
    ASSERT_TRUE(parts.OutfitMaterial);
    EXPECT_EQ(parts.OutfitMaterial->color, Engine::Color(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(parts.wardRobeId, 7);
    EXPECT_EQ(parts.outfitAnimId, 3);
    const Engine::GameObject* copy = parts.ModelAssetObject.get();
    ASSERT_NE(copy, nullptr);
    // The copied model is kept under the manager, switched off and at the origin.
    EXPECT_EQ(copy->transform().parent(), &assets->transform());
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().position(), Engine::Vector3{});

    EXPECT_EQ(assets->downloadCount, 1);
    EXPECT_FALSE(entry->DownloadedAsset) << "the archive is released";
    EXPECT_TRUE(entry->dictAssets.contains("dancer")) << "what it brought is kept";
    // The index operator would create an empty list for a missing feature, so an absent entry
    // fails the comparison and does not throw.
    EXPECT_EQ(assets->FeatureDownloadMap["dance"], (std::vector<std::string>{"dancer", "dancer_cloth"}));
    // The built-in template has no trousers of its own, so its id finds the downloaded one.
    EXPECT_EQ(assets->GetOutfit(7), look);
    // No look has the id 8, so the result is null and not a default outfit.
    EXPECT_EQ(assets->GetOutfit(8), nullptr);
}

TEST_F(AssetManagerMergeTest, OnlyATemplateNamingTheArchiveAndAModelItBringsIsMerged)
{
    struct Case {
        const char* what;
        std::string templateBundle, templateModel;
        std::vector<std::string> names;
        std::string model;
        bool merged;
    };
    // The archive's name is matched without regard to case, but the model's name exactly. In the
    // undecodable row an index of 9 points past the few vertices given. In the last row the member
    // is valid, but describes a material and not a model.
    const Case cases[] = {
        {"the archive's name in other case", "C_LOOKS", "dancer", {"dancer"}, TestSupport::DancerModel(), true},
        {"another archive", "c_looks_2", "dancer", {"dancer"}, TestSupport::DancerModel(), false},
        {"a model the entry does not name", "c_looks", "dancer", {"dancer_cloth"}, TestSupport::DancerModel(), false},
        {"a model name that differs in case", "c_looks", "Dancer", {"dancer"}, TestSupport::DancerModel(), false},
        {"a model member that does not decode", "c_looks", "dancer", {"dancer"},
         R"({"root": {"name": "Dancer", "mesh": {"vertices": [0,0,0,0,0,0,0,0], "indices": [0,0,9]}}})", false},
        {"a material where the model should be", "c_looks", "dancer", {"dancer"}, TestSupport::kDancerCloth, false},
    };
    for (const Case& c : cases) {
        // The list belongs to the fixture and would otherwise carry calls over from the row
        // before.
        dressed.clear();
        auto* assets = Engine::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
        assets->AllWardRobeOutfits = {Template(c.templateBundle, c.templateModel)};
        auto entry = TestSupport::Downloaded("c_looks", c.names, {{"dancer", c.model}, {"dancer_cloth", TestSupport::kDancerCloth}});
        assets->MergeDownloadedEntry(*entry);
        EXPECT_EQ(assets->DownloadedWardRobeOutfits.size(), c.merged ? 1u : 0u) << c.what;
        EXPECT_EQ(dressed.size(), c.merged ? 1u : 0u) << c.what;
        // The entry counts as downloaded even when no template took anything from it.
        EXPECT_EQ(assets->downloadCount, 1) << c.what;
        EXPECT_EQ(assets->transform().childCount(), c.merged ? 2 : 0) << c.what << ": no copy left behind";
        // The first manager to wake remains the shared instance, so each row removes its own
        // before the next one creates another.
        Engine::Destroy(assets->gameObject());
        Frames(1);
    }
}

TEST_F(AssetManagerMergeTest, WithoutTheWardrobesRecordsTheRestIsStillMerged)
{
    // Without callbacks no look can be described, so no template matches and no id finds an
    // outfit, even though the template is in the list. The download is still counted and its
    // archive listed, so that bookkeeping must not depend on the callbacks.
    AssetManager::outfitRecords = {};
    auto* assets = Engine::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    assets->AllWardRobeOutfits = {Template("c_looks", "dancer")};
    auto entry = TestSupport::Downloaded("c_looks", {"dancer"}, {{"dancer", TestSupport::DancerModel()}});
    assets->MergeDownloadedEntry(*entry);
    EXPECT_TRUE(assets->DownloadedWardRobeOutfits.empty());
    EXPECT_EQ(assets->downloadCount, 1);
    EXPECT_EQ(assets->AssetDownloadList, std::vector<std::string>{"c_looks"});
    EXPECT_EQ(assets->GetOutfit(7), nullptr);
}

}  // namespace
