#include "world/ResizeCameraViewPort.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/widgets/UIRoot.h"

#include <cstdio>

std::string ResizeCameraViewPort::Describe(const Engine::Rect& r)
{
    char text[128];
    std::snprintf(text, sizeof text, "safe area (x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width,
                  r.height);
    return text;
}

void ResizeCameraViewPort::Awake()
{
    const Engine::Rect safe = Engine::UIRoot::safeArea();
    // An error so that it shows in release logs, where the insets of a new
    // device are first seen.
    Engine::Debug::LogError(Describe(safe));
    if (Engine::Camera* camera = GetComponent<Engine::Camera>()) {
        camera->SetPixelRect(safe);
    }
}
