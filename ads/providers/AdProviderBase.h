#pragma once
// The shape every wrapper shares: the live IsActive and Group lookups, the
// item and identifiers taken at Init, the ready and initialised flags (atomic:
// SDK threads write them), and the three callback slots. A slot belongs to
// one show of one instance: a new ShowAd replaces it, an answer empties it,
// so an answer never reaches another wrapper's caller or a later show.
// Slots are locked; callbacks run outside the lock on the caller's thread.

#include "ads/providers/IAdProvider.h"

#include <atomic>
#include <mutex>
#include <string>

namespace Orvel::Ads {

class AdProviderBase : public IAdProvider {
public:
    explicit AdProviderBase(AdContentType type) : CurrentAdType(type) {}

    const AdContentType CurrentAdType;

    bool IsInitialized() const override { return initialized_; }
    bool IsActive() const override;
    int Group() const override;
    void FetchAd(FetchCallback callback, bool shouldRefresh) override;
    std::shared_ptr<AdConfig> Config() const override;
    void SetConfig(std::shared_ptr<AdConfig> config) override;
    void CloseAd() override {}
    void ShowAd(const Engine::Json* config, ShowCallback callback) override;
    void ShowAd(const Engine::Json* config, ShowCallback callback, CloseCallback closeCallback) override;

    std::string AdId() const;
    std::string AdKey() const;
    std::string AdScreen() const;

protected:
    // The wrapper's own show, after the slots are set; the base checks
    // initialisation first.
    virtual void Present() = 0;
    // A network whose SDK is asked to show even with nothing loaded.
    virtual bool ShowsWithoutReady() const { return false; }
    // Takes the identifiers from the item, or the built-in ones without it.
    void TakeIdentifiers(std::shared_ptr<AdConfig> config, const std::string& id, const std::string& key,
                         const std::string& screen);
    std::string AdTypeWord() const;

    void AnswerShow(bool status);
    void AnswerClose();
    void AnswerFetch(bool status, const std::string& message);
    // Empties the show and close slots without answering.
    void DropShowCallbacks();

    std::atomic<bool> initialized_{false};
    std::atomic<bool> ready_{false};

private:
    mutable std::mutex mutex_;  // guards the item, identifiers and slots
    std::shared_ptr<AdConfig> config_;
    std::string adId_;
    std::string adKey_;
    std::string adScreen_;
    ShowCallback show_;
    CloseCallback close_;
    FetchCallback fetch_;
};

}  // namespace Orvel::Ads
