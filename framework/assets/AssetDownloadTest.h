#pragma once
// The download check of the asset catalogue: on its first frame it makes one
// attempt (no retries) for every entry, counts each report on the progress
// bar (reports / entries), logs how many assets the entry names and puts a
// copy of each model it names at the origin, then releases the archive but
// keeps what was taken from it. A report of
// nothing (offline, not cached) is not counted. Main thread. Failure: an
// entry that fails reports with its error kept on the entry.

#include "framework/assets/OrvelAssetModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class UIProgressBar;
}

namespace AssetBundles {

class AssetDownloadTest : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UIProgressBar> ProgressBar;
    bool m_ClearCache = false;
    std::int32_t m_DownloadedAssets = 0;

    // The entries reported so far, in the order they came (what they loaded stays on them).
    const std::vector<std::shared_ptr<OrvelAssetModel>>& reported() const { return reported_; }

    void Start() override;
    std::string TypeName() const override { return "AssetDownloadTest"; }

private:
    void Report(const std::shared_ptr<OrvelAssetModel>& entry, std::size_t total);

    std::vector<std::shared_ptr<OrvelAssetModel>> reported_;
};

}  // namespace AssetBundles
