// A sound brought by a downloaded archive replaces the sound manager's clip
// of that file name (AssetManager's merge, the wiring's seam, SoundManager).

#include "game/wiring/AssetDownloadWiring.h"

#include "framework/assets/AssetManager.h"
#include "framework/support/ZipBytes.h"
#include "game/screens/LeaderboardAssembly.h"
#include "game/wiring/SoundWiring.h"
#include "support/EngineFixture.h"
#include "world/SoundManager.h"
#include "platform/render/Textures.h"
#include "platform/widgets/UIRoot.h"
#include "ui/frontend/leaderboard/LeaderboardServices.h"

#include <vector>

class AssetDownloadWiringTest : public EngineFixture {
protected:
    void TearDown() override
    {
        AssetManager::updateClipForFileName = nullptr;
        AssetManager::currentAvatarId = nullptr;
        AssetManager::setPlayerClip = nullptr;
        EngineFixture::TearDown();
    }
};

TEST_F(AssetDownloadWiringTest, ADownloadedSoundReplacesTheBuiltInOneOfItsFileName)
{
    SoundWiring::Build();
    AssetDownloadWiring::Install();
    ASSERT_NE(SoundManager::instance, nullptr);
    const Engine::AudioClipRef builtIn = SoundManager::instance->GetAudioClipName("Caught");
    ASSERT_TRUE(builtIn);

    auto* assets = Engine::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    const std::string zip = TestSupport::ZipBytes({{"Caught.wav", TestSupport::WavBytes(4410)}});
    AssetBundles::OrvelAssetModel entry(Orvel::Core::DocRef::Make(
        {{"bn", "sounds"}, {"an", {"Caught"}}, {"f", "music"}, {"tp", "sound"}}));
    // Without an archive nothing is merged.
    assets->MergeDownloadedEntry(entry);
    EXPECT_EQ(assets->downloadCount, 0);

    auto opened = AssetBundles::AssetArchive::Open(zip, 0);
    ASSERT_TRUE(opened.archive);
    entry.DownloadedAsset = std::make_shared<const AssetBundles::AssetArchive>(std::move(*opened.archive));
    entry.dictAssets.emplace("Caught", AssetBundles::LoadedAsset{"sound", "", entry.DownloadedAsset->Sound("Caught"), nullptr, {}});
    assets->MergeDownloadedEntry(entry);

    EXPECT_EQ(assets->downloadCount, 1);
    EXPECT_EQ(assets->AssetDownloadList, std::vector<std::string>{"sounds"});
    EXPECT_EQ(assets->FeatureDownloadMap["music"], std::vector<std::string>{"Caught"});
    const Engine::AudioClipRef now = SoundManager::instance->GetAudioClipName("Caught");
    ASSERT_TRUE(now);
    EXPECT_NE(now, builtIn);
    EXPECT_NEAR(now->length(), 0.2f, 1e-5);
}

// A picture and a clip that decoded replace the built-in ones of their
// names; a name whose member did not decode was never taken in, so the
// built-in answers for it.
TEST_F(AssetDownloadWiringTest, DecodedPicturesAndClipsStandInForTheBuiltInOnes)
{
    auto* assets = Engine::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    const std::string builtInName = "Textures/HomeBackground";
    const Engine::TextureRef builtIn = Engine::Textures::Load(builtInName);
    ASSERT_TRUE(builtIn);
    const std::string zip = TestSupport::ZipBytes({{"x.png", TestSupport::PngBytes()}});
    auto opened = AssetBundles::AssetArchive::Open(zip, 0);
    ASSERT_TRUE(opened.archive);
    AssetBundles::OrvelAssetModel entry(Orvel::Core::DocRef::Make(
        {{"bn", "c_looks"}, {"an", {builtInName, "Run"}}, {"f", "dance"}, {"tp", "model"}}));
    entry.DownloadedAsset = std::make_shared<const AssetBundles::AssetArchive>(std::move(*opened.archive));
    AssetBundles::LoadedAsset picture{"img", "", nullptr, nullptr, Engine::Textures::LoadFromMemory(TestSupport::PngBytes())};
    ASSERT_TRUE(picture.picture);
    std::string error;
    auto clip = Engine::AnimationClip::FromJson(
        Engine::Json::parse(R"({"curves":[{"path":"Body","property":"localPosition.y","keys":[[0,0],[1,1]]}]})"), "Run",
        &error);
    ASSERT_TRUE(clip) << error;
    entry.dictAssets.emplace(builtInName, picture);
    entry.dictAssets.emplace("Run", AssetBundles::LoadedAsset{"clip", "", nullptr, clip, {}});
    assets->MergeDownloadedEntry(entry);

    EXPECT_EQ(assets->Picture(builtInName), picture.picture);
    EXPECT_EQ(assets->Picture("Textures/facade"), Engine::Textures::Load("Textures/facade"))
        << "nothing downloaded under that name";

    std::vector<std::string> put;
    AssetManager::setPlayerClip = [&](std::string_view name, std::shared_ptr<const Engine::AnimationClip> c) {
        EXPECT_EQ(c, clip);
        put.emplace_back(name);
    };
    AssetManager::currentAvatarId = [] { return 1; };
    assets->UpdateAnimationClip("Run", "c_looks");
    EXPECT_TRUE(put.empty()) << "the archive is the other avatar's";
    AssetManager::currentAvatarId = [] { return 2; };
    assets->UpdateAnimationClip("Run", "c_looks");
    assets->UpdateAnimationClip("Walk", "c_looks");
    EXPECT_EQ(put, std::vector<std::string>{"Run"});
}

// The leaderboard's rows show a downloaded default avatar in place of the drawn one.
TEST_F(AssetDownloadWiringTest, ADownloadedDefaultAvatarReachesTheLeaderboard)
{
    auto* root = Engine::GameObject::Create("UI Root");
    root->AddComponent<Engine::UIRoot>();
    LeaderboardAssembly::Build(root);
    const Engine::TextureRef drawn = LeaderboardServices::Get().DefaultAvatar();
    ASSERT_TRUE(drawn);

    auto* assets = Engine::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    const std::string zip = TestSupport::ZipBytes({{"x.png", TestSupport::PngBytes()}});
    auto opened = AssetBundles::AssetArchive::Open(zip, 0);
    ASSERT_TRUE(opened.archive);
    AssetBundles::OrvelAssetModel entry(Orvel::Core::DocRef::Make(
        {{"bn", "faces"}, {"an", {std::string(AssetManager::kDefaultAvatarPicture)}}, {"f", "travel"}, {"tp", "img"}}));
    entry.DownloadedAsset = std::make_shared<const AssetBundles::AssetArchive>(std::move(*opened.archive));
    const Engine::TextureRef downloaded = Engine::Textures::LoadFromMemory(TestSupport::PngBytes());
    entry.dictAssets.emplace(std::string(AssetManager::kDefaultAvatarPicture),
                             AssetBundles::LoadedAsset{"img", "", nullptr, nullptr, downloaded});
    assets->MergeDownloadedEntry(entry);
    EXPECT_EQ(LeaderboardServices::Get().DefaultAvatar(), downloaded);
}
