#pragma once
// The ad shows' broker topics: the start and success of every show, the
// home-screen interstitial's own, and one success topic per placement tag
// that has one. The ad facade publishes them and analytics turns them into
// events, so both read these names. Texts are case-sensitive.

#include <string_view>

namespace Orvel {

struct AdTopics {
    static constexpr std::string_view Video_Started = "//video/started";
    static constexpr std::string_view Video_Watched = "//video/watched";
    static constexpr std::string_view Inter_Started = "//inter/started";
    static constexpr std::string_view Inter_Watched = "//inter/watched";
    static constexpr std::string_view Inter_APPSTART_Watched = "//inter/appstart";

    static constexpr std::string_view Video_DOUBLEUP_Watched = "//video/doubleup";
    static constexpr std::string_view Video_SPECIALS_Watched = "//video/specials";
    static constexpr std::string_view Video_MESTORE_Watched = "//video/mestore";
    static constexpr std::string_view Video_UNLOCK_Watched = "//video/unlock";
    static constexpr std::string_view Video_INTERSTITIAL_Watched = "//video/interstitial";
    static constexpr std::string_view Video_FREEVIDEO_Watched = "//video/freevideo";
    static constexpr std::string_view Video_SAVEME_Watched = "//video/saveme";
    static constexpr std::string_view Video_CALENDAR_Watched = "//video/calendar";

    static constexpr std::string_view Inter_DOUBLEUP_Watched = "//inter/doubleup";
    static constexpr std::string_view Inter_SPECIALS_Watched = "//inter/specials";
    static constexpr std::string_view Inter_MESTORE_Watched = "//inter/mestore";
    static constexpr std::string_view Inter_UNLOCK_Watched = "//inter/unlock";
    static constexpr std::string_view Inter_INTERSTITIAL_Watched = "//inter/interstitial";
    static constexpr std::string_view Inter_FREEVIDEO_Watched = "//inter/freevideo";
    static constexpr std::string_view Inter_SAVEME_Watched = "//inter/saveme";
    static constexpr std::string_view Inter_CALENDAR_Watched = "//inter/calendar";
};

}  // namespace Orvel
