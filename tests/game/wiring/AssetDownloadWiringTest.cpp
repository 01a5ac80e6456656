// What a downloaded archive brings takes the place of the built-in: a sound
// the sound manager's clip of that file name, a model an outfit of its own
// that dresses the player (AssetManager's merge, the wiring's seams,
// SoundManager, WardRobeOutfit, PlayerOutfit).

#include "game/wiring/AssetDownloadWiring.h"

#include "economy/wardrobe/PlayerOutfit.h"
#include "economy/wardrobe/WardRobeOutfit.h"
#include "framework/assets/AssetManager.h"
#include "framework/support/DownloadedModels.h"
#include "framework/support/ZipBytes.h"
#include "game/templates/HeroTemplate.h"
#include "game/screens/LeaderboardAssembly.h"
#include "game/wiring/SoundWiring.h"
#include "support/EngineFixture.h"
#include "world/SoundManager.h"
#include "platform/engine/Templates.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Textures.h"
#include "platform/widgets/UIRoot.h"
#include "run/player/PlayerControllerScript.h"
#include "ui/frontend/leaderboard/LeaderboardServices.h"

#include <vector>

class AssetDownloadWiringTest : public EngineFixture {
protected:
    void TearDown() override
    {
        // These are static members, so whatever a test or Install puts in them would carry over to
        // the next test. A hook set in a test may also capture that test's locals by reference,
        // and must be gone once they are.
        AssetManager::updateClipForFileName = nullptr;
        AssetManager::currentAvatarId = nullptr;
        AssetManager::setPlayerClip = nullptr;
        AssetManager::outfitRecords = {};
        EngineFixture::TearDown();
    }
};

namespace {

using TestSupport::DancerModel;
using TestSupport::Downloaded;
using TestSupport::kDancerCloth;

// Makes a built-in look that has names but no meshes: the bundle, model, material and mesh names
// say what to take from a download. The ids are arbitrary values that the merged look is expected
// to carry over.
WardRobeOutfit* DancerTemplate(const std::string& bundle, const std::string& model = "dancer")
{
    auto* look = Engine::GameObject::Create("Outfit_DN")->AddComponent<WardRobeOutfit>();
    look->gameObject()->SetActive(false);
    look->AssetBundleName = bundle;
    look->OutfitModelName = model;
    look->OutfitMaterialName = "dancer_cloth";
    look->MeshNames = TestSupport::DancerMeshNames();
    look->wardRobeId = 7;
    look->outfitAnimId = 3;
    return look;
}

// A missing mesh counts as zero triangles, so it shows up as a wrong count for the named part
// instead of a null access.
std::size_t Triangles(const WardRobeOutfit::MeshRef& mesh) { return mesh ? mesh->triangleCount() : 0; }

}  // namespace

