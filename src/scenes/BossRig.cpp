/*
 * Assembles the parts all bosses share and hands them out through one BossRig. BuildBossRig runs
 * first: it creates the controller, hangs the entry points under the camera, fills the HUD panel
 * and places the loot point. A template then makes its root with BossObject, adds its component
 * and art, copies its numbers with ApplyBase and passes the rig to AddBoss, which switches the
 * root off. AddSpeech can give it a bubble. The rig holds plain pointers, so every boss it wires
 * writes to the same health bar, name and loot point.
 */
#include "scenes/BossRig.h"

#include <memory>

#include "bosses/BossController.h"
#include "bosses/Bosses.h"
#include "bosses/PropManTargetPoint.h"
#include "bosses/Speech.h"
#include "frontend/GameUI.h"
#include "frontend/ScreenFollow.h"
#include "game/CameraController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/BossValues.h"
#include "scenes/HazardTemplates.h"
#include "scenes/PlayRig.h"
#include "scenes/PlayerTemplate.h"
#include "scenes/SceneAnimations.h"
#include "scenes/SceneKit.h"

using namespace SceneKit;
using Controller = std::shared_ptr<AnimatorController>;

namespace {
constexpr Color kBossFill{0.92f, 0.26f, 0.24f, 1};
constexpr Color kInk{0.12f, 0.14f, 0.25f, 1};
// The bubble on the HUD, in canvas units: room for two short lines at a readable size.
constexpr Vector2 kBubbleSize{264, 150};

// The position is local to `parent`; with a null parent, as for the loot point, the object stands
// on its own and follows nothing.
GameObject* Point(GameObject* parent, const char* name, Vector3 at) {
    GameObject* o = Engine::Current().CreateObject(name, parent);
    o->transform.SetLocalPosition(at);
    return o;
}

// A propeller man's entry: its collider measures how far outside the view it sits.
GameObject* PropManPoint(GameObject* camera, const char* name, bool top) {
    // No position is set here, unlike for the other entry points: only the collider size and the
    // top or bottom flag are given.
    GameObject* o = BossKit::TargetPointObject(camera, name, BossValues::propManPointSize);
    o->AddComponent<PropManTargetPoint>()->isTopEntry = top;
    return o;
}

// The bubble pops up while "Talk" holds and shrinks away after.
Controller BubbleLook() {
    // Built on the first call and then shared by every bubble, so a change to these states changes
    // the speech of all bosses.
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("SpeechBubble");
        ctl->AddState("Hidden").Effect(AnimEffect::Alpha(0, 0));
        ctl->AddState("Pop", 0.25f)
            .Effect(AnimEffect::Scale({0.3f, 0.3f, 1}, {1, 1, 1}, Ease::EaseOut))
            .Effect(AnimEffect::Alpha(0, 1));
        ctl->AddState("Talking").Effect(AnimEffect::Alpha(1, 1));
        ctl->AddState("Close", 0.2f)
            .Effect(AnimEffect::Scale({1, 1, 1}, {0.6f, 0.6f, 1}, Ease::EaseIn))
            .Effect(AnimEffect::Alpha(1, 0));
        // Only Hidden and Talking listen to "Talk"; Pop and Close run to their end first. If
        // "Talk" is true for just 0.1 s, the bubble still pops for 0.25 s, passes through Talking
        // and closes for 0.2 s.
        ctl->AddTransition("Hidden", "Pop").When(AnimCondition::Bool("Talk", true));
        ctl->AddTransition("Pop", "Talking").WithExitTime();
        ctl->AddTransition("Talking", "Close").When(AnimCondition::Bool("Talk", false));
        ctl->AddTransition("Close", "Hidden").WithExitTime();
        return ctl;
    }();
    return c;
}

