#include "scenes/PlayerTemplate.h"

#include <memory>
#include <string>

#include "frontend/Ads.h"
#include "frontend/GameUI.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FloatingText.h"
#include "player/GhostMode.h"
#include "player/LazerGun.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/Projectile.h"
#include "player/RocketPack.h"
#include "player/Traits.h"
#include "progression/PlayerName.h"
#include "progression/PlayerStatistics.h"
#include "progression/StoredKeys.h"
#include "scenes/PlayRig.h"
#include "scenes/PlayerValues.h"
#include "scenes/SceneAnimations.h"
#include "scenes/SceneKit.h"

using namespace SceneKit;
using Controller = std::shared_ptr<AnimatorController>;

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kHealthFill{0.36f, 0.9f, 0.42f, 1};
constexpr Color kAmmoFill{0.26f, 0.95f, 1, 1};
constexpr Color kCoolingTint{0.42f, 0.42f, 0.5f, 0.85f};
// The art is drawn on one 100-pixels-to-the-unit sheet, so every part is placed by
// the centre of its own box on that sheet (y down there, up here).
constexpr float kArt = 0.01f;
Vector3 Art(float x, float y) { return {x * kArt, -y * kArt, 0}; }
Vector2 ArtSize(float w, float h) { return {w * kArt, h * kArt}; }

// ---- Looks ---------------------------------------------------------------------------------

// The player's own animator: a red flash on a hit, a green pulse while poisoned, the
// muzzle flash on a shot, and a grey tumble on death. Its tint goes to every sprite
// that ghost mode hides, keeping each sprite's alpha so the ghost stays unseen.
Controller PlayerLook() {
    auto c = std::make_shared<AnimatorController>("PlayerLook");
    c->AddState("Flying");
    c->AddState("Hit", 0.3f).Effect(AnimEffect::Tint({1, 0.25f, 0.25f, 1}, kWhite, Ease::EaseOut).Flashing());
    c->AddState("Poisoned", 1.0f, true)
        .Effect(AnimEffect::Tint(kWhite, {0.55f, 1, 0.45f, 1}, Ease::PingPong));
    c->AddState("Shoot", 0.08f).At(0, [](Animator& a) {
        if (GameObject* flash = a.gameObject->FindChild("Gun/MuzzleFlash"))
            if (auto* anim = flash->GetComponent<Animator>()) anim->SetTrigger("Flash");
    });
    c->AddState("Dead", 0.8f)
        .Effect(AnimEffect::Tint(kWhite, {0.55f, 0.55f, 0.6f, 1}))
        .Effect(AnimEffect::Rotation(0, 80, Ease::EaseIn));
    for (const char* from : {"Flying", "Poisoned", "Shoot"})
        c->AddTransition(from, "Hit").When(AnimCondition::Trigger("Hit"));
    for (const char* from : {"Flying", "Poisoned", "Hit"})
        c->AddTransition(from, "Shoot").When(AnimCondition::Trigger("Shoot"));
    c->AddTransition("Flying", "Poisoned").When(AnimCondition::Bool("IsPoisoned", true));
    c->AddTransition("Poisoned", "Flying").When(AnimCondition::Bool("IsPoisoned", false));
    c->AddTransition("Hit", "Flying").WithExitTime();
    c->AddTransition("Shoot", "Flying").WithExitTime();
    c->AddAnyStateTransition("Dead").When(AnimCondition::Trigger("Death")).NotToSelf();
    return c;
}

// A thruster flame hangs from its nozzle (the animated object) and grows with the climb.
Controller ThrusterFlame() {
    auto c = std::make_shared<AnimatorController>("ThrusterFlame");
    c->AddState("Idle", 0.35f, true)
        .Effect(AnimEffect::Scale({0.8f, 0.45f, 1}, {0.9f, 0.6f, 1}, Ease::PingPong))
        .Effect(AnimEffect::Alpha(0.75f, 0.75f));
    c->AddState("Burn", 0.12f, true)
        .Effect(AnimEffect::Scale({1, 1, 1}, {1.1f, 1.3f, 1}, Ease::PingPong))
        .Effect(AnimEffect::Alpha(1, 1));
    c->AddState("Off", 0.3f)
        .Effect(AnimEffect::Scale({0.6f, 0.4f, 1}, {0.1f, 0.1f, 1}))
        .Effect(AnimEffect::Alpha(1, 0));
    c->AddTransition("Idle", "Burn").When(AnimCondition::Float("Velocity", AnimCompare::Greater, 0.2f));
    c->AddTransition("Burn", "Idle").When(AnimCondition::Float("Velocity", AnimCompare::Less, 0.2f));
    c->AddAnyStateTransition("Off").When(AnimCondition::Trigger("ThrustersOff")).NotToSelf();
    return c;
}

