/*
 * Assembles the wizard boss as one root object with separate children for its look, its brain, its
 * spell's reach and its spell effects, then adds the components that drive them. Two animators
 * work side by side: one on the look for floating, casting and dying, one on the effects sprite
 * for the spells. The trigger and bool names in the controllers are the contract with the code
 * that sets them, so a rename here has to be matched there. Portals are only handed over as
 * prefabs, and each removes itself after its closing animation.
 */
#include "scenes/MindBenderTemplate.h"

#include <memory>

#include "bosses/Abilities.h"
#include "bosses/GrowthSpell.h"
#include "bosses/MindBender.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/BossRig.h"
#include "scenes/BossValues.h"
#include "scenes/SceneKit.h"

using namespace BossValues;
using Controller = std::shared_ptr<AnimatorController>;

namespace {
// The wizard floats and sways; a cast makes it swell for a moment; dying, it spins down
// to nothing. No tint: its body parts' colours say whether it can be touched.
Controller WizardLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("MindBender");
        ctl->AddState("Float", 2.4f, true)
            .Effect(AnimEffect::Offset({0, -0.15f, 0}, {0, 0.15f, 0}, Ease::PingPong))
            .Effect(AnimEffect::Rotation(-3, 3, Ease::PingPong));
        ctl->AddState("Cast", 0.6f)
            .Effect(AnimEffect::Scale({1, 1, 1}, {1.05f, 1.05f, 1}, Ease::PingPong))
            .Effect(AnimEffect::Offset({0, 0, 0}, {0, 0.1f, 0}, Ease::PingPong));
        // One and a half turns in two seconds while shrinking to a twentieth of its size. No
        // transition leads out of this state.
        ctl->AddState("Dead", 2)
            .Effect(AnimEffect::Rotation(0, 540, Ease::EaseIn))
            .Effect(AnimEffect::Scale({1, 1, 1}, {0.05f, 0.05f, 1}, Ease::EaseIn));
        // Death cuts in on Float or Cast alike; NotToSelf keeps a second trigger from starting the
        // spin again.
        ctl->AddAnyStateTransition("Dead").When(AnimCondition::Trigger("Death")).NotToSelf();
        // A cast starts only from Float, so a trigger during Cast does not restart the swell,
        // which always plays out before floating resumes.
        ctl->AddTransition("Float", "Cast").When(AnimCondition::Trigger("CastSpell"));
        ctl->AddTransition("Cast", "Float").WithExitTime();
        return ctl;
    }();
    return c;
}

// The spells as the player sees them, each for the frame its bool holds: the
// manipulation rings out over the sky in violet, the siphon draws a red orb from the
// player's side to the wizard, the drain a cyan one.
Controller SpellLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("Spells");
        // Zero alpha at both ends hides the orb between spells.
        ctl->AddState("Idle").Effect(AnimEffect::Alpha(0, 0));
        ctl->AddState("Manipulate", 0.9f)
            .Effect(AnimEffect::Tint({0.75f, 0.45f, 1, 0.9f}, {0.75f, 0.45f, 1, 0}))
            .Effect(AnimEffect::Scale({1, 1, 1}, {18, 18, 1}, Ease::EaseOut));
        // The offset is relative to the wizard: the orb starts 9.5 units to its left and ends on
        // it, shrinking from scale 2 to 0.8 on the way.
        ctl->AddState("Siphon", 0.9f)
            .Effect(AnimEffect::Tint({1, 0.25f, 0.25f, 1}, {1, 0.25f, 0.25f, 0.6f}))
            .Effect(AnimEffect::Offset({-9.5f, 0, 0}, {0, 0, 0}, Ease::EaseIn))
            .Effect(AnimEffect::Scale({2, 2, 1}, {0.8f, 0.8f, 1}));
        ctl->AddState("Drain", 0.9f)
            .Effect(AnimEffect::Tint({0.3f, 0.95f, 1, 1}, {0.3f, 0.95f, 1, 0.6f}))
            .Effect(AnimEffect::Offset({-9.5f, -0.5f, 0}, {0, 0, 0}, Ease::EaseIn))
            .Effect(AnimEffect::Scale({2, 2, 1}, {0.8f, 0.8f, 1}));
        // Any state can lead here, so a new spell interrupts one still showing. NotToSelf matters
        // because the condition is a bool: without it, the state would restart for as long as the
        // bool stays true. A bool still set after the 0.9 seconds plays the effect again from
        // Idle.
        ctl->AddAnyStateTransition("Manipulate").When(AnimCondition::Bool("Manipulate", true)).NotToSelf();
        ctl->AddAnyStateTransition("Siphon").When(AnimCondition::Bool("SiphonHealth", true)).NotToSelf();
        ctl->AddAnyStateTransition("Drain").When(AnimCondition::Bool("DrainAmmo", true)).NotToSelf();
        for (const char* s : {"Manipulate", "Siphon", "Drain"}) ctl->AddTransition(s, "Idle").WithExitTime();
        return ctl;
    }();
    return c;
}

