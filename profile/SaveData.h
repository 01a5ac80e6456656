#pragma once
// Three integer operations over the save store for scene bindings. Each
// write is saved at once by the store. Main thread.

#include "platform/engine/Component.h"

#include <cstdint>
#include <string_view>

class SaveData : public Engine::Component {
public:
    void SaveIntData(std::string_view key, std::int32_t value);
    std::int32_t GetIntData(std::string_view key) const;
    void UpdateIntDataByAmount(std::string_view key, std::int32_t value);
};