// The gun arm swings up from the hip when the gun is raised.
Controller GunArm() {
    auto c = std::make_shared<AnimatorController>("GunArm");
    constexpr float kLowered = -55;
    c->AddState("Lowered").Effect(AnimEffect::Rotation(kLowered, kLowered));
    c->AddState("Raising", 0.18f).Effect(AnimEffect::Rotation(kLowered, 0, Ease::EaseOut));
    c->AddState("Raised");
    c->AddState("Lowering", 0.3f).Effect(AnimEffect::Rotation(0, kLowered, Ease::EaseInOut));
    c->AddTransition("Lowered", "Raising").When(AnimCondition::Bool("WeaponUp", true));
    c->AddTransition("Raising", "Raised").WithExitTime();
    c->AddTransition("Raised", "Lowering").When(AnimCondition::Bool("WeaponUp", false));
    c->AddTransition("Lowering", "Lowered").WithExitTime();
    return c;
}

Controller MuzzleFlash() {
    auto c = std::make_shared<AnimatorController>("MuzzleFlash");
    c->AddState("Dark").Effect(AnimEffect::Alpha(0, 0));
    c->AddState("Flash", 0.1f)
        .Effect(AnimEffect::Alpha(1, 0, Ease::EaseIn))
        .Effect(AnimEffect::Scale({0.6f, 0.6f, 1}, {1.3f, 1.3f, 1}, Ease::EaseOut));
    c->AddAnyStateTransition("Flash").When(AnimCondition::Trigger("Flash"));
    c->AddTransition("Flash", "Dark").WithExitTime();
    return c;
}

// The health fill glows when the player is healed.
Controller HealthGlow(Color rest) {
    auto c = std::make_shared<AnimatorController>("HealthGlow");
    c->AddState("Steady");
    c->AddState("Glow", 0.5f).Effect(AnimEffect::Tint({0.85f, 1, 0.85f, 1}, rest, Ease::EaseOut));
    c->AddAnyStateTransition("Glow").When(AnimCondition::Trigger("HealthIncrease"));
    c->AddTransition("Glow", "Steady").WithExitTime();
    return c;
}

// The fire control and its ammo bar slide in from the right while the gun is raised;
// the bar glows as a shot comes back.
Controller PowerBarSlide(Vector3 hidden, Color rest) {
    auto c = std::make_shared<AnimatorController>("PowerBar");
    c->AddState("Lowered").Effect(AnimEffect::Offset(hidden, hidden));
    c->AddState("Raising", 0.25f).Effect(AnimEffect::Offset(hidden, {}, Ease::EaseOut));
    c->AddState("Raised");
    c->AddState("Recharged", 0.35f).Effect(AnimEffect::Tint(kWhite, rest, Ease::EaseOut));
    c->AddState("Lowering", 0.25f).Effect(AnimEffect::Offset({}, hidden, Ease::EaseIn));
    c->AddTransition("Lowered", "Raising").When(AnimCondition::Bool("WeaponUp", true));
    c->AddTransition("Raising", "Raised").WithExitTime();
    c->AddTransition("Raised", "Recharged").When(AnimCondition::Trigger("PowerIncrease"));
    c->AddTransition("Recharged", "Raised").WithExitTime();
    for (const char* from : {"Raised", "Recharged"})
        c->AddTransition(from, "Lowering").When(AnimCondition::Bool("WeaponUp", false));
    c->AddTransition("Lowering", "Lowered").WithExitTime();
    return c;
}

