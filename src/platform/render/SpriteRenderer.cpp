/*
 * Tracks enabled sprite renderers and lists them back to front on request. The order comes from
 * layer, then sorting order, then creation sequence, so the order of enabling has no effect on it.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SortingLayers.h"

namespace {
std::uint64_t gNextSequence = 1;

PoolVector<SpriteRenderer*>& ActiveRenderers() {
    static PoolVector<SpriteRenderer*> renderers;
    return renderers;
}

void Forget(SpriteRenderer* r) {
    auto& list = ActiveRenderers();
    list.erase(std::remove(list.begin(), list.end(), r), list.end());
}

struct SortItem {
    int layer;
    int order;
    std::uint64_t sequence;
    SpriteRenderer* renderer;
};
}  // namespace

SpriteRenderer::SpriteRenderer() : sequence(gNextSequence++) {}

SpriteRenderer::~SpriteRenderer() { Forget(this); }

void SpriteRenderer::OnEnable() {
    Component::OnEnable();
    // Removing first keeps the entry single, so no sprite is listed twice.
    Forget(this);
    ActiveRenderers().push_back(this);
}

void SpriteRenderer::OnDisable() {
    Component::OnDisable();
    Forget(this);
}

Vector2 SpriteRenderer::WorldSize() const {
    const Vector3 s = transform().LossyScale();
    // A mirrored sprite still has a positive size: width 3 at scale -2 gives 6.
    return {std::fabs(size.x * s.x), std::fabs(size.y * s.y)};
}

void SpriteRenderer::CollectDrawOrder(std::vector<SpriteRenderer*>& out) {
    // The layer name is looked up once per renderer, not once per comparison.
    static PoolVector<SortItem> items;
    // The static list keeps its storage between calls, so it must be emptied first.
    items.clear();
    for (SpriteRenderer* r : ActiveRenderers())
        if (r->IsActiveAndEnabled())
            items.push_back({SortingLayers::Order(r->sortingLayer), r->sortingOrder, r->sequence, r});
    // Layer outweighs order: layer 1 with order -5 comes after layer 0 with order 100. The
    // sequence settles ties, which std::sort alone may leave in any order.
    std::sort(items.begin(), items.end(), [](const SortItem& a, const SortItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    out.clear();
    for (const SortItem& i : items) out.push_back(i.renderer);
}
