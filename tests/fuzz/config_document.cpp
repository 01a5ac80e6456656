// A configuration document over any cached copy: whatever the copy holds,
// the configuration loads, and it always has its items (the copy's when it
// is usable, else the built-in copy's), which Add and Remove keep in step
// with the document.
#include "FuzzSupport.h"

#include "framework/core/BaseConfig.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

class Item : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;
};

class FuzzConfig : public Orvel::Core::BaseConfig<FuzzConfig, Item> {
public:
    std::string_view ResourceName() const override { return "jsons/fuzzdoc"; }
    std::string_view RootKey() const override { return "items"; }
};

std::shared_ptr<FuzzConfig>& Config()
{
    static std::shared_ptr<FuzzConfig> config;
    return config;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Setup();
    std::filesystem::create_directories(FuzzSupport::Resources() / "jsons");
    std::ofstream(FuzzSupport::Resources() / "jsons" / "fuzzdoc.json") << R"({"items":[{"id":"r"}]})";
    // One object refreshed for every input: asking for the singleton anew
    // after each Clear would register a new object each time.
    Config() = FuzzConfig::Instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto copy = FuzzSupport::Persistent() / "jsons" / "fuzzdoc";
    std::error_code ec;
    std::filesystem::create_directories(copy.parent_path(), ec);
    std::ofstream(copy, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    FuzzConfig& config = *Config();
    config.Refresh();
    const auto items = config.Items();
    if (!items) {
        std::abort();  // the built-in copy always has its list
    }
    for (const auto& item : *items) {
        (void)item->Id();
    }
    const auto added = config.Add(Engine::Json{{"id", "added"}});
    if (!added || config.Items()->size() != items->size() + 1) {
        std::abort();
    }
    if (!config.Remove(config.Items()->front()) || config.Items()->size() != items->size()) {
        std::abort();
    }
    const auto document = config.GetRaw().ToJson();
    if (!document["items"].is_array()) {
        std::abort();
    }
    return 0;
}
