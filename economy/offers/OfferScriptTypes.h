#pragma once
// The special offers as their visibility scripts see them: the offer, its
// contents and content items with their collections, and the schedule
// filter, each under the property names of the offer's own record
// (offer.Priority, offer.Contents:Item(0).ContentItems ...). The game hands
// the registration to the script host at start-up. Main thread; cannot fail.

#include "framework/scripting/GameScriptManager.h"

namespace OfferScriptTypes {

void Register();
GameScriptManager::HostRegistration Registration();

}  // namespace OfferScriptTypes