// The rows are stacked by hand inside the 70-unit panel: the name takes 0 to 28 and the bar 30 to
// 68, so a taller name or bar needs a taller panel.
void FillHealthPanel(BossRig& rig, GameObject* panel) {
    if (auto* rect = panel->GetComponent<RectTransform>()) rect->Place({0.5f, 0}, {0, 70}, {560, 70});
    rig.nameText = AddText(UiObject(panel, "BossName", {0.5f, 0}, {0, 0}, {560, 28}), "", 22, Color::White(),
                           TextAnchor::MiddleCenter, true);
    GameObject* back = UiObject(panel, "BossHealthBar", {0.5f, 0}, {0, 30}, {560, 38});
    // The bar is only for show, so it must not catch pointer input meant for what lies beneath it.
    AddImage(back, "ui_bar_back")->raycastTarget = false;
    Image* fill = AddImage(UiStretch(back, "BossHealthFill", 6, 6, 6, 6), "ui_bar_fill", kBossFill);
    fill->raycastTarget = false;
    // Health is shown by cutting the image off sideways, not by resizing it: a fillAmount of 0.5
    // draws half the bar, 1 all of it.
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 1;
    rig.healthFill = fill;
    rig.healthText = AddText(UiStretch(back, "BossHealthText"), "100 %", 18, Color::White(),
                             TextAnchor::MiddleCenter, true);
    // It waits above the top edge and slides down while a boss is in play.
    panel->AddComponent<Animator>()->controller = SceneAnimations::SlideWithBool("BossActive", {0, -180, 0});
    // Active even with no boss in play: the slide's offset, not the active flag, keeps the panel
    // out of view.
    panel->SetActive(true);
}
}  // namespace

GameObject* BossRig::EntryPoint(int index) const {
    // A missing controller or an index outside the list gives null, so callers must be ready for
    // it; with the seven points built below, 6 is the last valid index and 7 gives null.
    if (!controller || index < 0 || index >= static_cast<int>(controller->bossEntryPoint.size()))
        return nullptr;
    return controller->bossEntryPoint[static_cast<std::size_t>(index)].Get();
}

BossRig BuildBossRig(const PlayRig& play) {
    using namespace BossValues;
    BossRig rig;
    // Only the address is kept, so the PlayRig must outlive this rig and every later AddBoss or
    // AddSpeech call.
    rig.play = &play;
    GameObject* o = Engine::Current().CreateObject("BossController");
    rig.controller = o->AddComponent<BossController>();
    rig.controller->gameUi = play.gameUi;
    rig.cameraObject = play.camera ? play.camera->gameObject : nullptr;

    PhysicsLayers& layers = PhysicsWorld::Current().Layers();
    layers.SetLayerName(targetPointLayer, "TargetPoint");
    // The loop covers the layer's pairing with itself too, so two target points that overlap do
    // not touch either.
    for (int i = 0; i < PhysicsLayers::kCount; ++i) layers.IgnoreLayerCollision(targetPointLayer, i);
    GameObject* points = Engine::Current().CreateObject("BossEntryPoints", rig.cameraObject);
    // The place in this list is the index EntryPoint takes, so the order must not change. Points 2
    // to 6 are offsets from the camera's position and move along with it.
    rig.controller->bossEntryPoint = {
        PropManPoint(points, "BossEntryPoint0", true),    PropManPoint(points, "BossEntryPoint1", false),
        Point(points, "BossEntryPoint2", corkScrewEntry), Point(points, "BossEntryPoint3", spareEntry),
        Point(points, "BossEntryPoint4", bigBirdEntry),   Point(points, "BossEntryPoint5", tRexEntry),
        Point(points, "BossEntryPoint6", airshipEntry),
    };

    // Without a HUD panel the rig's health and name pointers stay null, and AddBoss passes those
    // nulls on to the boss.
    if (play.gameUi && play.gameUi->bossUi) {
        rig.healthPanel = play.gameUi->bossUi.Get();
        FillHealthPanel(rig, rig.healthPanel);
        rig.controller->bossUi = rig.healthPanel;
    }
    // No parent, so unlike the entry points this one stays put when the camera moves.
    rig.lootSpawnArea = Point(nullptr, "LootSpawnArea", lootSpawnArea);
    return rig;
}