TEST_F(AssetDownloadWiringTest, ADownloadedModelBecomesALookRecordWithEachPartsMesh)
{
    AssetDownloadWiring::Install();
    auto* assets = Engine::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    WardRobeOutfit* dancer = DancerTemplate("c_looks");
    assets->AllWardRobeOutfits = {dancer->gameObject()};
    // The entry spells its bundle "C_Looks" while the template says "c_looks", so the merge has to
    // pair them without regard to case.
    auto entry = Downloaded("C_Looks", {"dancer", "dancer_cloth"}, {{"dancer", DancerModel()}, {"dancer_cloth", kDancerCloth}});
    assets->MergeDownloadedEntry(*entry);

    ASSERT_EQ(assets->DownloadedWardRobeOutfits.size(), 1u);
    Engine::GameObject* look = assets->DownloadedWardRobeOutfits[0].get();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->name(), "Outfit_DN");
    const WardRobeOutfit* merged = look->GetComponent<WardRobeOutfit>();
    ASSERT_NE(merged, nullptr);
    // Each part of the dancer is expected to have its own triangle count, from 1 to 5, so two
    // parts that were swapped would show up as well as one that is missing. The row keeps a
    // reference to the mesh, which stays valid because the merged look outlives the loop.
    struct Row {
        const char* field;
        const WardRobeOutfit::MeshRef& mesh;
        std::size_t triangles;
    };
    // The trousers come from the skirt: the pants renderer is not among the template's names.
    for (const Row& r : {Row{"pants", merged->PantMesh, 1}, Row{"shoes (inactive)", merged->ShoesMesh, 2},
                         Row{"hair", merged->HairMesh, 3}, Row{"accessories", merged->AccessoriesMesh, 4},
                         Row{"top", merged->TopMesh, 5}}) {
        EXPECT_EQ(Triangles(r.mesh), r.triangles) << r.field;
    }
    EXPECT_EQ(merged->OutfitMaterial.color, Engine::Color(0.2f, 0.4f, 0.6f));
    // The ids do not come from the archive: they are the template's 7 and 3, copied so that the
    // downloaded look answers to the same wardrobe id.
    EXPECT_EQ(merged->wardRobeId, 7);
    EXPECT_EQ(merged->outfitAnimId, 3);
    const Engine::GameObject* copy = merged->ModelAssetGameobject.get();
    ASSERT_NE(copy, nullptr);
    // Compares the mesh references themselves, so the record must share the mesh of its model copy
    // and not merely hold one of equal size.
    EXPECT_EQ(merged->TopMesh,
              copy->transform().Find("Body/Dancer_Top")->gameObject()->GetComponent<Engine::MeshFilter>()->sharedMesh());

    // The built-in template has no trousers of its own, so its id finds the downloaded one.
    EXPECT_EQ(assets->GetOutfit(7), look);
    // Both looks now carry id 7. Once the built-in one has a trouser mesh it is complete enough to
    // be the answer, and the downloaded look steps back.
    dancer->PantMesh = merged->TopMesh;
    EXPECT_EQ(assets->GetOutfit(7), dancer->gameObject());
    // An id that neither look carries gives null, not some default look.
    EXPECT_EQ(assets->GetOutfit(8), nullptr);
}

TEST_F(AssetDownloadWiringTest, TheMergedOutfitDressesThePlayer)
{
    AssetDownloadWiring::Install();
    HeroTemplate::RegisterHeroTemplate();
    Engine::GameObject* hero = Engine::Instantiate(HeroTemplate::kHero);
    ASSERT_NE(hero, nullptr);
    // The hero must have become the current player when it was instantiated, before the merge
    // below. Nothing is passed to the merge to say whom to dress.
    ASSERT_EQ(PlayerControllerScript::instance, hero->GetComponent<PlayerControllerScript>());
    const PlayerOutfit* outfit = hero->GetComponentInChildren<PlayerOutfit>(true);
    ASSERT_NE(outfit, nullptr);
    // The top's renderer has to exist already, as dressing changes the mesh and colour on the
    // figure's own renderers.
    ASSERT_NE(outfit->TopRenderer.primary(), nullptr);

    auto* assets = Engine::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    assets->AllWardRobeOutfits = {DancerTemplate("c_looks")->gameObject()};
    auto entry = Downloaded("c_looks", {"dancer", "dancer_cloth"}, {{"dancer", DancerModel()}, {"dancer_cloth", kDancerCloth}});
    // No dressing call follows: the merge itself must reach the player through the installed
    // wiring, so Install has to come before it.
    assets->MergeDownloadedEntry(*entry);
    ASSERT_EQ(assets->DownloadedWardRobeOutfits.size(), 1u);
    const WardRobeOutfit* merged = assets->DownloadedWardRobeOutfits[0]->GetComponent<WardRobeOutfit>();

    // The figure's renderer is read after the merge, and both halves of the look must have
    // arrived: the mesh from the model and the colour from the cloth material.
    const Engine::MeshRenderer* top = outfit->TopRenderer.primary();
    EXPECT_EQ(top->GetComponent<Engine::MeshFilter>()->sharedMesh(), merged->TopMesh);
    EXPECT_EQ(top->color, Engine::Color(0.2f, 0.4f, 0.6f));
}

