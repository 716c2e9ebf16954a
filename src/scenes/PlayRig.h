#pragma once

class GameObject;
class GameUI;
class GameController;
class CameraController;
class ObjectPooler;
class Canvas;

// The play scene's shared objects, handed to the template builders of the player,
// the hazards and the bosses so they can wire themselves in.
struct PlayRig {
    GameObject* canvas = nullptr;  // the HUD canvas
    GameUI* gameUi = nullptr;
    GameController* game = nullptr;
    CameraController* camera = nullptr;
    ObjectPooler* pooler = nullptr;
};
