// The game's save store over any save file: it must open whatever it finds
// (reading it, or falling back), and every getter must answer without
// crashing. Only the store's constructor and getters are used, so the
// target does not depend on how the store keeps its data. Every other input
// has a checksum file beside it that vouches for it, so both ways of judging
// a save are fuzzed.
#include "FuzzSupport.h"

#include "framework/storage/LocalStorageKeys.h"
#include "framework/storage/ROTSecuredLocalStorage.h"
#include "framework/storage/SaveChecksum.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A fresh folder each time: the store may restore or rotate a backup,
    // and nothing of one input may reach the next.
    const auto folder = FuzzSupport::Root() / "save";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    const auto path = folder / "save";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary) << bytes;
    if (size % 2 == 0) {
        SaveChecksum checksum;
        checksum.Add(SaveChecksum::Of(bytes));
        std::ofstream(folder / "save.sum", std::ios::binary) << checksum.Text();
    }

    ROTSecuredLocalStorage store(path, SaveFileIO::Default(), [] { return std::string("fuzz-device"); });
    for (const std::string_view key : LocalStorageKeys::IMPORTANT_KEYS) {
        (void)store.HasKey(key);
        (void)store.GetString(key);
        (void)store.TryGetInt(key);
        (void)store.TryGetLong(key);
        (void)store.TryGetFloat(key);
        (void)store.GetStringArray(key);
        (void)store.GetBool(key);
    }
    (void)store.GetIntOrDefault(LocalStorageKeys::COINS_KEY);
    (void)store.GetFloatOrDefault(LocalStorageKeys::HASH_KEY, 1.0f);
    (void)store.GetStringOrDefault(LocalStorageKeys::HASH_KEY);
    return 0;
}
