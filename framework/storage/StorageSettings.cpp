/*
 * Keeps one process-wide replacement salt behind a mutex; a read returns a copy of it, or of the
 * built-in default while the replacement is empty.
 */
#include "framework/storage/StorageSettings.h"

#include <mutex>

namespace {

std::mutex& SaltLock()
{
    static std::mutex m;
    return m;
}

std::string& SaltOverride()
{
    static std::string salt;
    return salt;
}

}  // namespace

std::string StorageSettings::SaveSalt()
{
    std::lock_guard lock(SaltLock());
    return SaltOverride().empty() ? std::string(kDefaultSaveSalt) : SaltOverride();
}

void StorageSettings::SetSaveSalt(std::string salt)
{
    std::lock_guard lock(SaltLock());
    SaltOverride() = std::move(salt);
}
