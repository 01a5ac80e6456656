#pragma once
// The curved-world controller: bends every curved mesh about a pivot (an
// object, or the main camera when none is set) by its x, y and z bends, and
// gives the bent position of a point for objects that must sit on the bent
// track. The last enabled controller is the instance; while none is enabled
// nothing is bent. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/render/WorldLook.h"

namespace Engine {

class GameObject;

class CurvedWorldController : public Component {
public:
    ~CurvedWorldController() override;

    float xBend = 0.0f;
    float yBend = 0.0f;
    float zBend = 0.0f;

    static CurvedWorldController* instance();

    void SetPivot(GameObject* pivot) { pivot_ = pivot; }
    GameObject* pivot() const { return pivot_.get(); }
    void SetBend(float x, float y, float z);

    // The bend as it stands now (pivot placed), also written to the current look.
    CurveBend Current() const;
    Vector3 TransformPoint(Vector3 world) const { return Current().TransformPoint(world); }
    // Writes the bend into the current look; the render system calls it each drawn frame.
    void Apply() const;

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "CurvedWorldController"; }

private:
    ObjectRef<GameObject> pivot_;
};

}  // namespace Engine
