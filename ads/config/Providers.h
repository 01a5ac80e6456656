#pragma once
// The networks' short names: the "prov" of an ad settings item and each
// wrapper's Name. A name without a wrapper for its ad type is skipped when
// the managers build their lists.

#include <string_view>

namespace Orvel::Ads {

struct Providers {
    static constexpr std::string_view DFP = "dfp";
    static constexpr std::string_view DFPThirdayParty = "dfptp";
    static constexpr std::string_view Fyber = "fyber";
    static constexpr std::string_view Ombrel = "ombrel";
    static constexpr std::string_view AdColony = "adc";
    static constexpr std::string_view Vungle = "vungle";
    static constexpr std::string_view IronSource = "iron";
    static constexpr std::string_view Zapr = "zapr";
    static constexpr std::string_view Pokkt = "pokkt";
    static constexpr std::string_view AppNext = "appnext";
    static constexpr std::string_view InMobi = "inmobi";
    static constexpr std::string_view Admob = "admob";
    static constexpr std::string_view Facebook = "fb";
    static constexpr std::string_view MobVista = "mobv";
    static constexpr std::string_view MobVistaVInter = "mobvvi";
    static constexpr std::string_view MoPub = "mop";
};

}  // namespace Orvel::Ads
