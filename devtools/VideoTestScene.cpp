#include "devtools/VideoTestScene.h"

#include "ads/AdManager.h"

#include "platform/engine/Time.h"
#include "platform/widgets/UILabel.h"

#include <memory>
#include <optional>

namespace {

constexpr std::string_view kPlacement = "TEST";

}  // namespace

VideoTestScene::VideoTestScene()
{
    using Orvel::Ads::AdManager;
    // The facade has one provider today, the local stand-in; each network
    // the mediation gains gets its own row here.
    Network local;
    local.name = "Local";
    local.initialise = [] {};
    local.fetch = [] { AdManager::RefreshAds(); };
    local.isReady = [] { return AdManager::IsReady(); };
    local.show = [](std::function<void(bool)> answer) { AdManager::ShowAd(std::move(answer), kPlacement); };
    networks.push_back(std::move(local));
}

const char* VideoTestScene::StateName(State state)
{
    switch (state) {
    case State::Waiting: return "waiting";
    case State::Fetching: return "fetching";
    case State::NoFill: return "no fill";
    case State::Showing: return "showing";
    case State::Watched: return "watched";
    case State::Skipped: return "skipped";
    }
    return "?";
}

std::string VideoTestScene::StatusText() const
{
    std::string text;
    for (const Network& n : networks) {
        if (!text.empty()) {
            text += '\n';
        }
        text += n.name + ": " + StateName(n.state);
    }
    return text;
}

void VideoTestScene::OnEnable()
{
    for (Network& n : networks) {
        n.state = State::Waiting;
    }
    Refresh();
    running_ = true;
    routine_ = StartCoroutine(RunAll());
}

void VideoTestScene::OnDisable()
{
    // Routines stop with the object; a show already under way still answers
    // into its own holder, never into this component.
    running_ = false;
}

void VideoTestScene::Refresh()
{
    if (Engine::UILabel* label = StatusLabel.get()) {
        label->SetText(StatusText());
    }
}

Engine::Routine VideoTestScene::RunAll()
{
    // Held outside the loop and the awaits: the compiler's coroutine frames
    // have lost loop-scoped locals across a suspension before.
    auto answer = std::make_shared<std::optional<bool>>();
    const Engine::WaitUntil answered{[answer] { return answer->has_value(); }};
    for (std::size_t i = 0; i < networks.size(); ++i) {
        networks[i].state = State::Fetching;
        Refresh();
        if (networks[i].initialise) {
            networks[i].initialise();
        }
        if (networks[i].fetch) {
            networks[i].fetch();
        }
        float waited = 0.0f;
        while (!(networks[i].isReady && networks[i].isReady()) && waited < kFetchSeconds) {
            co_await Engine::NextFrame{};
            waited += Engine::Time::unscaledDeltaTime;
        }
        if (!networks[i].isReady || !networks[i].isReady() || !networks[i].show) {
            networks[i].state = State::NoFill;
            Refresh();
            continue;
        }
        networks[i].state = State::Showing;
        Refresh();
        answer->reset();
        // The answer is shared, not this component's: a late one after the
        // panel closed writes nowhere that matters.
        networks[i].show([answer](bool watched) { *answer = watched; });
        co_await answered;
        networks[i].state = answer->value_or(false) ? State::Watched : State::Skipped;
        Refresh();
    }
    running_ = false;
}
