/*
 * Describes the hazards as prefabs: each has a name and a function that fits out an empty root
 * with body, collider, behaviour and art. AddHazards puts them, all but the airship's blast, into
 * the rig's pools, then builds the inventory and the storm. Behaviour and picture meet through
 * named animator flags: when HasExploded or a death flag turns true the controller plays the end,
 * and when it clears the object goes back to its living look, which is what makes reuse possible.
 * Controllers are built once and shared by the copies, so their events work on the Animator passed
 * in.
 */
#include "scenes/HazardTemplates.h"

#include <memory>

#include "game/ObjectPooler.h"
#include "game/ScrollingObject.h"
#include "hazards/Bird.h"
#include "hazards/Explosion.h"
#include "hazards/Flock.h"
#include "hazards/FlyingBomb.h"
#include "hazards/PoisonMine.h"
#include "hazards/SnotManEdit.h"
#include "hazards/SpikedMine.h"
#include "hazards/StormController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/HazardValues.h"
#include "scenes/PlayRig.h"
#include "scenes/PlaySceneValues.h"
#include "scenes/PotionSlots.h"
#include "scenes/SceneKit.h"
#include "scenes/StormTemplate.h"
#include "scenes/TemplateArt.h"

// The hazards: mines, bombs, birds, the flock, the snot man and the airship's blast. The
// storm is in StormTemplate.cpp, the crate and its loot in LootTemplates.cpp, the potion
// slots in PotionSlots.cpp.

using namespace HazardValues;
using namespace TemplateArt;

namespace {
// Template events reach child objects by name.
void SetChildActive(Animator& a, const char* child, bool active) {
    // A child that is not found is skipped silently, so a misspelt name shows only as art that
    // fails to change.
    if (GameObject* c = a.gameObject->FindChild(child)) c->SetActive(active);
}

// ---- Mines ----------------------------------------------------------------------------------

// One look for both kinds: "IsPoison" picks the art, "ArmourPoints" the brass ring,
// "HasExploded" the blast (a fireball, or a poison cloud), after which nothing shows
// until the mine is released again.
Controller MineLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("Mine");
        // The event copies armoured because it runs long after this helper has returned. The
        // helper itself can take ctl by reference, as it is called only while the controller is
        // being built.
        auto drift = [&](const char* name, const char* sprite, bool armoured) {
            ctl->AddState(name, 3, true)
                .Sprite(sprite)
                .Effect(AnimEffect::Rotation(-10, 10, Ease::PingPong))
                .At(0, [armoured](Animator& a) { SetChildActive(a, "Armour", armoured); });
        };
        // The armoured states use the same sprite as the bare ones. The ring is a child object, so
        // stripping the armour only has to switch that child off.
        drift("Spiked", "mine_spiked", false);
        drift("SpikedArmoured", "mine_spiked", true);
        drift("Poison", "mine_poison", false);
        drift("PoisonArmoured", "mine_poison", true);
        // The first alpha effect holds the blast opaque for 0.36 s, the second fades it out by 0.6
        // s. The state does not loop, so it rests at alpha 0, and this is what keeps a spent mine
        // out of sight.
        ctl->AddState("SpikeBlast", 0.6f)
            .Sprite("explosion_1")
            .Sprite("explosion_2")
            .Sprite("explosion_3")
            .Effect(AnimEffect::Scale({0.55f, 0.55f, 1}, {1.1f, 1.1f, 1}, Ease::EaseOut))
            .Effect(AnimEffect::Alpha(1, 1).Between(0, 0.6f))
            .Effect(AnimEffect::Alpha(1, 0).Between(0.6f, 1))
            .At(0, [](Animator& a) { SetChildActive(a, "Armour", false); });
        // The cloud lasts longer than the fireball: it grows to full size over 1.1 s and begins to
        // fade at about 0.5 s.
        ctl->AddState("PoisonBlast", 1.1f)
            .Sprite("poison_cloud")
            .Effect(AnimEffect::Scale({0.35f, 0.35f, 1}, {1, 1, 1}, Ease::EaseOut))
            .Effect(AnimEffect::Alpha(0.95f, 0.95f).Between(0, 0.45f))
            .Effect(AnimEffect::Alpha(0.95f, 0).Between(0.45f, 1))
            .At(0, [](Animator& a) { SetChildActive(a, "Armour", false); });

