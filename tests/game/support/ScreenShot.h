#pragma once
// The scene as the screen would show it, drawn into an off-screen picture,
// and kept where the tester asks: $KODRAN_SCREENSHOT, or a named file in the
// temporary folder. Main thread. Failure: an empty image (width 0) when no
// off-screen target can be made; a failed save is a test failure.

#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace GameTestSupport {

inline Engine::Image DrawShot(int width, int height)
{
    auto target = Engine::RenderTarget::CreateOffscreen(width, height);
    if (!target) {
        return {};
    }
    Engine::Renderer2D r2d(*target);
    target->BeginFrame(Engine::Color::black());
    Engine::RenderSystem::Get().RenderTo(*target, r2d);
    return target->ReadPixels();
}

// `fallback` names the file when $KODRAN_SCREENSHOT does not; a `suffix`
// goes before the extension ("-credits"). Returns where it was saved.
inline std::filesystem::path KeepShot(const Engine::Image& img, const std::string& fallback,
                                      const std::string& suffix = {})
{
    const char* named = std::getenv("KODRAN_SCREENSHOT");
    std::filesystem::path file = named ? std::filesystem::path(named) : std::filesystem::temp_directory_path() / fallback;
    if (file.extension().empty()) {
        file += ".png";  // a bare name is a prefix
    }
    if (!suffix.empty()) {
        file.replace_filename(file.stem().string() + suffix + file.extension().string());
    }
    EXPECT_TRUE(img.SavePNG(file)) << file;
    std::cout << "screenshot: " << file.string() << "\n";
    return file;
}

}  // namespace GameTestSupport
