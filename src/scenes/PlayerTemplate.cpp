#include "scenes/PlayerTemplate.h"

#include "frontend/GameUI.h"
#include "game/GameController.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/Traits.h"
#include "progression/PlayerStatistics.h"
#include "scenes/PlayRig.h"
#include "scenes/SceneKit.h"

GameObject* BuildPlayer(const PlayRig& rig) {
    GameObject* o = Engine::Current().CreateObject("Player");
    o->SetTag("Player");
    o->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    auto* bounds = o->AddComponent<PolygonCollider>();
    bounds->points = {{-0.45f, -0.8f}, {0.45f, -0.8f}, {0.45f, 0.8f}, {-0.45f, 0.8f}};
    SceneKit::SpriteObject(o, "Body", "player_body", {1.2f, 1.6f}, "Foreground", 20);
    auto* player = o->AddComponent<Player>();
    player->name = "Player";
    player->maxHealth = 100;
    o->AddComponent<PlayerStatistics>();
    o->AddComponent<Traits>();
    o->AddComponent<PlayerController>()->gameUi = rig.gameUi;
    if (rig.game) rig.game->player = player;
    return o;
}