        // The IsPoison conditions exclude each other, so one blast at most can be chosen.
        // HasExploded stays true while the mine is spent, and without NotToSelf the blast would
        // keep starting over.
        ctl->AddAnyStateTransition("PoisonBlast")
            .When(AnimCondition::Bool("HasExploded", true))
            .When(AnimCondition::Bool("IsPoison", true))
            .NotToSelf();
        ctl->AddAnyStateTransition("SpikeBlast")
            .When(AnimCondition::Bool("HasExploded", true))
            .When(AnimCondition::Bool("IsPoison", false))
            .NotToSelf();
        // A released mine returns to its bare state first and gets its ring from the armour
        // transitions below. An armoured mine with 2 points goes SpikeBlast, Spiked,
        // SpikedArmoured.
        ctl->AddTransition("SpikeBlast", "Spiked").When(AnimCondition::Bool("HasExploded", false));
        ctl->AddTransition("PoisonBlast", "Poison").When(AnimCondition::Bool("HasExploded", false));
        // Takes a poison mine out of the spiked look. There is no transition the other way, so the
        // look counts on a mine keeping its kind.
        ctl->AddTransition("Spiked", "Poison").When(AnimCondition::Bool("IsPoison", true));
        for (auto [bare, armoured] :
             {std::pair{"Spiked", "SpikedArmoured"}, std::pair{"Poison", "PoisonArmoured"}}) {
            // Greater than 0 and less than 1 are exact opposites for whole numbers, so the two
            // states cannot flip back and forth. From 2 points the ring stays through 1 and goes
            // at 0.
            ctl->AddTransition(bare, armoured)
                .When(AnimCondition::Int("ArmourPoints", AnimCompare::Greater, 0));
            ctl->AddTransition(armoured, bare).When(AnimCondition::Int("ArmourPoints", AnimCompare::Less, 1));
        }
        return ctl;
    }();
    return c;
}

// A pooled drifter of the world: tagged "Hazard" (the pool starts it off the right
// edge, and other mines, the flock and the player know it by that), moved by the
// world's scroll, its art on a child so that a boss spell can grow the mine itself.
template <class Kind>
Kind* HazardRoot(GameObject& root) {
    root.SetTag("Hazard");
    KinematicBody(root);
    root.AddComponent<ScrollingObject>();
    auto* mine = root.AddComponent<Kind>();
    // Must be the flag that MineLook and BombLook test; with another name the blast would not
    // play.
    mine->boolName = "HasExploded";
    mine->points = minePoints;
    return mine;
}

Prefab MineTemplate(const char* name, bool poison, int armour) {
    // The values are captured by copy because the function runs when the prefab is instantiated,
    // after MineTemplate has returned.
    return {name, [poison, armour](GameObject& root) {
                root.AddComponent<CircleCollider>()->radius = mineRadius;
                // HazardRoot returns the concrete kind, so both branches are cast to the shared
                // base to give the conditional a single type.
                FloatingMines* mine = poison ? static_cast<FloatingMines*>(HazardRoot<PoisonMine>(root))
                                             : static_cast<FloatingMines*>(HazardRoot<SpikedMine>(root));
                mine->isPoison = poison;
                mine->isSpike = !poison;
                mine->damage = poison ? poisonMineDamage : spikedMineDamage;
                mine->maxArmourPoints = armour;
                GameObject* look = root.CreateChild("Look");
                Sprite(look, poison ? "mine_poison" : "mine_spiked", 10);
                // Sits under the look and not under the root, because the controller's events
                // search from the object that holds the animator. It also swings along with the
                // mine that way.
                GameObject* ring = look->CreateChild("Armour");
                Sprite(ring, "mine_armour", 11);
                // Sets the ring for the moment before the controller has run; from then on the
                // drift states switch it.
                ring->SetActive(armour > 0);
                Animate(look, MineLook());
            }};
}