// An ability button rises into view while bool `shown` holds and greys out while
// "OnCD"; its cooldown number clears when it is ready again.
Controller AbilityButton(const char* shown) {
    auto c = std::make_shared<AnimatorController>(std::string("Ability") + shown);
    const Vector3 hidden{0, 220, 0};
    auto clearCooldown = [](Animator& a) {
        if (GameObject* cd = a.gameObject->FindChild("CDText"))
            if (auto* t = cd->GetComponent<Text>()) t->SetText("");
    };
    c->AddState("Hidden").Effect(AnimEffect::Offset(hidden, hidden));
    c->AddState("SlideIn", 0.3f).Effect(AnimEffect::Offset(hidden, {}, Ease::EaseOut));
    c->AddState("Ready").At(0, clearCooldown);
    c->AddState("Cooling").Effect(AnimEffect::Tint(kCoolingTint, kCoolingTint));
    c->AddState("SlideOut", 0.3f).Effect(AnimEffect::Offset({}, hidden, Ease::EaseIn));
    c->AddTransition("Hidden", "SlideIn").When(AnimCondition::Bool(shown, true));
    c->AddTransition("SlideIn", "Ready").WithExitTime();
    c->AddTransition("Ready", "Cooling").When(AnimCondition::Bool("OnCD", true));
    c->AddTransition("Cooling", "Ready").When(AnimCondition::Bool("OnCD", false));
    for (const char* from : {"Ready", "Cooling"})
        c->AddTransition(from, "SlideOut").When(AnimCondition::Bool(shown, false));
    c->AddTransition("SlideOut", "Hidden").WithExitTime();
    return c;
}

// Numbers drift up and to one side (Val 1 left, 2 right) and fade; messages (Val 3)
// pop, rise slowly and stay a little longer. All are gone well inside the 4 s lifetime.
Controller FloatingMotion() {
    auto c = std::make_shared<AnimatorController>("FloatingText");
    c->AddState("Idle");
    c->AddState("Left", 1.4f)
        .Effect(AnimEffect::Offset({}, {-55, -110, 0}, Ease::EaseOut))
        .Effect(AnimEffect::Alpha(1, 1).Between(0, 0.55f))
        .Effect(AnimEffect::Alpha(1, 0).Between(0.55f, 1));
    c->AddState("Right", 1.4f)
        .Effect(AnimEffect::Offset({}, {55, -110, 0}, Ease::EaseOut))
        .Effect(AnimEffect::Alpha(1, 1).Between(0, 0.55f))
        .Effect(AnimEffect::Alpha(1, 0).Between(0.55f, 1));
    c->AddState("Message", 2.4f)
        .Effect(AnimEffect::Offset({}, {0, -70, 0}, Ease::EaseOut))
        .Effect(AnimEffect::Scale({0.5f, 0.5f, 1}, {1, 1, 1}, Ease::EaseOut).Between(0, 0.08f))
        .Effect(AnimEffect::Alpha(1, 1).Between(0, 0.7f))
        .Effect(AnimEffect::Alpha(1, 0).Between(0.7f, 1));
    c->AddState("Gone").Effect(AnimEffect::Alpha(0, 0));
    c->AddTransition("Idle", "Left").When(AnimCondition::Int("Val", AnimCompare::Equals, 1));
    c->AddTransition("Idle", "Right").When(AnimCondition::Int("Val", AnimCompare::Equals, 2));
    c->AddTransition("Idle", "Message").When(AnimCondition::Int("Val", AnimCompare::Equals, 3));
    for (const char* from : {"Left", "Right", "Message"}) c->AddTransition(from, "Gone").WithExitTime();
    return c;
}

// ---- Templates -----------------------------------------------------------------------------

Prefab BoltPrefab(const char* name, Vector2 size, Color tint, float speed) {
    return {name, [size, tint, speed](GameObject& root) {
                root.SetTag("LazerBolt");
                root.SetLayer(PlayerValues::boltLayer);
                root.AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
                root.AddComponent<BoxCollider>()->size = {size.x * 0.9f, size.y * 0.8f};
                AddSprite(&root, "laser_bolt", size, "Foreground", 15)->color = tint;
                auto* bolt = root.AddComponent<Projectile>();
                bolt->moveSpeed = speed;
                bolt->deathTimer = PlayerValues::boltLifetime;
                bolt->bullet = false;
            }};
}

