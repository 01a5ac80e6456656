#pragma once
// The two popups a purchase ends in when it does not go through: the
// shortfall popup (how many coins or mirsels are missing, one "Cancel") and
// the failure message ("Purchase Cancelled", one "Ok"). Both go through the
// popup registry. Main thread. Failure: without a registry nothing shows,
// and the shortfall handler still hears the cancel so no tap stays held.

#include <functional>
#include <string>
#include <string_view>

namespace PurchasePopups {

inline constexpr std::string_view kFailedHeader = "Purchase Cancelled";
inline constexpr std::string_view kFailedMessage =
    "There was an error completing your transaction. You have not been charged. Please try again later.";
inline constexpr std::string_view kNotEnoughCoins = "BUY COINS";
inline constexpr std::string_view kNotEnoughMirsels = "BUY DIAMONDS";
inline constexpr std::string_view kCancel = "Cancel";

// The text of the shortfall popup: what the price lacks of the balance.
std::string ShortfallText(bool needsMirsels, int price);
// `closed` gets false when the popup closes (the player cancelled).
void ShowPurchasePopup(bool needsMirsels, int price, std::function<void(bool)> closed = nullptr);
void ShowMessage(std::string_view text);

}  // namespace PurchasePopups
