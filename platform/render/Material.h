#pragma once
// How a picture is drawn, shared by every renderer that holds it: the
// shader's name with its named parameters (kept for the shaders of a later
// GPU back end; the software fill reads none), and the two settings the 3D
// renderer does draw: the main picture's offset and the render queue.
// Main thread only. Nothing fails: an unset parameter reads as zero.

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Matrix4x4.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {

class Material {
public:
    // The queue a material takes from its renderer until one is set.
    static constexpr int kRendererQueue = -1;

    std::string shader;
    Vector2 mainTextureOffset;
    int renderQueue = kRendererQueue;

    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    void SetVector(std::string_view name, Vector4 value) { vectors_[std::string(name)] = value; }
    void SetColor(std::string_view name, Color value) { colors_[std::string(name)] = value; }
    // Only the main picture ("_MainTex") is drawn with an offset.
    void SetTextureOffset(std::string_view name, Vector2 offset);

    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Vector2 GetTextureOffset(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    static constexpr std::string_view kMainTexture = "_MainTex";

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector2, std::less<>> offsets_;
};

}  // namespace Engine