TEST_F(AssetDownloadWiringTest, ADownloadedSoundReplacesTheBuiltInOneOfItsFileName)
{
    SoundWiring::Build();
    AssetDownloadWiring::Install();
    ASSERT_NE(SoundManager::instance, nullptr);
    // The clip held before the download is kept for comparison, and it must exist, or the later
    // check would only show that a clip was added.
    const Engine::AudioClipRef builtIn = SoundManager::instance->GetAudioClipName("Caught");
    ASSERT_TRUE(builtIn);

    auto* assets = Engine::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    const std::string zip = TestSupport::ZipBytes({{"Caught.wav", TestSupport::WavBytes(4410)}});
    // The record names the bundle ("bn"), its assets ("an"), the feature it belongs to ("f") and
    // its type ("tp"). The checks below find the bundle name in the download list and the asset
    // names under the feature.
    AssetBundles::OrvelAssetModel entry(Orvel::Core::DocRef::Make(
        {{"bn", "sounds"}, {"an", {"Caught"}}, {"f", "music"}, {"tp", "sound"}}));
    // Without an archive nothing is merged.
    assets->MergeDownloadedEntry(entry);
    // The first merge had a complete record but no archive, so it must leave the count alone. The
    // second merge of the same entry then brings it to exactly one.
    EXPECT_EQ(assets->downloadCount, 0);

    auto opened = AssetBundles::AssetArchive::Open(zip, 0);
    ASSERT_TRUE(opened.archive);
    // The archive is moved into the entry, which shares ownership from here on. The sound is read
    // through the entry on the next line, so these two steps cannot change places.
    entry.DownloadedAsset = std::make_shared<const AssetBundles::AssetArchive>(std::move(*opened.archive));
    entry.dictAssets.emplace("Caught", AssetBundles::LoadedAsset{"sound", "", entry.DownloadedAsset->Sound("Caught"), nullptr, {}, nullptr});
    assets->MergeDownloadedEntry(entry);

    EXPECT_EQ(assets->downloadCount, 1);
    EXPECT_EQ(assets->AssetDownloadList, std::vector<std::string>{"sounds"});
    EXPECT_EQ(assets->FeatureDownloadMap["music"], std::vector<std::string>{"Caught"});
    const Engine::AudioClipRef now = SoundManager::instance->GetAudioClipName("Caught");
    ASSERT_TRUE(now);
    // The name stays the same but the clip behind it is another one. The 0.2 second length then
    // shows that it is the sound packed above.
    EXPECT_NE(now, builtIn);
    EXPECT_NEAR(now->length(), 0.2f, 1e-5);
}