namespace BossKit {
GameObject* BossObject(std::string_view displayName) {
    GameObject* o = Engine::Current().CreateObject(displayName);
    o->SetTag("Boss");
    auto* body = o->AddComponent<Rigidbody>();
    // Kinematic, so forces and hits do not push the boss about; its own code has to move it.
    body->bodyType = RigidbodyType::Kinematic;
    body->gravityScale = 0;
    body->constraints = RigidbodyConstraints::FreezeRotation;
    return o;
}

GameObject* TargetPointObject(GameObject* parent, std::string_view name, Vector2 size) {
    GameObject* o = Engine::Current().CreateObject(name, parent);
    o->SetLayer(BossValues::targetPointLayer);
    o->AddComponent<BoxCollider>()->size = size;
    return o;
}

GameObject* Look(GameObject& boss, std::string_view sprite, Vector2 size, int order) {
    return SpriteObject(&boss, "Look", sprite, size, "Foreground", order);
}

// Overwrites all ten fields, so a boss's own adjustments must come after this call. Values a
// BossBase leaves out arrive as its defaults: the airship names no factors and gets 1 for each.
void ApplyBase(Bosses& boss, const BossValues::BossBase& base) {
    boss.maxHealth = base.health;
    boss.damage = base.damage;
    boss.moveSpeed = base.speed;
    boss.pointsToAdd = base.points;
    boss.canEnrage = base.enrages;
    boss.bossRequiresImmunityCheck = base.immunityCheck;
    boss.canTalk = base.talks;
    boss.healthMultiplyer = base.healthFactor;
    boss.speedMultiplyer = base.speedFactor;
    boss.damageMultiplyer = base.damageFactor;
}

// `rig.play` is used unchecked, so the rig must come from BuildBossRig.
void AddBoss(Bosses& boss, const BossRig& rig, float textHeight) {
    const PlayRig& play = *rig.play;
    boss.camController = play.camera;
    boss.canvas = play.canvas;
    boss.floatingTextPrefab = FloatingTextPrefab();
    boss.generalTextPosition = Point(boss.gameObject, "GeneralTextPosition", {0, textHeight, 0});
    // Kept 0.7 above the general text so the two do not overlap: a `textHeight` of 2 puts them at
    // 2 and 2.7.
    boss.abilityTextPosition = Point(boss.gameObject, "AbilityTextPosition", {0, textHeight + 0.7f, 0});
    boss.healthUiBar = rig.healthFill;
    boss.hpText = rig.healthText;
    boss.nameText = rig.nameText;
    boss.name = boss.gameObject->Name();
    boss.lootSpawnArea = rig.lootSpawnArea;
    boss.commonLoot = CommonLoot();
    boss.rareLoot = RareLoot();
    // Comes last, once everything is wired, and takes the look and text anchors under the root out
    // of play with it.
    boss.gameObject->SetActive(false);
}

Speech* AddSpeech(GameObject& boss, const BossRig& rig, Vector3 anchor, SpeechLines lines) {
    auto* speech = boss.AddComponent<Speech>();
    speech->displayTime = BossValues::speechDisplayTime;
    speech->timeBetweenTalk = BossValues::speechTimeBetweenTalk;
    speech->opening = std::move(lines.opening);
    speech->taunts = std::move(lines.taunts);
    speech->hurt = std::move(lines.hurt);
    speech->victory = std::move(lines.victory);
    speech->deathCry = std::move(lines.deathCry);
    GameObject* canvas = rig.play->canvas;
    // With no canvas the boss still gets its lines and timings, but `speechBubble` and `dialog`
    // are left as the component set them.
    if (!canvas) return speech;
    // The anchor is a child of the boss and moves with it, while the bubble belongs to the canvas:
    // switching the boss off does not switch the bubble off. The pivot below puts the tail about
    // 232 units across the 264-unit width and 145 down the 150-unit height.
    GameObject* tail = Point(&boss, "SpeechAnchor", anchor);
    // The bubble's tail is its bottom-right corner: that corner follows the anchor.
    GameObject* bubble = UiObject(canvas, boss.Name() + " SpeechBubble", {0, 0}, {0, 0}, kBubbleSize);
    if (auto* rect = bubble->GetComponent<RectTransform>()) rect->pivot = {0.88f, 0.965f};
    Image* back = AddImage(bubble, "speech_bubble");
    back->raycastTarget = false;
    Text* dialog = AddText(UiObject(bubble, "Dialog", {0.5f, 0}, {0, 14}, {230, 88}), "", 17, kInk,
                           TextAnchor::MiddleCenter, true);
    auto* follow = bubble->AddComponent<ScreenFollow>();
    follow->target = tail;
    follow->canvas = canvas->GetComponent<Canvas>();
    auto* anim = bubble->AddComponent<Animator>();
    anim->controller = BubbleLook();
    // The fade reaches both the bubble and its words; each keeps its own colour.
    anim->SetLook({nullptr,
                   [back, dialog](Color c) {
                       back->color.a = c.a;
                       dialog->color.a = c.a;
                   },
                   [] { return Color::White(); }});
    speech->speechBubble = bubble;
    speech->dialog = dialog;
    return speech;
}

// Returned by value, so each boss holds its own list and can be given other loot after AddBoss
// without changing another's.
std::vector<Prefab> CommonLoot() {
    return {HazardTemplates::HealthPotionLoot(), HazardTemplates::PowerPotionLoot()};
}
std::vector<Prefab> RareLoot() { return {HazardTemplates::ParachuteLoot(), HazardTemplates::FlockLoot()}; }
}  // namespace BossKit
