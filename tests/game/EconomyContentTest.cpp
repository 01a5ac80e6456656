// The shipped economy documents as the game relies on them: every catalogue
// id they name (outfits, boards, boosters, store items, draw rewards, offer
// contents, events, calendar days, upgrade rules) is an element of the
// game-element catalogue, so no price, grant or picture reads a missing one.

#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::Json;

const fs::path kData = KODRAN_DATA_DIR;

Json Read(const std::string& file)
{
    const Engine::JsonResult parsed = Engine::JsonIO::ParseFile(kData / file);
    EXPECT_TRUE(parsed) << file << ": " << parsed.error;
    return parsed ? *parsed.value : Json::object();
}

// Every string under one of `keys`, anywhere in the document.
void Collect(const Json& node, const std::set<std::string>& keys, std::vector<std::string>& out)
{
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (keys.count(key) && value.is_string() && !value.get<std::string>().empty()) {
                out.push_back(value.get<std::string>());
            }
            Collect(value, keys, out);
        }
    } else if (node.is_array()) {
        for (const Json& value : node) {
            Collect(value, keys, out);
        }
    }
}

TEST(EconomyContentTest, EveryIdTheEconomyNamesIsACatalogueElement)
{
    std::set<std::string> catalogue;
    for (const Json& element : Read("jsons/gameelement.json").value("gameelement", Json::array())) {
        catalogue.insert(element.value("_id", ""));
    }
    ASSERT_FALSE(catalogue.empty());

    struct Case {
        const char* file;
        std::set<std::string> keys;
    };
    const Case cases[] = {
        {"Avatars.json", {"Id"}},
        {"bikes.json", {"Id"}},
        {"bprops.json", {"Id"}},
        {"Boosters.json", {"Id"}},
        {"jsons/upgradeconfig.json", {"id"}},
        {"jsons/store.json", {"id", "ge"}},
        {"jsons/spinrewards.json", {"ge"}},
        {"jsons/offer.json", {"ge"}},
        {"jsons/events.json", {"id"}},
        {"jsons/gamesettings.json", {"it"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> ids;
        Collect(Read(c.file), c.keys, ids);
        EXPECT_FALSE(ids.empty()) << c.file;
        for (const std::string& id : ids) {
            EXPECT_TRUE(catalogue.count(id)) << c.file << " names " << id << ", which the catalogue lacks";
        }
    }
    EXPECT_TRUE(catalogue.count("IAC-001")) << "the draws' fallback reward";
    EXPECT_TRUE(catalogue.count("IPL-002")) << "the pickup slots' fallback reward";
}

}  // namespace