// The bomb cruises with a bob, shakes and glows red while it dives, and blows up.
Controller BombLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("FlyingBomb");
        ctl->AddState("Cruise", 1.6f, true)
            .Sprite("flying_bomb")
            .Effect(AnimEffect::Rotation(-4, 4, Ease::PingPong));
        // Faster and shakier than the 1.6 s cruise, with the red glow going back and forth in each
        // 0.3 s round.
        ctl->AddState("Dive", 0.3f, true)
            .Sprite("flying_bomb")
            .Effect(AnimEffect::Shake(0.06f, 0.06f, 30))
            .Effect(AnimEffect::Tint({1, 1, 1, 1}, {1, 0.45f, 0.4f, 1}, Ease::PingPong).Flashing());
        ctl->AddState("Blast", 0.6f)
            .Sprite("explosion_1")
            .Sprite("explosion_2")
            .Sprite("explosion_3")
            .Effect(AnimEffect::Scale({0.6f, 0.6f, 1}, {1.2f, 1.2f, 1}, Ease::EaseOut))
            .Effect(AnimEffect::Alpha(1, 1).Between(0, 0.6f))
            .Effect(AnimEffect::Alpha(1, 0).Between(0.6f, 1));
        ctl->AddAnyStateTransition("Blast").When(AnimCondition::Bool("HasExploded", true)).NotToSelf();
        // The way back leads through Cruise even for a bomb that blew up in mid-dive. It dives
        // again only if Diving is true by then.
        ctl->AddTransition("Blast", "Cruise").When(AnimCondition::Bool("HasExploded", false));
        ctl->AddTransition("Cruise", "Dive").When(AnimCondition::Bool("Diving", true));
        ctl->AddTransition("Dive", "Cruise").When(AnimCondition::Bool("Diving", false));
        return ctl;
    }();
    return c;
}

// ---- Birds, flock, snot man -----------------------------------------------------------------

// Flaps along; dead, it tumbles and fades where it was hit. The hazard bird's flight is
// its scrolling at its own speed, held still by the death state (the bird only stops
// its body once).
Controller BirdLook(bool hazard) {
    // Each call makes a new controller; the two functions below keep one of each kind in a static,
    // so each is built once.
    auto ctl = std::make_shared<AnimatorController>(hazard ? "Bird" : "FlockBird");
    auto& fly = ctl->AddState("Fly", 0.45f, true)
                    .Effect(AnimEffect::Offset({0, -0.08f, 0}, {0, 0.08f, 0}, Ease::PingPong))
                    .Effect(AnimEffect::Rotation(-7, 7, Ease::PingPong));
    auto& dead = ctl->AddState("Dead", 0.9f)
                     .Effect(AnimEffect::Rotation(0, hazard ? 220.0f : -220.0f, Ease::EaseIn))
                     .Effect(AnimEffect::Scale({1, 1, 1}, {0.6f, 0.6f, 1}))
                     .Effect(AnimEffect::Alpha(1, 0, Ease::EaseIn));
    // These names must match the boolName that BirdPrefab and FlockBirdPrefab set, or a dead bird
    // would go on flapping.
    const char* deadFlag = hazard ? "HasDied" : "IsDead";
    if (hazard) {
        // Undoes what the Dead state sets. Without it a bird that comes back from the pool would
        // flap on the spot.
        fly.At(0, [](Animator& a) {
            if (auto* s = a.GetComponent<ScrollingObject>()) s->stopMotion = false;
        });
        dead.At(0, [](Animator& a) {
            if (auto* s = a.GetComponent<ScrollingObject>()) s->stopMotion = true;
        });
    }
    // The flag stays true while the bird is dead, so NotToSelf is needed for the tumble to play
    // through once.
    ctl->AddAnyStateTransition("Dead").When(AnimCondition::Bool(deadFlag, true)).NotToSelf();
    ctl->AddTransition("Dead", "Fly").When(AnimCondition::Bool(deadFlag, false));
    return ctl;
}

