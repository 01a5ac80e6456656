// The settings side of the ad facade: which entry is current, how items read
// their identifiers, and what a missing entry leaves.

#include "ads/support/AdsFixture.h"

#include <gtest/gtest.h>

namespace {

using AdsSupport::AdsTest;
using Orvel::Ads::AdManager;

// Each test hands the facade a settings document and reads it back through the facade's lookups,
// so what is checked is the parsed result and not the text.
class AdManagerConfigTest : public AdsTest {};

TEST_F(AdManagerConfigTest, TheFirstEntryOfAPackageIsCurrentAndASwitchTakesEffectAtOnce)
{
    // The first two entries carry the running application's own identifier, so both match and
    // their order decides; the third belongs to another package.
    const std::string pkg = Engine::Application::identifier();
    Use(R"({"adconfigsettings":[
        {"pkg":")" + pkg + R"(","app":"First","configs":[{"adt":"Video","prov":"iron","pr":1,"grp":1,"isact":true}]},
        {"pkg":")" + pkg + R"(","app":"Second","configs":[]},
        {"pkg":"other","app":"Other","configs":[{"adt":"Video","prov":"adc","pr":1,"grp":1,"isact":true}]}]})");
    ASSERT_TRUE(AdManager::CurrentConfig());
    EXPECT_EQ(AdManager::CurrentConfig()->AppName(), "First");
    // Asking for the entry that is current already gives false, by package or by name, while the
    // move to "Other" gives true.
    EXPECT_FALSE(AdManager::ChangeApp(pkg));
    EXPECT_FALSE(AdManager::ChangeAppWithName("First"));
    EXPECT_TRUE(AdManager::ChangeAppWithName("Other"));
    EXPECT_EQ(AdManager::CurrentApp(), "other");
    // The lookups follow the switch with no reload in between: adc is found and iron, from the
    // entry just left, is not.
    EXPECT_TRUE(AdManager::GetAdConfigByAdTypeAndProv("Video", "adc"));
    EXPECT_FALSE(AdManager::GetAdConfigByAdTypeAndProv("Video", "iron"));
}

TEST_F(AdManagerConfigTest, IdentifiersFallBackToTheDocumentAndTheirDefaults)
{
    UseEntry(R"({"adt":"Video","prov":"iron","ak":"","aid":"unit-1"},{"adt":"Video","prov":"adc"})");
    auto iron = AdManager::GetAdConfigByAdTypeAndProv("Video", "iron");
    auto adc = AdManager::GetAdConfigByAdTypeAndProv("Video", "adc");
    ASSERT_TRUE(iron && adc);
    EXPECT_EQ(iron->AdKey(), "nokey");
    EXPECT_EQ(iron->AdId(), "unit-1");
    EXPECT_EQ(adc->AdScreen(), "noscreen");
    EXPECT_EQ(adc->AdId(), "");
    EXPECT_FALSE(adc->IsActive()) << "no \"isact\"";
    EXPECT_EQ(adc->Group(), 0) << "no \"grp\"";

    AdManager::UpdateConfigDetails("iron", "Video", "edited", "key", "screen");
    // The item was fetched before the edit and still shows it, so the edit reaches the object that
    // callers already hold.
    EXPECT_EQ(iron->AdId(), "edited");
    EXPECT_EQ(iron->AdKey(), "key");
    AdManager::UpdateConfigDetails("iron", "Video", "", "", "");
    // An edit lies over the document's value and does not replace it, so "unit-1" comes back once
    // the edit is withdrawn.
    EXPECT_EQ(iron->AdId(), "unit-1");
    EXPECT_EQ(iron->AdKey(), "nokey");
    EXPECT_EQ(iron->AdScreen(), "noscreen");
    EXPECT_EQ(iron->ToString(), "[AdConfig: AdType=Video, AdId=unit-1, AdKey=nokey, AdScreen=noscreen, "
                                "ProviderName=iron, IsActive=False, Priority=0, Group=0]");
}

TEST_F(AdManagerConfigTest, WithoutAnEntryNothingIsActiveNorReady)
{
    Use(R"({"adconfigsettings":[{"pkg":"someone.else","configs":[{"adt":"Video","prov":"iron","pr":1,"grp":1,"isact":true}]}]})");
    // No entry matches the running package, so there is no current config, and the calls below
    // have to cope with that.
    EXPECT_FALSE(AdManager::CurrentConfig());
    EXPECT_TRUE(AdManager::GetActiveConfigsByType("Video").empty());
    Seconds(3.0f);
    EXPECT_FALSE(AdManager::IsReady());
    EXPECT_TRUE(AdManager::Video().Providers().empty());
}

TEST_F(AdManagerConfigTest, ActiveItemsComeLowestPriorityFirstAndAReloadReadsTheNewDocument)
{
    // The last item has the lowest number but is inactive, so three of the four remain. Types are
    // mixed in one order: the interstitial at 1, iron at 2, adc at 5.
    UseEntry(Item("Video", "adc", 5, 1) + "," + Item("Interstitial", "iron", 1, 1) + "," + Item("Video", "iron", 2, 1) +
             "," + Item("Video", "mop", 1, 1, false));
    const auto list = AdManager::GetActiveConfigsByPriority();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->ProviderName() + list[0]->AdType(), "ironInterstitial");
    EXPECT_EQ(list[1]->ProviderName(), "iron");
    EXPECT_EQ(list[2]->ProviderName(), "adc");

    // One item where there were three: nothing from the earlier document may be left over.
    UseEntry(Item("Video", "adc", 1, 1));
    ASSERT_EQ(AdManager::GetActiveConfigsByPriority().size(), 1u);
}

}  // namespace
