/*
 * Keeps a list of the enabled mesh renderers and turns each one into a draw record on request.
 * Enabling adds a renderer to the registry, while disabling and destruction take it out, so the
 * list that RenderSystem walks holds no destroyed renderer. ToDraw gathers the mesh, world matrix
 * and look afresh at each call, so a changed field shows at the next draw without any notice being
 * given.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/EnabledRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/render/MeshFilter.h"

#include <algorithm>

namespace Engine {
namespace {

std::vector<MeshRenderer*>& Registry() { return EnabledRegistry<MeshRenderer>::Items(); }

}  // namespace

MeshRenderer::~MeshRenderer() { EnabledRegistry<MeshRenderer>::Remove(this); }

void MeshRenderer::OnEnable()
{
    EnabledRegistry<MeshRenderer>::Add(this);
}

void MeshRenderer::OnDisable() { EnabledRegistry<MeshRenderer>::Remove(this); }

const std::vector<MeshRenderer*>& MeshRenderer::live() { return Registry(); }

Material& MeshRenderer::material()
{
    if (!sharedMaterial) {
        sharedMaterial = std::make_shared<Material>();
    }
    return *sharedMaterial;
}

bool MeshRenderer::SetTexture(std::string_view name)
{
    texture = Textures::Load(name);
    return static_cast<bool>(texture);
}

std::optional<MeshDraw> MeshRenderer::ToDraw() const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) {
        return std::nullopt;
    }
    const Transform& t = transform();
    MeshDraw d;
    // The draw carries a bare pointer, so the filter must keep its mesh until the draw has been
    // rendered.
    d.mesh = filter->sharedMesh().get();
    d.localToWorld = Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
    d.color = color;
    d.texture = texture;
    d.lit = lit;
    d.fogged = fogged;
    d.curved = curved;
    d.billboard = billboard;
    d.doubleSided = doubleSided;
    d.queue = queue;
    d.sortingLayer = SortingLayers::Rank(sortingLayerName);
    d.sortingOrder = sortingOrder;
    if (sharedMaterial) {
        // A material's queue wins over the renderer's own unless it holds kRendererQueue.
        if (sharedMaterial->renderQueue != Material::kRendererQueue) {
            d.queue = sharedMaterial->renderQueue;
        }
        d.textureOffset = sharedMaterial->mainTextureOffset;
    }
    return d;
}

}  // namespace Engine