Controller HazardBirdLook() {
    static Controller c = BirdLook(true);
    return c;
}

Controller FlockBirdLook() {
    static Controller c = BirdLook(false);
    return c;
}

// Creeps with a squash; clinging, it jiggles; faded, it is a ghost of itself.
Controller SnotManLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("SnotMan");
        ctl->AddState("Creep", 0.8f, true)
            .Sprite("snot_man")
            .Effect(AnimEffect::Scale({1, 1, 1}, {1.08f, 0.92f, 1}, Ease::PingPong));
        // Squashes further than the creep and more than twice as fast, 0.35 s a round against 0.8
        // s.
        ctl->AddState("Latched", 0.35f, true)
            .Sprite("snot_man")
            .Effect(AnimEffect::Scale({1, 1, 1}, {1.12f, 0.9f, 1}, Ease::PingPong))
            .Effect(AnimEffect::Shake(0.04f, 0.04f, 16));
        ctl->AddState("Faded", 0.4f, true)
            .Sprite("snot_man")
            .Effect(AnimEffect::Alpha(0.3f, 0.2f, Ease::PingPong));
        // Fading takes over from either of the other states, clinging included. When it clears,
        // the snot man comes back through Creep and moves on to Latched only if Latch is set.
        ctl->AddAnyStateTransition("Faded").When(AnimCondition::Bool("Fading", true)).NotToSelf();
        ctl->AddTransition("Faded", "Creep").When(AnimCondition::Bool("Fading", false));
        ctl->AddTransition("Creep", "Latched").When(AnimCondition::Bool("Latch", true));
        ctl->AddTransition("Latched", "Creep").When(AnimCondition::Bool("Latch", false));
        return ctl;
    }();
    return c;
}
}  // namespace

