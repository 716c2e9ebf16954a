#pragma once

class Engine;

// Drawing happens behind this interface so that the frame loop does not know SDL.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(Engine& engine) = 0;
};
