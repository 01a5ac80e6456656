/*
 * Gives store tests a catalogue they own and a way to build one row of it. SetUp wipes storage and
 * static state, registers the JSON documents, then puts a recording box behind the run's
 * mystery-box link. Row builds and wires a row's parts and hands it the element looked up by id in
 * the managers that ClearCatalogues empties. The video helpers run frames forward to load, play
 * and close an ad. The managers, ad state, link and audio pause flag are shared by the whole
 * process, so both ends of a test reset them.
 */
#pragma once
// A store catalogue of the test's own (two upgrade levels of a magnet, a
// booster of each kind, a coin pack, a bundle), the popup registry, a video
// stand-in that can be loaded, and a recording mystery box, over a clean
// profile. Rows are built bare: the parts a test reads, nothing laid out.

#include "economy/boards/BoosterManager.h"
#include "economy/store/PackageItemIconScript.h"
#include "economy/store/Store.h"
#include "economy/store/StoreItemScript.h"
#include "economy/store/StoreServices.h"
#include "profile/GameElementManager.h"
#include "profile/Pickup.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"
#include "ui/run/RunUILinks.h"

#include "framework/support/FrameworkFixtures.h"
#include "ui/frontend/support/PopupFixture.h"

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"
#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "framework/storage/LocalStorage.h"
#include "framework/util/Util.h"
#include "platform/engine/AudioListener.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

// Turns an opening request into one line of text, so a test can compare the whole request, and the
// order of several, as strings.
class RecordingBox : public Engine::Component, public IRunMysteryBox {
public:
    // Code that asks before opening is told no box is on screen, so one request does not hold back
    // the next.
    bool IsShowing() const override { return false; }
    void ShowMysterybox(std::string_view spinType, bool isChallenge, bool openOnce) override
    {
        // The held count is read at the moment of the call, which shows whether the profile was
        // credited before the box opened. ShowMysterybox("x", true, false) with two boxes held
        // records "x challenge held 2".
        opened.push_back(std::string(spinType) + (isChallenge ? " challenge" : "") + (openOnce ? " once" : "") +
                         " held " + std::to_string(PlayerProfile::MysteryBox()));
    }
    std::vector<std::string> opened;
};