namespace HazardTemplates {
Prefab PoisonMinePrefab() { return MineTemplate("PoisonMine", true, 0); }
Prefab SpikedMinePrefab() { return MineTemplate("SpikedMine", false, 0); }
Prefab ArmouredMinePrefab() { return MineTemplate("ArmouredMine", false, mineArmour); }

Prefab FlyingBombPrefab() {
    return {"FlyingBomb", [](GameObject& root) {
                root.AddComponent<BoxCollider>()->size = {1.05f, 0.6f};
                // Takes the mines' root, and with it the "Hazard" tag, the scrolling, the
                // HasExploded flag and the mines' score.
                auto* bomb = HazardRoot<FlyingBomb>(root);
                bomb->isSpike = true;
                bomb->damage = flyingBombDamage;
                bomb->diveSpeed = diveSpeed;
                GameObject* look = root.CreateChild("Look");
                Sprite(look, "flying_bomb", 12);
                Animate(look, BombLook());
            }};
}

Prefab BirdPrefab() {
    return {"Bird", [](GameObject& root) {
                // "Bird": the pool starts it at the left edge, behind the player.
                root.SetTag("Bird");
                KinematicBody(root);
                root.AddComponent<CircleCollider>()->radius = 0.3f;
                auto* flight = root.AddComponent<ScrollingObject>();
                // Set together with a speed of its own, so the bird overtakes the scenery instead
                // of drifting with it.
                flight->selfControl = true;
                flight->scrollSpeed = birdSpeed;
                auto* bird = root.AddComponent<Bird>();
                bird->boolName = "HasDied";
                bird->damage = birdDamage;
                Sprite(&root, "bird", 14)->flipX = true;  // drawn facing left; it flies right
                // The animator goes on the root here, not on a child as with the mines, because
                // its events look for the ScrollingObject on their own object.
                Animate(&root, HazardBirdLook());
            }};
}

Prefab FlockBirdPrefab() {
    return {"FlockBird", [](GameObject& root) {
                root.SetTag("Flock");
                KinematicBody(root);
                root.AddComponent<CircleCollider>()->radius = 0.3f;
                // A flock bird has no ScrollingObject, which is why BirdLook leaves out the
                // stopMotion events for this kind.
                root.AddComponent<Flock>()->boolName = "IsDead";
                Sprite(&root, "flock_bird", 14);
                Animate(&root, FlockBirdLook());
            }};
}

Prefab SnotManPrefab() {
    return {"SnotMan", [](GameObject& root) {
                // "Bird": the pool starts it at the left edge, so it comes up from behind.
                root.SetTag("Bird");
                KinematicBody(root);
                // Held half a unit behind the player, its art and body sit 0.4 further
                // back so its hands grip the rocket pack.
                const Vector2 grip{-0.4f, -0.1f};
                auto* body = root.AddComponent<CircleCollider>();
                body->radius = 0.5f;
                // The collider and the picture take the same offset, so what is seen and what can
                // be touched stay together, while the root keeps the point that is held behind the
                // player.
                body->offset = grip;
                auto* flight = root.AddComponent<ScrollingObject>();
                flight->selfControl = true;
                flight->scrollSpeed = snotManSpeed;
                auto* snot = root.AddComponent<SnotManEdit>();
                snot->maxHits = snotManHits;
                snot->biteBreak = snotManFirstBite;
                GameObject* look = root.CreateChild("Look");
                look->transform.SetLocalPosition({grip.x, grip.y, 0});
                Sprite(look, "snot_man", 21);  // over the player, which draws at 20
                Animate(look, SnotManLook());
            }};
}

Prefab AirshipExplosion() {
    // A static, so the prefab's function below can use it without capturing it, and later calls
    // reuse the same controller.
    static Controller boom = [] {
        auto ctl = std::make_shared<AnimatorController>("AirshipExplosion");
        // Stays opaque for about 0.6 s while it grows, then fades out over the remaining 0.3 s.
        ctl->AddState("Boom", 0.9f)
            .Sprite("explosion_1")
            .Sprite("explosion_2")
            .Sprite("explosion_3")
            .Effect(AnimEffect::Scale({0.5f, 0.5f, 1}, {1.3f, 1.3f, 1}, Ease::EaseOut))
            .Effect(AnimEffect::Alpha(1, 1).Between(0, 0.66f))
            .Effect(AnimEffect::Alpha(1, 0).Between(0.66f, 1))
            .At(1, [](Animator& a) {
                // Fires at the very end of the state, when alpha has reached 0, so the blast goes
                // without a visible pop.
                if (auto* e = a.GetComponent<Explosion>()) e->Destroy();
            });
        return ctl;
    }();
    return {"Explosion", [](GameObject& root) {
                root.AddComponent<CircleCollider>()->radius = 0.9f;
                root.AddComponent<Explosion>();
                Sprite(&root, "explosion_1", 35);
                Animate(&root, boom);
            }};
}
}  // namespace HazardTemplates

StormController* AddHazards(const PlayRig& rig) {
    using namespace PlaySceneValues;
    using namespace HazardTemplates;
    // A rig without a pooler gets no pools, but the inventory and the storm are still built.
    if (rig.pooler) {
        // Taken by reference so that the entries land in the pooler itself. They are appended, so
        // pools already there stay.
        auto& pools = rig.pooler->pools;
        // The three kinds of mine share one pool and its size, while each entry after it holds a
        // single prefab.
        pools.push_back(
            {"FloatingMines", {PoisonMinePrefab(), SpikedMinePrefab(), ArmouredMinePrefab()}, minePool});
        pools.push_back({"FlyingBomb", {FlyingBombPrefab()}, bombPool});
        pools.push_back({"SnotMan", {SnotManPrefab()}, snotManPool});
        pools.push_back({"Birds", {BirdPrefab()}, birdPool});
        pools.push_back({"AirDrop", {AirDropPrefab()}, airDropPool});
        pools.push_back({"Flock", {FlockBirdPrefab()}, flockPool});
    }
    BuildInventory(rig);
    return BuildStorm();
}
