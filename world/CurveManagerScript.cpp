/*
 * Rewrites the shader name and curve parameters on each material every frame, so changes made here
 * show at the next Update.
 */
#include "world/CurveManagerScript.h"

void CurveManagerScript::Update()
{
    for (const auto& material : materials) {
        if (!material) {
            continue;
        }
        material->shader = std::string(kShader);
        material->SetVector("_NearCurve", NearCurve);
        material->SetVector("_FarCurve", FarCurve);
        material->SetColor("_FadeOutColor", FadeoutColor);
        material->SetFloat("_Dist", distance);
    }
}
