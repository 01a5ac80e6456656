#pragma once
// The game's save store: the save file holds the document's JSON text
// scrambled with ROT47 (no cipher, only against casual edits), and the
// document keeps a digest under "hash_key" over the important keys, the
// client's salt and the device's identifier, so a save edited by hand or
// carried to another device does not load there. Loading checks the digest:
// a save that fails it is set aside and the backup tried, except when the
// device's identifier itself was lost and made anew, where the save is kept
// and signed again. ValidateStorage answers for the document in memory.
// Invariant: a write of an important key stores its fresh digest in the same
// file write, so no save on disk ever has a stale digest.

#include "framework/storage/JSONLocalStorage.h"

#include <cstdint>
#include <functional>
#include <span>

class ROTSecuredLocalStorage : public JSONLocalStorage {
public:
    using DeviceIdSource = std::function<std::string()>;
    // Whether the identifier was made afresh in this process (its files were
    // lost), so a save signed with the old one is the player's own.
    using IdentifierIsNewSource = std::function<bool()>;

    // Without a device source the device's own identifier signs the save;
    // with one but no freshness source, the identifier counts as old.
    explicit ROTSecuredLocalStorage(std::filesystem::path filePath,
                                    std::shared_ptr<SaveFileIO> io = SaveFileIO::Default(),
                                    DeviceIdSource deviceId = {}, IdentifierIsNewSource identifierIsNew = {});
    ~ROTSecuredLocalStorage() override;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetLong(std::string_view key, std::int64_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SaveWithHash() override;
    bool ValidateStorage() override;
    void DeleteKey(std::string_view key) override;

    // The salt, from the storage settings; never log it.
    static std::string QK_RANDOM();
    // Every byte 33..126 rotated by 47; everything else (UTF-8 sequences
    // included) kept. Its own inverse.
    static std::string ROT47(std::string_view text);
    static void ROT47(std::span<std::uint8_t> bytes);
    static std::string Encode(std::string_view text);
    // Nothing when the text is not Base64.
    static std::optional<std::string> Decode(std::string_view text);

    static bool IsImportantKey(std::string_view key);

protected:
    std::optional<Engine::Json> Deserialize(const std::optional<std::string>& text) const override;
    std::string Serialize(const Engine::Json& document) const override;
    std::string CheckDocument(Engine::Json& document, bool& resigned) const override;

    // The digest's input: contains the salt, so it must never be logged.
    std::string GetSerializedDataForHashText() const;
    std::string Digest() const;
    std::string DigestOf(const Engine::Json& document) const;

private:
    void PutWithDigest(std::string_view key, Engine::Json value);

    DeviceIdSource deviceId_;
    IdentifierIsNewSource identifierIsNew_;
};
