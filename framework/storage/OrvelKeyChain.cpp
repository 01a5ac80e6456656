/*
 * Forwards to the shared LocalStorage instance, so keys passed here share one key space with
 * whatever else is stored there; only the string setter asks for a Save() itself.
 */
#include "framework/storage/OrvelKeyChain.h"

#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"

void OrvelKeyChain::SetKeyChainAccessible(bool value)
{
    LocalStorage::Instance().SetBool(LocalStorageKeys::IS_KEY_CHAIN_ACCESSIBLE, value);
}

void OrvelKeyChain::SetStringInKeyChain(std::string_view key, std::string_view value)
{
    LocalStorage::Instance().SetString(key, value);
    LocalStorage::Instance().Save();
}

std::optional<std::string> OrvelKeyChain::GetStringFromKeyChain(std::string_view key)
{
    return LocalStorage::Instance().GetString(key);
}