// The player, its loot catcher and its own bolts never meet one another, nor do two bolts.
void SetUpLayers() {
    using namespace PlayerValues;
    PhysicsLayers& layers = PhysicsWorld::Current().Layers();
    layers.SetLayerName(playerLayer, "Player");
    layers.SetLayerName(boltLayer, "PlayerBolt");
    layers.SetLayerName(catcherLayer, "LootCatcher");
    layers.IgnoreLayerCollision(playerLayer, boltLayer);
    layers.IgnoreLayerCollision(boltLayer, boltLayer);
    layers.IgnoreLayerCollision(catcherLayer, playerLayer);
    layers.IgnoreLayerCollision(catcherLayer, boltLayer);
}

// One drawn piece of the pilot's figure (pack, body, helmet, gun...): a sprite child on
// the player's layer, listed among the sprites that ghost mode fades.
GameObject* FigurePiece(GameObject* parent, const char* name, const char* sprite, Vector2 size, int order,
                        Vector3 at, std::vector<Ref<SpriteRenderer>>& sprites) {
    GameObject* o = SpriteObject(parent, name, sprite, size, "Foreground", order, at);
    o->SetLayer(PlayerValues::playerLayer);
    sprites.push_back(o->GetComponent<SpriteRenderer>());
    return o;
}

GameObject* Thruster(GameObject* pack, const char* name, Vector3 nozzle) {
    GameObject* t = Engine::Current().CreateObject(name, pack);
    t->transform.SetLocalPosition(nozzle);
    GameObject* flame =
        SpriteObject(t, "Flame", "thruster_flame", ArtSize(22, 50), "Foreground", 17, Art(0, 25));
    auto* sprite = flame->GetComponent<SpriteRenderer>();
    sprite->color = {1, 0.7f, 0.3f, 1};  // a hot orange that reads against the pale sky
    auto* anim = t->AddComponent<Animator>();
    anim->controller = ThrusterFlame();
    anim->SetLook({nullptr, [sprite](Color c) { sprite->color = c; }, [sprite] { return sprite->color; }});
    return t;
}

// A bar on the HUD: a back plate and a fill that shows a share, with its percentage.
struct Bar {
    GameObject* root;
    Image* fill;
    Text* text;
};
Bar MakeBar(GameObject* parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size, Color fillColor) {
    GameObject* back = UiObject(parent, name, anchor, at, size);
    AddImage(back, "ui_bar_back")->raycastTarget = false;
    GameObject* fillObject = UiStretch(back, std::string(name) + "Fill", 6, 6, 6, 6);
    Image* fill = AddImage(fillObject, "ui_bar_fill", fillColor);
    fill->raycastTarget = false;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 1;
    Text* text = AddText(UiStretch(back, std::string(name) + "Text"), "100 %", 18, kWhite,
                         TextAnchor::MiddleCenter, true);
    return {back, fill, text};
}

GameObject* AbilityButtonObject(GameObject* canvas, const char* name, const char* icon, const char* shown,
                                Vector2 at, Ref<Text>& cooldownText) {
    GameObject* o = UiObject(canvas, name, {1, 1}, at, {112, 112});
    AddButton(o, icon, "", 0);
    o->AddComponent<Animator>()->controller = AbilityButton(shown);
    BindWidgetLook(o);
    Text* cd = AddText(UiStretch(o, "CDText"), "", 38, kWhite, TextAnchor::MiddleCenter, true);
    cooldownText = cd;
    return o;
}
// The character's scene objects, back to front: rocket pack and flames, body, face,
// helmet, mouth, gun arm; then the ghost costume, the loot catcher and the text anchors.
struct Figure {
    PolygonCollider* bounds;
    std::vector<Ref<SpriteRenderer>> sprites;  // everything ghost mode hides
    GameObject* head;
    SpriteRenderer* mouth;
    Animator* gunArm;
    GameObject* muzzle;
    GameObject* costume;
    CircleCollider* catcher;
    GameObject* generalAnchor;
    GameObject* abilityAnchor;
};

