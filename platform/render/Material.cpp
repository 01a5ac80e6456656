/*
 * Stores named shader parameters in one map per type and reads them back through a shared lookup,
 * with the main texture's offset held in its own field instead of a map.
 */
#include "platform/render/Material.h"

namespace Engine {
namespace {

template <typename Map>
typename Map::mapped_type Read(const Map& map, std::string_view name)
{
    const auto it = map.find(name);
    // A missing name gives a value-initialised result and adds no entry, as operator[] would.
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

void Material::SetTextureOffset(std::string_view name, Vector2 offset)
{
    // The main texture's offset never enters offsets_, so GetTextureOffset and HasProperty test
    // for its name as well.
    if (name == kMainTexture) {
        mainTextureOffset = offset;
    } else {
        offsets_[std::string(name)] = offset;
    }
}

float Material::GetFloat(std::string_view name) const { return Read(floats_, name); }
Vector4 Material::GetVector(std::string_view name) const { return Read(vectors_, name); }
Color Material::GetColor(std::string_view name) const { return Read(colors_, name); }

Vector2 Material::GetTextureOffset(std::string_view name) const
{
    return name == kMainTexture ? mainTextureOffset : Read(offsets_, name);
}

bool Material::HasProperty(std::string_view name) const
{
    // The main texture counts as present even before an offset is set.
    return floats_.contains(name) || vectors_.contains(name) || colors_.contains(name) || offsets_.contains(name) ||
           name == kMainTexture;
}

}  // namespace Engine
