/*
 * Removes its own object 2.5 seconds after starting.
 */
#include "game/Firework.h"

void Firework::Start() {
    Component::Start();
    Destroy(gameObject, 2.5f);
}
