/*
 * Passes integers straight to the shared LocalStorage; the update reads the value, adds the amount
 * and writes back, so negatives subtract.
 */
#include "profile/SaveData.h"

#include "framework/storage/LocalStorage.h"

void SaveData::SaveIntData(std::string_view key, std::int32_t value) { LocalStorage::Instance().SetInt(key, value); }

std::int32_t SaveData::GetIntData(std::string_view key) const { return LocalStorage::Instance().GetInt(key); }

void SaveData::UpdateIntDataByAmount(std::string_view key, std::int32_t value)
{
    SaveIntData(key, GetIntData(key) + value);
}