// A portal swirls open, spins, and closes and removes itself once told ("ClosePortal").
Prefab PortalPrefab(const char* name) {
    // One controller serves both portals, which differ only in name. Being static, it is used in
    // the prefab's function below without a capture.
    static Controller swirl = [] {
        auto ctl = std::make_shared<AnimatorController>("Portal");
        ctl->AddState("Open", 0.6f)
            .Effect(AnimEffect::Scale({0.05f, 0.05f, 1}, {1.6f, 1.6f, 1}, Ease::EaseOut))
            .Effect(AnimEffect::Rotation(0, -120));
        // The constant scale holds the 1.6 that Open grew to and Close shrinks from, so the size
        // does not jump between states.
        ctl->AddState("Spin", 1.5f, true)
            .Effect(AnimEffect::Scale({1.6f, 1.6f, 1}, {1.6f, 1.6f, 1}))
            .Effect(AnimEffect::Rotation(0, -360));
        // The object is destroyed at the end of this state, once the portal has shrunk to almost
        // nothing.
        ctl->AddState("Close", 0.6f)
            .Effect(AnimEffect::Scale({1.6f, 1.6f, 1}, {0.05f, 0.05f, 1}, Ease::EaseIn))
            .Effect(AnimEffect::Rotation(0, -120))
            .At(1, [](Animator& a) { Destroy(a.gameObject); });
        ctl->AddTransition("Open", "Spin").WithExitTime();
        ctl->AddTransition("Spin", "Close").When(AnimCondition::Bool("ClosePortal", true));
        // A portal told to close while still opening finishes opening first, so Close begins at
        // full size. From Spin it closes without waiting for the turn to end.
        ctl->AddTransition("Open", "Close").WithExitTime().When(AnimCondition::Bool("ClosePortal", true));
        return ctl;
    }();
    return {name, [](GameObject& root) {
                SceneKit::AddSprite(&root, "portal", {2, 2}, "Foreground", 8);
                root.AddComponent<Animator>()->controller = swirl;
            }};
}

// The groups fill SpeechLines by position, so their order matters: swapping two would have the
// boss say them at the wrong moments.
SpeechLines Lines() {
    return {{"I have read your mind. It was a short read.", "Welcome to the end of the sky."},
            {"Your thoughts are mine.", "Every mine obeys me.", "Empty your pockets, and your gun."},
            {"You cannot touch what you cannot understand.", "A mere scratch on the psyche.", "Rude!"},
            {"Sleep now."},
            {"This... was not foreseen...", "My mind... unravels..."}};
}
}  // namespace

Bosses* BuildMindBender(const BossRig& rig) {
    GameObject* o = BossKit::BossObject("Mindbender");
    // Laid out where it appears: its teleport mirrors this point.
    o->transform.SetPosition(mindBenderLayout);

    GameObject* look = BossKit::Look(*o, "boss_mindbender", {3.2f, 3.6f}, 20);
    look->SetTag("Boss");
    look->AddComponent<Animator>()->controller = WizardLook();
    // The robe's circle reaches from -1.7 to 0.7 in height and the brain's from -0.05 to 1.65, so
    // with the look centred on the boss they overlap and leave no gap between them.
    auto* robe = look->AddComponent<CircleCollider>();
    robe->radius = 1.2f;
    robe->offset = {0.1f, -0.5f};
    // A child of the boss and not of the look, so the brain's collider stays put while the picture
    // floats and sways.
    GameObject* brain = Engine::Current().CreateObject("Brain", o);
    brain->SetTag("Boss");
    brain->transform.SetLocalPosition({0, 0.8f, 0});
    brain->AddComponent<CircleCollider>()->radius = 0.85f;

    GameObject* spell = Engine::Current().CreateObject("Spell", o);
    spell->SetTag("Spell");
    auto* reach = spell->AddComponent<CircleCollider>();
    // The collider and the GrowthSpell take the same radius, so they agree before any growth.
    reach->radius = spellRadius;
    spell->AddComponent<GrowthSpell>()->radius = spellRadius;

    GameObject* effects =
        SceneKit::SpriteObject(o, "SpellEffects", "spell_orb", {0.6f, 0.6f}, "Foreground", 25);
    // Invisible from the start, before the animator has applied its Idle state.
    effects->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0};
    auto* spellAnim = effects->AddComponent<Animator>();
    spellAnim->controller = SpellLook();
    SceneKit::BindLook(effects);

    auto* abilities = o->AddComponent<Abilities>();
    // The spells play on the effects sprite's animator, not on the wizard's own.
    abilities->spellController = spellAnim;
    abilities->siphonCd = siphonCooldown;
    abilities->manipulateCd = manipulateCooldown;
    abilities->ammoDrainCd = ammoDrainCooldown;

    auto* boss = o->AddComponent<MindBender>();
    // Shared boss values go in first, so the assignments below have the last word.
    BossKit::ApplyBase(*boss, mindBender);
    boss->spellCollider = reach;
    boss->outPortal = PortalPrefab("OutPortal");
    boss->inPortal = PortalPrefab("InPortal");
    // Both parts carry the "Boss" tag and a collider of their own, so a part added here needs the
    // same.
    boss->bodyParts = {look, brain};
    boss->maxGrowth = mindBenderMaxGrowth;
    boss->growth = 0;
    boss->growthTime = mindBenderGrowthTime;
    boss->halfAlpha = mindBenderHalfAlpha;
    boss->fullColour = {1, 1, 1, 1};

    BossKit::AddSpeech(*o, rig, {-1.0f, 1.8f, 0}, Lines());
    BossKit::AddBoss(*boss, rig, 2.4f);
    // Near the right edge: its words and numbers show to its left, where they stay on screen.
    for (const char* anchor : {"GeneralTextPosition", "AbilityTextPosition"})
        if (GameObject* a = o->FindChild(anchor)) {
            // Only x changes, so each anchor keeps its height: (1, 2, 0) would become (-2.6, 2,
            // 0). An anchor that is not found is skipped.
            Vector3 at = a->transform.LocalPosition();
            at.x = -2.6f;
            a->transform.SetLocalPosition(at);
        }
    return boss;
}