// A picture and a clip that decoded replace the built-in ones of their
// names; a name whose member did not decode was never taken in, so the
// built-in answers for it.
TEST_F(AssetDownloadWiringTest, DecodedPicturesAndClipsStandInForTheBuiltInOnes)
{
    // Install is not called in this test: downloaded pictures are asked for from the asset manager
    // directly, and the player clip hook is set by hand further down.
    auto* assets = Engine::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    const std::string builtInName = "Textures/HomeBackground";
    const Engine::TextureRef builtIn = Engine::Textures::Load(builtInName);
    ASSERT_TRUE(builtIn);
    // The archive only has to be present and open for the merge to go ahead. Its one member is not
    // among the names in the record; the picture and the clip are put into dictAssets already
    // decoded.
    const std::string zip = TestSupport::ZipBytes({{"x.png", TestSupport::PngBytes()}});
    auto opened = AssetBundles::AssetArchive::Open(zip, 0);
    ASSERT_TRUE(opened.archive);
    AssetBundles::OrvelAssetModel entry(Orvel::Core::DocRef::Make(
        {{"bn", "c_looks"}, {"an", {builtInName, "Run"}}, {"f", "dance"}, {"tp", "model"}}));
    entry.DownloadedAsset = std::make_shared<const AssetBundles::AssetArchive>(std::move(*opened.archive));
    // The fields are given by position: the sound is third, the clip fourth and the picture fifth,
    // with the unused ones left null or empty.
    AssetBundles::LoadedAsset picture{"img", "", nullptr, nullptr, Engine::Textures::LoadFromMemory(TestSupport::PngBytes()), nullptr};
    ASSERT_TRUE(picture.picture);
    std::string error;
    auto clip = Engine::AnimationClip::FromJson(
        Engine::Json::parse(R"({"curves":[{"path":"Body","property":"localPosition.y","keys":[[0,0],[1,1]]}]})"), "Run",
        &error);
    ASSERT_TRUE(clip) << error;
    // The key is the full built-in name, path included, because the picture is later looked up by
    // exactly that name.
    entry.dictAssets.emplace(builtInName, picture);
    entry.dictAssets.emplace("Run", AssetBundles::LoadedAsset{"clip", "", nullptr, clip, {}, nullptr});
    assets->MergeDownloadedEntry(entry);

    EXPECT_EQ(assets->Picture(builtInName), picture.picture);
    // Without a download under the name, Picture must give the same texture that loading the
    // built-in one gives.
    EXPECT_EQ(assets->Picture("Textures/facade"), Engine::Textures::Load("Textures/facade"))
        << "nothing downloaded under that name";

    std::vector<std::string> put;
    // Records the names handed to the player and checks that the clip is the very object merged
    // above. It stands in for the hook that the wiring would otherwise set.
    AssetManager::setPlayerClip = [&](std::string_view name, std::shared_ptr<const Engine::AnimationClip> c) {
        EXPECT_EQ(c, clip);
        put.emplace_back(name);
    };
    // The current avatar decides whether a bundle's clip is used: "c_looks" goes with avatar 2, so
    // with avatar 1 the same request hands over nothing.
    AssetManager::currentAvatarId = [] { return 1; };
    assets->UpdateAnimationClip("Run", "c_looks");
    EXPECT_TRUE(put.empty()) << "the archive is the other avatar's";
    AssetManager::currentAvatarId = [] { return 2; };
    assets->UpdateAnimationClip("Run", "c_looks");
    // "Walk" is not among the merged assets, so the avatar fits but there is no clip to pass on,
    // and the list keeps "Run" alone.
    assets->UpdateAnimationClip("Walk", "c_looks");
    EXPECT_EQ(put, std::vector<std::string>{"Run"});
}

// The leaderboard's rows show a downloaded default avatar in place of the drawn one.
TEST_F(AssetDownloadWiringTest, ADownloadedDefaultAvatarReachesTheLeaderboard)
{
    auto* root = Engine::GameObject::Create("UI Root");
    root->AddComponent<Engine::UIRoot>();
    LeaderboardAssembly::Build(root);
    // The drawn avatar is read before an asset manager has been created here, so the service must
    // be able to answer without one.
    const Engine::TextureRef drawn = LeaderboardServices::Get().DefaultAvatar();
    ASSERT_TRUE(drawn);

    auto* assets = Engine::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    const std::string zip = TestSupport::ZipBytes({{"x.png", TestSupport::PngBytes()}});
    auto opened = AssetBundles::AssetArchive::Open(zip, 0);
    ASSERT_TRUE(opened.archive);
    AssetBundles::OrvelAssetModel entry(Orvel::Core::DocRef::Make(
        {{"bn", "faces"}, {"an", {std::string(AssetManager::kDefaultAvatarPicture)}}, {"f", "travel"}, {"tp", "img"}}));
    entry.DownloadedAsset = std::make_shared<const AssetBundles::AssetArchive>(std::move(*opened.archive));
    // Keeps the reference so that the last check can ask for this very texture, not just for some
    // picture other than the drawn one.
    const Engine::TextureRef downloaded = Engine::Textures::LoadFromMemory(TestSupport::PngBytes());
    entry.dictAssets.emplace(std::string(AssetManager::kDefaultAvatarPicture),
                             AssetBundles::LoadedAsset{"img", "", nullptr, nullptr, downloaded, nullptr});
    // The leaderboard was assembled before this merge and is not built again, so the default
    // avatar cannot be fixed at assembly: asking again afterwards has to give the downloaded
    // picture.
    assets->MergeDownloadedEntry(entry);
    EXPECT_EQ(LeaderboardServices::Get().DefaultAvatar(), downloaded);
}
