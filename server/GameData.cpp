/*
 * Builds the starting game-data object, a new one on each call, so a caller may change its copy
 * freely.
 */
#include "server/GameData.h"

namespace Orvel::Api {

Core::Json GameData::GetDefaultObject()
{
    // The order is the wire order registration has always sent.
    Core::Json gd = Core::Json::object();
    gd[Fields::TotalScore] = 0;
    gd[Fields::Referer] = "";
    // These fifteen join the two above to make seventeen; the referer stays outside the loop
    // because it is text.
    for (std::string_view key :
         {Fields::VideoStarted, Fields::VideoCompleted, Fields::ZaprStarted, Fields::ZaprCompleted,
          Fields::IronSourceStarted, Fields::IronSourceCompleted, Fields::PokktStarted, Fields::PokktCompleted,
          Fields::AppNextStarted, Fields::AppNextCompleted, Fields::OmbrelStarted, Fields::OmbrelCompleted,
          Fields::VungleStarted, Fields::VungleCompleted, Fields::Group}) {
        gd[key] = 0;
    }
    return gd;
}

}  // namespace Orvel::Api
