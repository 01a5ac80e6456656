/*
 * Shows one configuration's identifier, key and screen in text fields and sends edits to
 * AdManager::UpdateConfigDetails, addressed by provider and ad type. Init fills the fields and,
 * the first time, remembers the values; Start wires the events. OnSubmit sends what the fields
 * hold, and ResetButtonTapped sends the remembered values and shows them again.
 */
#include "devtools/adtester/AdSettingItem.h"

#include "devtools/adtester/AdItem.h"

#include "ads/AdManager.h"

#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIInput.h"
#include "platform/widgets/UILabel.h"

namespace {

void Fill(Engine::UIInput* input, const std::string& value)
{
    if (input) {
        input->SetValue(value);
    }
}

// A field that is not set reads as empty, which makes OnSubmit refuse the edit.
std::string ValueOf(const Engine::ObjectRef<Engine::UIInput>& input) { return input ? input->value() : ""; }

}  // namespace

void AdSettingItem::Init(std::shared_ptr<Orvel::Ads::AdConfig> prov)
{
    adProvider = std::move(prov);
    // A null configuration leaves the names, the fields and the remembered values as they were.
    if (!adProvider) {
        return;
    }
    provider = adProvider->ProviderName();
    adType = adProvider->AdType();
    if (Engine::UILabel* name = NameLabel.get()) {
        name->SetText(AdItem::RowName(provider, adType));
    }
    const std::string id = adProvider->AdId();
    const std::string key = adProvider->AdKey();
    const std::string screen = adProvider->AdScreen();
    Fill(AdIdInput.get(), id);
    Fill(AdKeyInput.get(), key);
    Fill(ScreenInput.get(), screen);
    // An optional tells "not seen yet" from "seen and empty": a first identifier of "" is kept as
    // the original, and a later Init with "abc" does not replace it.
    if (!origAdId) {
        origAdId = id;
    }
    if (!origAdKey) {
        origAdKey = key;
    }
    if (!origAdScreen) {
        origAdScreen = screen;
    }
}

void AdSettingItem::Start()
{
    Engine::ObjectRef<AdSettingItem> self(this);
    // All three fields share one handler, since submitting any of them sends the whole set.
    for (Engine::UIInput* input : {AdIdInput.get(), AdKeyInput.get(), ScreenInput.get()}) {
        if (input) {
            Engine::EventDelegate::Set(input->onSubmit, [self] {
                if (AdSettingItem* row = self.get()) {
                    row->OnSubmit();
                }
            });
        }
    }
    if (Engine::UIButton* reset = ResetButton.get()) {
        Engine::EventDelegate::Set(reset->onClick, [self] {
            if (AdSettingItem* row = self.get()) {
                row->ResetButtonTapped();
            }
        });
    }
}

void AdSettingItem::OnSubmit()
{
    const std::string id = ValueOf(AdIdInput);
    const std::string key = ValueOf(AdKeyInput);
    const std::string screen = ValueOf(ScreenInput);
    if (id.empty() || key.empty() || screen.empty()) {
        return;
    }
    Orvel::Ads::AdManager::UpdateConfigDetails(provider, adType, id, key, screen);
}

void AdSettingItem::ResetButtonTapped()
{
    // Skips the empty check of OnSubmit, so an original value that was empty can be put back.
    const std::string id = origAdId.value_or("");
    const std::string key = origAdKey.value_or("");
    const std::string screen = origAdScreen.value_or("");
    Orvel::Ads::AdManager::UpdateConfigDetails(provider, adType, id, key, screen);
    // Refilling also wipes text that was typed but not submitted.
    Fill(AdIdInput.get(), id);
    Fill(AdKeyInput.get(), key);
    Fill(ScreenInput.get(), screen);
}
