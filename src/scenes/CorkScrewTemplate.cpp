/*
 * Assembles the charging boss: colliders on the root, a picture child with its shell, an arrow
 * marker, and the CorkScrew component that ties them together. The picture is a state machine
 * driven by the CanReturn flag and the Hit and Death triggers, and its events reach back to show
 * the shell or flap. The order of building counts: the shell must exist before the tint callbacks
 * look it up, and the arrow before the boss is given it. Controllers are built once and shared, so
 * their events act on the Animator passed in and capture no object.
 */
#include "scenes/CorkScrewTemplate.h"

#include <memory>

#include "bosses/Arrow.h"
#include "bosses/CorkScrew.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/BossRig.h"
#include "scenes/BossValues.h"
#include "scenes/SceneKit.h"

using namespace BossValues;
using Controller = std::shared_ptr<AnimatorController>;

namespace {

// The animator sits on the picture child and the boss on the root above it, hence the search
// upwards.
void Flap(Animator& a) {
    if (auto* rolf = a.gameObject->GetComponentInParent<CorkScrew>()) rolf->Flap();
}
// Toggles the shell's picture only; no collider changes here.
void ShowShell(Animator& a, bool show) {
    if (GameObject* shell = a.gameObject->FindChild("Shell")) shell->SetActive(show);
}

// Charging, the drill judders and the shell is up; flying back he leans back, shell
// down, open to bolts. A whirr of wings at the start of each. Dead, he spins and fades.
Controller RolfLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("Rolf");
        // The flap sits in this short state and not in the looping Charge, so coming back to
        // Charge from a hit does not flap again.
        ctl->AddState("ChargeStart", 0.15f).At(0, [](Animator& a) {
            ShowShell(a, true);
            Flap(a);
        });
        ctl->AddState("Charge", 0.3f, true)
            .Effect(AnimEffect::Shake(0.05f, 0.05f, 30))
            .Effect(AnimEffect::Rotation(-2, 2, Ease::PingPong));
        // Hides the shell although ReturnStart does so too: a hit taken in Charge can end in
        // Return directly when CanReturn has turned true meanwhile, and that path skips
        // ReturnStart.
        ctl->AddState("Return", 0.7f, true)
            .Effect(AnimEffect::Rotation(6, 12, Ease::PingPong))
            .Effect(AnimEffect::Offset({0, -0.1f, 0}, {0, 0.1f, 0}, Ease::PingPong))
            .At(0, [](Animator& a) { ShowShell(a, false); });
        ctl->AddState("ReturnStart", 0.1f).At(0, [](Animator& a) {
            ShowShell(a, false);
            Flap(a);
        });
        ctl->AddState("Hit", 0.2f)
            .Effect(AnimEffect::Tint({1, 0.35f, 0.35f, 1}, Color::White(), Ease::EaseOut));
        // Over 2.2 s he makes two and a half turns, greys within the first 0.66 s and starts to
        // fade only at 1.32 s.
        ctl->AddState("Dead", 2.2f)
            .Effect(AnimEffect::Rotation(0, 900, Ease::EaseIn))
            .Effect(AnimEffect::Tint(Color::White(), {0.6f, 0.6f, 0.65f, 1}).Between(0, 0.3f))
            .Effect(AnimEffect::Alpha(1, 0).Between(0.6f, 1))
            .At(0, [](Animator& a) { ShowShell(a, false); });
        ctl->AddTransition("ChargeStart", "Charge").WithExitTime();
        // No exit time, so the charge breaks off as soon as the flag turns; the two start states
        // play to their end first.
        ctl->AddTransition("Charge", "ReturnStart").When(AnimCondition::Bool("CanReturn", true));
        ctl->AddTransition("ReturnStart", "Return").WithExitTime();
        ctl->AddTransition("Return", "ChargeStart").When(AnimCondition::Bool("CanReturn", false));
        // No transition leads out of Dead, and NotToSelf keeps a second trigger from starting the
        // fade again.
        ctl->AddAnyStateTransition("Dead").When(AnimCondition::Trigger("Death")).NotToSelf();
        // The short start states have no way into Hit, so a hit cannot cut them off.
        for (const char* from : {"Charge", "Return"})
            ctl->AddTransition(from, "Hit").When(AnimCondition::Trigger("Hit"));
        // Both exits wait for the end of Hit. The one with the condition goes first, because the
        // next has none and would fit every case.
        ctl->AddTransition("Hit", "Return").WithExitTime().When(AnimCondition::Bool("CanReturn", true));
        ctl->AddTransition("Hit", "Charge").WithExitTime();
        return ctl;
    }();
    return c;
}

