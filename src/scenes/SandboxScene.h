#pragma once

// A showcase of the engine's drawing and widgets, kept as a tool: a camera, sprites
// on each layer (one turning, one tinted and translucent), texts, and one of each
// widget wired to something visible. Registered as the "Sandbox" scene.
void BuildSandboxScene();
