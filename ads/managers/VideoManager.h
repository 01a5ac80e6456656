#pragma once
// The rewarded-video manager: its factory makes the video wrapper of each
// network that has one, and a show runs one refresh pass before it picks the
// provider. Main thread. Failure: as IAdManager.

#include "ads/managers/IAdManager.h"

namespace Orvel::Ads {

class VideoManager : public IAdManager {
public:
    std::string_view AdType() const override { return "Video"; }
    bool ShowAd(IAdProvider::ShowCallback callback, IAdProvider::CloseCallback closeCallback = nullptr) override;

protected:
    std::unique_ptr<IAdProvider> Create(std::string_view name) const override;
};

}  // namespace Orvel::Ads
