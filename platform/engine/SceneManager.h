#pragma once
// Scenes are builder functions registered by name. Loading a scene destroys
// every object that is not kept with DontDestroyOnLoad and runs the builder.
// A load asked for during a frame happens at the end of that frame. An
// asynchronous load reports progress over a few frames and holds at 0.9 until
// allowSceneActivation is set, as the splash screen's progress bar expects.
// Main thread only; an unknown scene name is logged and nothing happens.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::function<void()> completed;

private:
    friend class SceneManager;
    std::string scene_;
    bool activating_ = false;
};

struct Scene {
    std::string name;
    bool IsValid() const { return !name.empty(); }
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);
    static void ClearRegistry();

    static bool LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene GetActiveScene();

    // Seconds of unscaled time an asynchronous load takes to reach 0.9.
    static inline float simulatedLoadSeconds = 0.5f;

    // Called by the world once a frame.
    static void TickAsync();
    static void ApplyPendingLoad();
    static void Reset();

private:
    static void Perform(const std::string& name);
};

}  // namespace Engine
