// A sound brought by a downloaded archive replaces the sound manager's clip
// of that file name (AssetManager's merge, the wiring's seam, SoundManager).

#include "game/wiring/AssetDownloadWiring.h"

#include "framework/assets/AssetManager.h"
#include "framework/support/ZipBytes.h"
#include "game/wiring/SoundWiring.h"
#include "support/EngineFixture.h"
#include "world/SoundManager.h"

class AssetDownloadWiringTest : public EngineFixture {
protected:
    void TearDown() override
    {
        AssetManager::updateClipForFileName = nullptr;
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
    entry.dictAssets.emplace("Caught", AssetBundles::LoadedAsset{"sound", "", entry.DownloadedAsset->Sound("Caught")});
    assets->MergeDownloadedEntry(entry);

    EXPECT_EQ(assets->downloadCount, 1);
    EXPECT_EQ(assets->AssetDownloadList, std::vector<std::string>{"sounds"});
    EXPECT_EQ(assets->FeatureDownloadMap["music"], std::vector<std::string>{"Caught"});
    const Engine::AudioClipRef now = SoundManager::instance->GetAudioClipName("Caught");
    ASSERT_TRUE(now);
    EXPECT_NE(now, builtIn);
    EXPECT_NEAR(now->length(), 0.2f, 1e-5);
}
