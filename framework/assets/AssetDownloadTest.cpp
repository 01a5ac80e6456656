/*
 * Starts a download for every catalogue entry at once, then handles each report as it arrives,
 * moving the bar and placing the entry's models in the scene.
 */
#include "framework/assets/AssetDownloadTest.h"

#include "framework/assets/OrvelAssetDownloader.h"
#include "framework/assets/ModelAsset.h"
#include "framework/assets/OrvelAssetManager.h"
#include "platform/engine/Debug.h"
#include "platform/widgets/UIProgressBar.h"

namespace AssetBundles {

void AssetDownloadTest::Start()
{
    if (Engine::UIProgressBar* bar = ProgressBar.get()) {
        bar->SetValue(0.0f);
    }
    if (m_ClearCache) {
        // Has to come before the downloads start, so that they do not find the archives it
        // removes.
        OrvelAssetDownloader::ClearAssetCache();
    }
    const auto entries = OrvelAssetManager::Assets();
    // Reports can arrive after this component is gone, so the callback holds a reference it can
    // test instead of a bare this.
    Engine::ObjectRef<AssetDownloadTest> self(this);
    for (const auto& entry : entries) {
        OrvelAssetDownloader::DownloadAsset(entry, [self, total = entries.size()](const auto& reportedEntry) {
            if (AssetDownloadTest* live = self.get()) {
                live->Report(reportedEntry, total);
            }
        });
    }
}

void AssetDownloadTest::Report(const std::shared_ptr<OrvelAssetModel>& entry, std::size_t total)
{
    if (!entry) {
        return;
    }
    Engine::Debug::Log("Assets Downloaded: " + std::to_string(entry->AssetNames().size()));
    ++m_DownloadedAssets;
    if (Engine::UIProgressBar* bar = ProgressBar.get(); bar && total > 0) {
        // Two reports out of eight entries set the bar to 0.25. A null report adds nothing, so the
        // bar then stops short of 1.
        bar->SetValue(static_cast<float>(m_DownloadedAssets) / static_cast<float>(total));
    }
    reported_.push_back(entry);
    // What the archive holds as a scene object is shown once, at the origin.
    for (const std::string& name : entry->AssetNames()) {
        const std::string* bytes = entry->LoadAsset(name, AssetTypes::model);
        // Missing bytes give an empty Decoded, so names that are not models are passed over.
        auto decoded = bytes ? ModelAsset::Decode(*bytes) : ModelAsset::Decoded{};
        if (decoded.model) {
            decoded.model->Instantiate();
        }
    }
    entry->UnloadAssetBundle(false);
}

}  // namespace AssetBundles
