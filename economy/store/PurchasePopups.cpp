/*
 * Tells the player through the popup registry why a purchase did not go through. ShowPurchasePopup
 * takes its text from ShortfallText and reports back to its caller, while ShowMessage only
 * informs.
 */
#include "economy/store/PurchasePopups.h"

#include "profile/PlayerProfile.h"
#include "ui/frontend/GameMessages.h"
#include "ui/frontend/PopupManager.h"

#include <algorithm>

namespace PurchasePopups {

std::string ShortfallText(bool needsMirsels, int price)
{
    // The subtraction is done in 64 bits and floored at 0: price 500 with 320 coins gives 180, and
    // a balance above the price gives 0 instead of a negative amount.
    const long long balance = needsMirsels ? PlayerProfile::Mirsels() : PlayerProfile::Coins();
    const long long missing = std::max<long long>(0, static_cast<long long>(price) - balance);
    return "You need " + std::to_string(missing) + (needsMirsels ? " more diamonds." : " more coins.");
}

void ShowPurchasePopup(bool needsMirsels, int price, std::function<void(bool)> closed)
{
    PopupManager* popups = PopupManager::Instance;
    if (!popups) {
        if (closed) {
            closed(false);
        }
        return;
    }
    // Whatever answer the popup passes, the handler hears false.
    popups->ShowPopup(needsMirsels ? "Mirsel" : "Coin", needsMirsels ? kNotEnoughMirsels : kNotEnoughCoins,
                      ShortfallText(needsMirsels, price), kCancel, "", [closed](bool) {
                          if (closed) {
                              closed(false);
                          }
                      });
}

void ShowMessage(std::string_view text)
{
    if (PopupManager* popups = PopupManager::Instance) {
        popups->ShowPopup("Coin", kFailedHeader, text, GameMessages::Ok(), "", nullptr);
    }
}

}  // namespace PurchasePopups
