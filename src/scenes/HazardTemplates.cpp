#include "scenes/HazardTemplates.h"

#include "game/ObjectPooler.h"
#include "game/ScrollingObject.h"
#include "hazards/FloatingMines.h"
#include "hazards/SnotManEdit.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/PlayRig.h"
#include "scenes/PlaySceneValues.h"
#include "scenes/SceneKit.h"

namespace {
// A pooled drifting object: tag, sprite, a trigger circle and a kinematic body.
template <class Kind>
Prefab Drifter(const char* name, const char* tag, const char* sprite, float size) {
    return {name, [=](GameObject& root) {
                root.SetTag(tag);
                root.AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
                root.AddComponent<CircleCollider>()->radius = size * 0.45f;
                SceneKit::AddSprite(&root, sprite, {size, size}, "Foreground", 10);
                root.AddComponent<ScrollingObject>();
                root.AddComponent<Kind>();
            }};
}
}  // namespace

void AddHazards(const PlayRig& rig) {
    if (!rig.pooler) return;
    using namespace PlaySceneValues;
    auto& pools = rig.pooler->pools;
    pools.push_back({"FloatingMines",
                     {Drifter<FloatingMines>("PoisonMine", "Hazard", "mine_poison", 1.1f),
                      Drifter<FloatingMines>("SpikedMine", "Hazard", "mine_spiked", 1.1f)},
                     minePool});
    pools.push_back({"FlyingBomb", {Drifter<FloatingMines>("FlyingBomb", "Hazard", "flying_bomb", 1.2f)}, bombPool});
    pools.push_back({"SnotMan", {Drifter<SnotManEdit>("SnotMan", "Untagged", "snot_man", 1.4f)}, snotManPool});
    pools.push_back({"Birds", {Drifter<ScrollingObject>("Bird", "Bird", "bird", 1.2f)}, birdPool});
    pools.push_back({"AirDrop", {Drifter<ScrollingObject>("AirDrop", "Parachute", "crate", 1.2f)}, airDropPool});
    pools.push_back({"Flock", {Drifter<ScrollingObject>("FlockBird", "Flock", "flock_bird", 1.0f)}, flockPool});
}