Figure BuildFigure(GameObject* o) {
    using namespace PlayerValues;
    Engine& engine = Engine::Current();
    Figure f{};
    auto* body = o->AddComponent<Rigidbody>();
    body->bodyType = RigidbodyType::Kinematic;  // the flight controls release it after the countdown
    body->mass = bodyMass;
    body->constraints = RigidbodyConstraints::FreezeRotation;
    f.bounds = o->AddComponent<PolygonCollider>();
    f.bounds->points = {{-0.42f, -halfHeight}, {0.3f, -halfHeight}, {0.44f, -0.3f}, {0.46f, 0.4f},
                        {0.3f, halfHeight},    {-0.2f, halfHeight}, {-0.5f, 0.3f},  {-0.5f, -0.45f}};

    GameObject* pack =
        FigurePiece(o, "RocketPack", "rocket_pack", ArtSize(40, 70), 18, Art(-30, 5), f.sprites);
    pack->AddComponent<RocketPack>()->thrusters = {Thruster(pack, "ThrusterLeft", Art(-6, 28)),
                                                   Thruster(pack, "ThrusterRight", Art(6, 32))};
    FigurePiece(o, "Body", "player_body", ArtSize(76, 104), 20, Art(-2, 28), f.sprites);
    f.head = FigurePiece(o, "Head", "helmet_plain", ArtSize(72, 64), 22, Art(8, -50), f.sprites);
    FigurePiece(f.head, "Face", "player_head", ArtSize(60, 60), 21, Art(0, 6), f.sprites);
    GameObject* mouth =
        FigurePiece(f.head, "Mouth", "mouth_smile", ArtSize(24, 20), 23, Art(16, 20), f.sprites);
    f.mouth = mouth->GetComponent<SpriteRenderer>();
    GameObject* gun = FigurePiece(o, "Gun", "gun", ArtSize(128, 52), 24, Art(8, -10), f.sprites);
    f.gunArm = gun->AddComponent<Animator>();
    f.gunArm->controller = GunArm();
    GameObject* flash =
        SpriteObject(gun, "MuzzleFlash", "muzzle_flash", ArtSize(44, 44), "Foreground", 25, Art(64, -4));
    flash->AddComponent<Animator>()->controller = MuzzleFlash();
    BindLook(flash);
    f.muzzle = engine.CreateObject("Muzzle", gun);
    f.muzzle->transform.SetLocalPosition(Art(110, -4));

    f.costume = SpriteObject(o, "GhostCostume", "ghost_costume", ArtSize(160, 192), "Foreground", 30);
    f.costume->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0.9f};
    f.costume->AddComponent<Animator>()->controller = SceneAnimations::Bob(0.08f, 1.4f);

    // Loot homes in on the catcher. It sits inside the body outline, so anything that
    // reaches it has already touched the player; its own body keeps its contacts from
    // being reported to the player a second time.
    GameObject* catcher = engine.CreateObject("LootCatcher", o);
    catcher->SetTag("LootCatcher");
    catcher->SetLayer(catcherLayer);
    catcher->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    f.catcher = catcher->AddComponent<CircleCollider>();
    f.catcher->radius = 0.3f;

    f.generalAnchor = engine.CreateObject("GeneralTextPosition", o);
    f.generalAnchor->transform.SetLocalPosition({0.2f, textAnchorHeight, 0});
    f.abilityAnchor = engine.CreateObject("AbilityTextPosition", o);
    f.abilityAnchor->transform.SetLocalPosition({0.2f, abilityTextHeight, 0});
    return f;
}

// The player's widgets on the HUD canvas.
struct PlayerHud {
    Text* name;
    Bar health;
    Animator* healthGlow;
    Button* fire;
    Bar ammo;
    Animator* powerBar;
    GameObject* ghost;
    GameObject* flock;
    GameObject* airDrop;
};