class StoreRowFixture : public PopupFixture {
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        ProfileServices::Reset();
        StoreServices::Reset();
        // Emptied before the documents below are registered, so entries left by an earlier test
        // cannot stand in for them.
        ClearCatalogues();
        Orvel::Ads::AdManager::ResetForTests();
        Orvel::Util::IsInternetReachable(true);
        Engine::AudioListener::pause = false;
        // The ids here tie the documents together: upgrade levels and bundle contents name them
        // under "ge", boosters and store rows by their own id. "co" lists the costs. IGU-005 and
        // IGU-007 put an ad entry before the coins, while IGU-008 takes coins only, so the same
        // kind of booster exists with and without a video.
        data_.AddResource("jsons/gameelement", R"({"gameelement":[
            {"_id":"IAC-010","tp":"coins","va":10000},
            {"_id":"IAC-020","tp":"coins","va":500,"co":[{"c":"ad","v":1}]},
            {"_id":"IAM-010","tp":"mirsels","va":1},
            {"_id":"IAP-001","tp":"offer"},
            {"_id":"IGU-004","tp":"headstart","va":1,"co":[{"c":"coins","v":2000}]},
            {"_id":"IGU-012-0","tp":"upgrade"},
            {"_id":"IGU-012-1","tp":"upgrade","co":[{"c":"coins","v":500}]},
            {"_id":"IGU-012-2","tp":"upgrade","co":[{"c":"mirsels","v":8}]},
            {"_id":"IGU-003","tp":"scoreboost","va":1,"co":[{"c":"mirsels","v":4}]},
            {"_id":"IGU-005","tp":"skipmission","va":1,"co":[{"c":"ad","v":1},{"c":"coins","v":300}]},
            {"_id":"IGU-007","tp":"mysterybox","va":1,"co":[{"c":"ad","v":1},{"c":"coins","v":300}]},
            {"_id":"IGU-008","tp":"mysterybox","va":1,"co":[{"c":"coins","v":300}]},
            {"_id":"IRP-001","tp":"collectible"}]})");
        // Level 0 points at an element without a cost, level 1 at one for 500 coins and level 2 at
        // one for 8 mirsels, so going up twice meets both currencies.
        data_.AddResource("upgrades", R"({"upgrades":[{"Id":"IGU-012-00","Type":"magnet","Name":"Magnet",
            "Description":"Pulls coins","SortId":1,"Levels":[
            {"ln":0,"ge":"IGU-012-0"},{"ln":1,"ge":"IGU-012-1"},{"ln":2,"ge":"IGU-012-2"}]}]})");
        data_.AddResource("Boosters", R"({"Boosters":[
            {"Id":"IGU-004","SortId":1,"Type":"headstart","Name":"Head Start","Description":"Fly off"},
            {"Id":"IGU-003","SortId":2,"Type":"scorebooster","Name":"Score","Description":"More points"},
            {"Id":"IGU-007","SortId":3,"Type":"mysterybox","Name":"Free Box","Description":"A box"},
            {"Id":"IGU-008","SortId":4,"Type":"mysterybox","Name":"Box","Description":"A box"},
            {"Id":"IGU-005","SortId":5,"Type":"missionskip","Name":"Skip","Description":"Skip it"}]})");
        // IAC-010 is both a row of its own and part of the bundle, whose "it" entries pair an
        // element with a quantity.
        data_.AddResource("jsons/store", R"({"store":[
            {"sort":1,"id":"IAC-010","nm":"Sack","ds":"Lots of coins","tp":"Consumable","isv":true},
            {"sort":2,"id":"IAC-020","nm":"Video coins","tp":"Consumable","isv":true},
            {"sort":3,"id":"IAP-001","nm":"Bundle","tp":"Offer","it":[
                {"ge":"IAC-010","qty":1,"ic":"Coins"},{"ge":"IAM-010","qty":5,"ic":"Mirsels"},
                {"ge":"IGU-004","qty":1,"ic":"HeadStart"}]}]})");
        box = Engine::GameObject::Create("Box")->AddComponent<RecordingBox>();
        // RecordingBox is a Component and an IRunMysteryBox at once, so the same pointer serves
        // for both arguments.
        RunUILinks::mysteryBox.Set(box, box);
    }
    void TearDown() override
    {
        // The link is static and points at this test's box, so it is dropped before the base
        // fixture is torn down.
        RunUILinks::mysteryBox.Reset();
        Orvel::Ads::AdManager::ResetForTests();
        Engine::AudioListener::pause = false;
        PopupFixture::TearDown();
        StoreServices::Reset();
        ClearCatalogues();
        ProfileServices::Reset();
        PlayerProfile::ResetStaticState();
    }
    // The documents refer to one another by id, so the managers are emptied together; clearing
    // just one would mix old entries with new.
    static void ClearCatalogues()
    {
        Orvel::Store::Instance()->Clear();
        GameElementManager::Instance()->Clear();
        PickupManager::Instance()->Clear();
        BoosterManager::Instance()->Clear();
    }

    static Engine::UILabel* LabelUnder(Engine::GameObject* parent, const std::string& name)
    {
        return Engine::GameObject::Create(name, &parent->transform())->AddComponent<Engine::UILabel>();
    }
    static Engine::GameObject* PartUnder(Engine::GameObject* parent, const std::string& name)
    {
        return Engine::GameObject::Create(name, &parent->transform());
    }
    // Static and without arguments, so that Row can hand its address to a row as the template.
    // Each call builds a fresh icon without a parent.
    static Engine::GameObject* ContentIcon()
    {
        Engine::GameObject* go = Engine::GameObject::Create("PackItem");
        auto* icon = go->AddComponent<PackageItemIconScript>();
        icon->IconSprite = PartUnder(go, "Icon")->AddComponent<Engine::UISprite>();
        icon->PlusSprite = PartUnder(go, "Plus");
        icon->AmtLabel = LabelUnder(go, "Amount");
        return go;
    }
    // A row as a list makes one: the parts first, then the element.
    StoreItemScript* Row(std::string_view id, Engine::GameObject* parent = nullptr)
    {
        // Without a parent the row becomes a root object.
        Engine::GameObject* go = Engine::GameObject::Create("Row", parent ? &parent->transform() : nullptr);
        auto* row = go->AddComponent<StoreItemScript>();
        row->HeaderLabel = LabelUnder(go, "Header");
        row->IconSprite = PartUnder(go, "Icon")->AddComponent<Engine::UISprite>();
        row->SimpleItemInfo = PartUnder(go, "Simple");
        row->SimpleItemDescLabel = LabelUnder(row->SimpleItemInfo.get(), "Desc");
        row->PickupItemInfo = PartUnder(go, "Pickup");
        row->PickupDescLabel = LabelUnder(row->PickupItemInfo.get(), "Desc");
        row->PackItemInfo = PartUnder(go, "Pack");
        // Price, currency icon and video icon hang under this button, not directly under the row.
        row->LocalBuyButton = PartUnder(go, "Buy");
        row->LocalPriceLabel = LabelUnder(row->LocalBuyButton.get(), "Price");
        row->CurrencyIcon = PartUnder(row->LocalBuyButton.get(), "Currency");
        row->VideoIcon = PartUnder(row->LocalBuyButton.get(), "Video");
        row->Tick = PartUnder(go, "Tick");
        // A function, not a finished object, so a row can make one icon for each thing in a
        // bundle.
        row->packItemTemplate = &ContentIcon;
        row->SetItem(Element(id));
        return row;
    }
    static std::shared_ptr<GameElement> Element(std::string_view id)
    {
        return GameElementManager::GetGameElementById(id);
    }

    // Counts 60 frames to a second and adds one, so the cut to a whole number cannot stop short:
    // 0.2 seconds gives 12 + 1 = 13 frames.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 1); }
    static void LoadVideo()
    {
        // The fill is switched on before the refresh, so that the refresh finds an ad to load. The
        // extra 0.2 seconds carry the wait past the load time.
        Orvel::Ads::AdManager::SetFill(true);
        Orvel::Ads::AdManager::RefreshAds();
        Seconds(Orvel::Ads::LocalVideoAd::kLoadSeconds + 0.2f);
    }
    // Does not start the video: the test must have it playing already. It either runs half a
    // second past the end or is closed after 13 frames, and two more frames let the outcome reach
    // its listeners.
    static void WatchVideo(bool toTheEnd)
    {
        Seconds(toTheEnd ? Orvel::Ads::LocalVideoAd::kVideoSeconds + 0.5f : 0.2f);
        Orvel::Ads::AdManager::CloseAd();
        Frames(2);
    }

    // The broker's own count of callbacks held at a topic.
    static int Subscribers(std::string_view topic)
    {
        // Reads the number out of the broker's text dump: an entry "UriPath=//a Callbacks:2" gives
        // 2 for "//a". A topic that is not in the dump counts as 0.
        const std::string tree = Orvel::MessageBroker::Instance().ToString();
        const std::regex entry("UriPath=" + std::string(topic) + " Callbacks:([0-9]+)");
        std::smatch match;
        return std::regex_search(tree, match, entry) ? std::stoi(match[1].str()) : 0;
    }

    // Replaces a document of the test's catalogue; the store reads it again.
    void Resource(std::string_view name, std::string_view text)
    {
        data_.AddResource(name, text);
        ClearCatalogues();
    }

    // The title and body below are read straight from the labels, open or not, so a test should
    // check this first.
    bool AlertOpen() const { return alert->gameObject()->activeSelf(); }
    std::string AlertTitle() const { return alert->m_HeaderText->text(); }
    std::string AlertBody() const { return alert->m_BodyText->text(); }

    // Not owned here: the box belongs to the game object made in SetUp.
    RecordingBox* box = nullptr;

private:
    // As a member it lives until the fixture is destroyed, so the documents are still there while
    // TearDown clears the catalogues.
    TempDataRoot data_;
};

}  // namespace TestSupport
