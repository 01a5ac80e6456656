/*
 * Copies the active controller's bend into WorldLook::Current(), with one static pointer to
 * remember which controller is active. OnEnable claims the pointer, and OnDisable or the
 * destructor gives it up and switches the bend off.
 */
#include "platform/render/CurvedWorldController.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

namespace Engine {
namespace {

CurvedWorldController*& Instance()
{
    static CurvedWorldController* c = nullptr;
    return c;
}

}  // namespace

CurvedWorldController::~CurvedWorldController()
{
    // A controller that has been replaced must not switch off the bend of its successor.
    if (Instance() == this) {
        Instance() = nullptr;
        WorldLook::Current().bend.enabled = false;
    }
}

CurvedWorldController* CurvedWorldController::instance() { return Instance(); }

void CurvedWorldController::SetBend(float x, float y, float z)
{
    xBend = x;
    yBend = y;
    zBend = z;
    // An inactive controller only stores the values; OnEnable applies them later.
    if (Instance() == this) {
        Apply();
    }
}

CurveBend CurvedWorldController::Current() const
{
    CurveBend b;
    b.enabled = true;
    b.xBend = xBend;
    b.yBend = yBend;
    b.zBend = zBend;
    // The pivot is looked up on each call, so the bend can follow a moving object or camera.
    if (GameObject* p = pivot_.get()) {
        b.pivot = p->transform().position();
    } else if (Camera* cam = Camera::main()) {
        b.pivot = cam->transform().position();
    } else {
        b.pivot = transform().position();
    }
    return b;
}

void CurvedWorldController::Apply() const { WorldLook::Current().bend = Current(); }

void CurvedWorldController::OnEnable()
{
    Instance() = this;
    Apply();
}

void CurvedWorldController::OnDisable()
{
    if (Instance() == this) {
        Instance() = nullptr;
        WorldLook::Current().bend.enabled = false;
    }
}

}  // namespace Engine