PlayerHud BuildPlayerHud(GameObject* canvas, GameUI* ui, const std::string& pilot) {
    PlayerHud hud{};
    // Top left under the stage: name, health bar and percentage.
    GameObject* panel = UiObject(canvas, "PlayerPanel", {0, 0}, {24, 96}, {360, 76});
    hud.name = AddText(UiObject(panel, "NameText", {0, 0}, {44, 0}, {300, 28}), pilot, 22, kWhite,
                       TextAnchor::MiddleLeft, true);
    AddImage(UiObject(panel, "HeartIcon", {0, 0}, {0, 32}, {38, 38}), "ui_heart")->raycastTarget = false;
    hud.health = MakeBar(panel, "HealthBar", {0, 0}, {44, 32}, {300, 38}, kHealthFill);
    hud.healthGlow = hud.health.fill->gameObject->AddComponent<Animator>();
    hud.healthGlow->controller = HealthGlow(kHealthFill);
    BindWidgetLook(hud.health.fill->gameObject);

    // Bottom right: the fire control with the ammo bar above it, and the abilities beside it.
    GameObject* powerGroup = UiStretch(canvas, "PowerBar");
    hud.fire =
        AddButton(UiObject(powerGroup, "FireButton", {1, 1}, {-24, -24}, {150, 150}), "icon_fire", "", 0);
    hud.ammo = MakeBar(powerGroup, "AmmoBar", {1, 1}, {-24, -184}, {230, 34}, kAmmoFill);
    hud.powerBar = powerGroup->AddComponent<Animator>();
    hud.powerBar->controller = PowerBarSlide({420, 0, 0}, kAmmoFill);
    Image* ammoFill = hud.ammo.fill;
    hud.powerBar->SetLook(
        {nullptr, [ammoFill](Color c) { ammoFill->color = c; }, [ammoFill] { return ammoFill->color; }});

    Ref<Text> unused;
    hud.ghost = AbilityButtonObject(canvas, "GhostButton", "icon_ghost", "Ghost", {-196, -34},
                                    ui ? ui->ghostCDText : unused);
    hud.flock = AbilityButtonObject(canvas, "FlockButton", "icon_flock", "Flock", {-322, -34},
                                    ui ? ui->flockCDText : unused);
    hud.airDrop = AbilityButtonObject(canvas, "AirDropButton", "icon_airdrop", "AirDrop", {-448, -34},
                                      ui ? ui->airDropCDText : unused);
    return hud;
}

// The cheat-death panel's choice: fly on with 12% health and two seconds of cover.
void FillCheatDeathPanel(GameObject* panel, GameController* game) {
    AddText(UiObject(panel, "CheatDeathText", {0.5f, 0.5f}, {0, -20}, {480, 90}),
            "A killing blow!\nFly on with 12% health?", 24, kWhite, TextAnchor::MiddleCenter);
    GameObject* revive = UiObject(panel, "ReviveButton", {0.5f, 1}, {0, -40}, {300, 76});
    // The revive goes through the advertisement rationing.
    AddButton(revive, "ui_button", "Revive", 28, {0.3f, 0.8f, 0.45f, 1})
        ->onClick.AddListener([game = Ref<GameController>(game)] {
            if (game && game->ads) game->ads->ShowReviveAd();
        });
}
}  // namespace

Prefab FloatingTextPrefab() {
    return {"FloatingText", [motion = FloatingMotion()](GameObject& root) {
                root.AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {460, 60});
                Text* text = AddText(&root, "", 18, kWhite, TextAnchor::MiddleCenter, true);
                text->wrap = false;
                auto* anim = root.AddComponent<Animator>();
                anim->controller = motion;
                // Only the fade is animated: the colour is the one SetText chose.
                anim->SetLook(
                    {nullptr, [text](Color c) { text->color.a = c.a; }, [text] { return text->color; }});
                auto* floating = root.AddComponent<FloatingText>();
                floating->anim = anim;
                floating->txt = text;
                floating->damage = PlayerValues::damageText;
                floating->heal = PlayerValues::healText;
                floating->message = PlayerValues::messageText;
                floating->msgTextSize = PlayerValues::enragedTextSize;
            }};
}

