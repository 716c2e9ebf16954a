#pragma once

// The play scene "MainNewSet".
void BuildPlayScene();
