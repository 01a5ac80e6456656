/*
 * Takes one row through init, fetch and show, sending each tap to the named provider or, for
 * "all", to the facade's general call. Answers come back through lambdas into HandleFetchAd,
 * HandleAdShown and HandleAdClosed, which reset the flags, rewrite the status words and then call
 * the owner's hooks. isFetching holds off a second fetch until an answer or the countdown in
 * Update clears it. hasFetchedAd makes further answers count for nothing until the next fetch or
 * show.
 */
#include "devtools/adtester/AdItem.h"

#include "devtools/adtester/AdLogConsole.h"
#include "devtools/adtester/AdManagerTest.h"

#include "ads/AdManager.h"

#include "platform/engine/Color.h"
#include "platform/engine/Time.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Upper(std::string text)
{
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

using Orvel::Ads::AdManager;

std::string AdItem::RowName(const std::string& prov, const std::string& aType)
{
    // "pokkt" and "Video" give "POKKT - VIDEO".
    return Upper(prov) + " - " + Upper(aType);
}

void AdItem::Say(Engine::UILabel* label, const char* text)
{
    if (label) {
        label->SetText(text);
    }
}

void AdItem::Init(std::string prov, std::string aType, std::shared_ptr<Orvel::Ads::AdConfig> config)
{
    // The arguments are moved from here on, so the label below is built from the members.
    provider = std::move(prov);
    adType = std::move(aType);
    adConfig = std::move(config);
    if (Engine::UILabel* name = NameLabel.get()) {
        name->SetText(RowName(provider, adType));
    }
}

void AdItem::Start()
{
    Engine::ObjectRef<AdItem> self(this);
    const auto bind = [&self](Engine::UIButton* button, void (AdItem::*handler)()) {
        if (button) {
            Engine::EventDelegate::Set(button->onClick, [self, handler] {
                if (AdItem* row = self.get()) {
                    (row->*handler)();
                }
            });
        }
    };
    bind(InitButton.get(), &AdItem::InitButtonTapped);
    bind(ShowAdButton.get(), &AdItem::ShowAdButtonTapped);
    bind(FetchAdButton.get(), &AdItem::FetchAdButtonTapped);
}

void AdItem::Update()
{
    // Negative means idle. A fetch sets 1.0 and frames count it down; the step from, say, 0.01 to
    // -0.006 fires the reset once, and the negative value then keeps this block shut.
    if (resetIn_ >= 0) {
        // Real time: the tester also runs over a paused game.
        resetIn_ -= Engine::Time::unscaledDeltaTime;
        if (resetIn_ < 0) {
            ResetFetchFlag();
        }
    }
}

void AdItem::InitButtonTapped()
{
    if (all()) {
        AdManager::RefreshProviderList();
    } else {
        AdManager::InitAdProvider(provider, adType, adConfig);
    }
    // Written as soon as the call returns; no answer from the network is awaited.
    Say(InitStatusLabel.get(), "INIT DONE");
    // On the "all" row the tester panel uses this hook to run every single row's init.
    if (OnInit) {
        OnInit();
    }
}

void AdItem::FetchAdButtonTapped()
{
    // Logged ahead of the guard, so ignored taps show up in the console too.
    AdLogConsole::Log(Tag() + " - Fetch Ad - isFetching: " + (isFetching ? "True" : "False"));
    if (isFetching) {
        return;
    }
    Say(ReadyStatusLabel.get(), "...");
    // The state is set before the request goes out: if the answer comes inside the call,
    // HandleFetchAd must find isFetching already set so that its clearing lasts.
    isFetching = true;
    hasFetchedAd = false;
    resetIn_ = kFetchGuardSeconds;
    Engine::ObjectRef<AdItem> self(this);
    auto answer = [self](bool status, const std::string& msg) {
        if (AdItem* row = self.get()) {
            row->HandleFetchAd(status, msg);
        }
    };
    if (all()) {
        AdManager::FetchAd(answer);
    } else {
        AdManager::FetchAdForProv(provider, adType, answer, true);
    }
}

void AdItem::ResetFetchFlag()
{
    isFetching = false;
    // Only a word still pending goes back to "FETCH"; a "READY" or "FAIL" that came within the
    // second stays.
    if (Engine::UILabel* ready = ReadyStatusLabel.get(); ready && ready->text() == "...") {
        ready->SetText("FETCH");
    }
}

void AdItem::HandleFetchAd(bool fetchStatus, const std::string& msg)
{
    // Cleared ahead of the duplicate check, so even an ignored answer frees the button.
    isFetching = false;
    // Only a success sets this flag, so a failure followed by a success still ends as "READY",
    // while a failure after a success is dropped.
    if (hasFetchedAd) {
        return;
    }
    if (fetchStatus) {
        hasFetchedAd = true;
    }
    // The "all" row does not paint its own result: whatever the outcome, it makes each row fetch
    // for itself.
    if (!all()) {
        UpdateFetchStatus(fetchStatus, msg);
    } else if (AdManagerTest* panel = AdManagerTest::instance) {
        panel->FetchAllProviders();
    }
    if (OnAdFetched) {
        OnAdFetched();
    }
}

void AdItem::UpdateFetchStatus(bool fetchStatus, const std::string& msg)
{
    Say(ReadyStatusLabel.get(), fetchStatus ? "READY" : "FAIL");
    // The message is used for failures only.
    AdLogConsole::Log(fetchStatus ? Tag() + " - Ad Fetched" : Tag() + " - " + msg);
    if (Engine::UISprite* bg = BG.get()) {
        // Darker than pure green and red, so the row's white words stay legible.
        bg->SetColor(fetchStatus ? Engine::Color{0.05f, 0.5f, 0.15f, 1} : Engine::Color{0.6f, 0.1f, 0.1f, 1});
    }
}

void AdItem::ShowAdButtonTapped()
{
    Engine::ObjectRef<AdItem> self(this);
    auto shown = [self](bool status) {
        if (AdItem* row = self.get()) {
            row->HandleAdShown(status);
        }
    };
    auto closed = [self] {
        if (AdItem* row = self.get()) {
            row->HandleAdClosed();
        }
    };
    if (!all()) {
        // A single row ignores the tap while its ad is playing or when none is ready, leaving its
        // status word as it was.
        if (isWatchingAd || !AdManager::IsAdProviderReady(provider, adType)) {
            return;
        }
        // Set before the call, because either callback clears it.
        isWatchingAd = true;
        AdManager::ShowAdForProv(provider, adType, shown, closed);
    } else if (AdManager::IsReady()) {
        AdManager::ShowAd(shown, closed, "TEST");
    }
    Say(ShowStatusLabel.get(), "...");
}

void AdItem::HandleAdShown(bool status)
{
    // The ad counts as used up whether it played or failed, so the row returns to its unfetched
    // state.
    isWatchingAd = false;
    hasFetchedAd = false;
    Say(ReadyStatusLabel.get(), "FETCH");
    Say(ShowStatusLabel.get(), "SHOW");
    AdLogConsole::Log(status ? Tag() + " - Ad finished- Reward can be availed." : Tag() + " - Failed to play ad.");
    if (OnAdShown) {
        OnAdShown();
    }
}

// Repeats the resets of HandleAdShown, so the row recovers whichever callback comes, in either
// order. OnAdShown runs for both and may thus be called twice for one ad.
void AdItem::HandleAdClosed()
{
    AdLogConsole::Log(Tag() + " - Ad Closed");
    isWatchingAd = false;
    Say(ReadyStatusLabel.get(), "FETCH");
    hasFetchedAd = false;
    Say(ShowStatusLabel.get(), "SHOW");
    if (OnAdShown) {
        OnAdShown();
    }
}