GameObject* BuildPlayer(const PlayRig& rig) {
    using namespace PlayerValues;
    SetUpLayers();
    GameObject* o = Engine::Current().CreateObject("Player");
    o->SetTag("Player");
    o->SetLayer(playerLayer);
    Figure figure = BuildFigure(o);
    GameUI* ui = rig.gameUi;
    std::string pilot = PlayerName::Clean(Prefs::GetString(StoredKeys::PlayerName, "Pilot"));
    if (pilot.empty()) pilot = "Pilot";
    const PlayerHud hud = BuildPlayerHud(rig.canvas, ui, pilot);

    // The components. The player's own animator is on its object, so it is found first.
    auto* look = o->AddComponent<Animator>();
    look->controller = PlayerLook();
    auto* player = o->AddComponent<Player>();
    o->AddComponent<PlayerStatistics>();
    auto* traits = o->AddComponent<Traits>();
    auto* gun = o->AddComponent<LazerGun>();
    auto* ghost = o->AddComponent<GhostMode>();
    o->AddComponent<PlayerController>();

    player->name = pilot;
    player->maxHealth = baseHealth;
    player->camController = rig.camera;
    player->gameUi = ui;
    player->canvas = rig.canvas;
    player->floatingTextPrefab = FloatingTextPrefab();
    player->generalTextPosition = figure.generalAnchor;
    player->abilityTextPosition = figure.abilityAnchor;
    player->healthUiBar = hud.health.fill;
    player->hpText = hud.health.text;
    player->nameText = hud.name;
    player->healthAnim = hud.healthGlow;
    player->airDrop = hud.airDrop;
    player->flock = hud.flock;
    player->actualFlockTimer = flockCooldown;
    player->head = figure.head;
    player->helmets = {"helmet_plain", "helmet_red"};
    player->mouth = figure.mouth;
    player->expressions = {"mouth_smile", "mouth_grit", "mouth_open"};

    traits->gameUi = ui;
    traits->weaponUnlocked = weaponUnlocked;

    gun->gunTrigger = figure.gunArm;
    gun->powerBar = hud.powerBar;
    gun->projectilePrefab = BoltPrefab("LazerBolt", ArtSize(90, 24), kWhite, boltSpeed);
    gun->extraProjectilePrefab =
        BoltPrefab("ExtraLazerBolt", ArtSize(76, 20), {1, 0.85f, 0.35f, 1}, extraBoltSpeed);
    gun->projectileExitPoint = figure.muzzle;
    gun->powerBarImage = hud.ammo.fill;
    gun->powerBarText = hud.ammo.text;
    gun->maxAmmo = maxAmmo;

    ghost->ghostTrigger = hud.ghost->GetComponent<Animator>();
    ghost->playerColliders = {figure.bounds, figure.catcher};
    ghost->playerSprites = figure.sprites;
    ghost->ghostCostume = figure.costume;
    // Tint every part ghost mode hides, leaving each part's alpha to ghost mode.
    look->SetLook({nullptr,
                   [ghost](Color c) {
                       for (const Ref<SpriteRenderer>& s : ghost->playerSprites)
                           if (s) s->color = {c.r, c.g, c.b, s->color.a};
                   },
                   [] { return kWhite; }});

    // The HUD can outlive the player (a test, a scene torn down mid-press): each button
    // holds a handle and does nothing once its target is gone.
    hud.fire->onClick.AddListener([gun = Ref(gun)] {
        if (gun) gun->Fire();
    });
    hud.airDrop->GetComponent<Button>()->onClick.AddListener([traits = Ref(traits)] {
        if (traits) traits->CallAirDrop();
    });
    hud.flock->GetComponent<Button>()->onClick.AddListener([traits = Ref(traits)] {
        if (traits) traits->CallFlock();
    });
    hud.ghost->GetComponent<Button>()->onClick.AddListener([ghost = Ref(ghost)] {
        if (ghost) ghost->GhostModeON();
    });
    if (ui && ui->cheatDeathPanel) FillCheatDeathPanel(ui->cheatDeathPanel.Get(), rig.game);
    if (rig.game && rig.game->ads) rig.game->ads->traits = traits;

    if (rig.game) rig.game->player = player;
    return o;
}