// The arrow pulses towards the edge he will come from.
Controller ArrowPulse() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("RolfArrow");
        ctl->AddState("Pulse", 0.5f, true)
            .Effect(AnimEffect::Offset({-0.2f, 0, 0}, {0.2f, 0, 0}, Ease::PingPong))
            .Effect(AnimEffect::Alpha(0.6f, 1, Ease::PingPong));
        return ctl;
    }();
    return c;
}

// C++ wants designated initialisers in the order SpeechLines declares its fields, so keep this
// order when adding lines.
SpeechLines RolfLines() {
    return {
        .opening = {"Rolf's the name, drilling's the game!", "Out of the way, slowpoke, I'm coming through!",
                    "Hold still. This won't hurt. Much."},
        .taunts = {"Bzzzzt! Got you!", "Too slow, too slow!", "Drill, baby, drill!",
                   "Did you see that? I barely saw that!"},
        .hurt = {"Hey! Not from behind!", "Cheap shot, flyboy!", "My shell's not back there!",
                 "Ow! Okay, that one counted."},
        .victory = {"Rolf wins again! Nobody out-drills Rolf."},
        .deathCry = {"I'm spinning... I'm spinning... wheeee...", "Rolf... is... unscrewed..."},
    };
}
}  // namespace

Bosses* BuildCorkScrew(const BossRig& rig) {
    GameObject* o = BossKit::BossObject("Rolf");
    // Body and drill shrug bolts off on the way out; the eye above the drill never does.
    auto* body = o->AddComponent<BoxCollider>();
    // Centred on its offset, this box spans x -0.3 to 1.6; the drill box below spans -2 to -0.6,
    // ahead of it.
    body->size = {1.9f, 1.7f};
    body->offset = {0.65f, -0.1f};
    auto* drill = o->AddComponent<BoxCollider>();
    drill->size = {1.4f, 0.5f};
    drill->offset = {-1.3f, -0.1f};
    GameObject* eye = Engine::Current().CreateObject("Eye", o);
    eye->SetTag("Vulnerable");
    // With radius 0.3 the eye spans x -0.75 to -0.15, so it sticks out 0.45 in front of the body
    // box and can be hit from ahead.
    eye->transform.SetLocalPosition({-0.45f, 0.38f, 0});
    eye->AddComponent<CircleCollider>()->radius = 0.3f;

    GameObject* look = BossKit::Look(*o, "boss_corkscrew", {4.2f, 2.6f}, 24);
    // The same size as the body art and one order higher, so it covers it exactly. The events and
    // the tint find it by the name "Shell".
    SceneKit::SpriteObject(look, "Shell", "boss_corkscrew_shell", {4.2f, 2.6f}, "Foreground", 25);
    look->AddComponent<Animator>()->controller = RolfLook();
    auto* sprite = look->GetComponent<SpriteRenderer>();
    auto* shellSprite = look->FindChild("Shell")->GetComponent<SpriteRenderer>();
    // The colour setter writes to both sprites, so the hit tint and the death fade cover the shell
    // as well.
    look->GetComponent<Animator>()->SetLook({nullptr,
                                             [sprite, shellSprite](Color c) {
                                                 sprite->color = c;
                                                 shellSprite->color = c;
                                             },
                                             [] { return Color::White(); }});

    // The marker is placed every frame; its art pulses on a child, on top of that.
    GameObject* marker = Engine::Current().CreateObject("HeightArrow", o);
    GameObject* pointer =
        SceneKit::SpriteObject(marker, "Pointer", "boss_arrow", {1.5f, 1.2f}, "Foreground", 40);
    pointer->AddComponent<Animator>()->controller = ArrowPulse();
    SceneKit::BindLook(pointer);
    marker->SetActive(false);
    auto* arrow = o->AddComponent<Arrow>();
    arrow->arrow = marker;

    auto* rolf = o->AddComponent<CorkScrew>();
    BossKit::ApplyBase(*rolf, corkScrew);
    rolf->seekTime = corkScrewSeekTime;
    rolf->arrow = arrow;

    BossKit::AddSpeech(*o, rig, {-1.2f, 0.9f, 0}, RolfLines());
    BossKit::AddBoss(*rolf, rig, 1.6f);
    return rolf;
}
