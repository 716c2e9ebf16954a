#pragma once

class GameObject;
class GameUI;
class DebugMode;
class ScoreController;

// Builds the play scene's HUD under `canvas`: stage and mode, score, boss board and
// stage banner, countdown, message line, death timer, pause button, the pause, game
// over, level complete and credits panels, the boss bar slot and the debug display.
GameUI* BuildHud(GameObject* canvas, ScoreController* score);
DebugMode* BuildDebugDisplay(GameObject* canvas);
