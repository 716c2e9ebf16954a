#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

class AudioSystem;
class EventSource;
class InputSystem;
class UiSystem;

// The engine as the program, the browser page, the tests and the benchmarks run it: the
// frame loop with its four systems, added in this order so that they run in it at each
// point of the frame: the input system, the UI (fed by that input), the physics world
// and the audio system (headless until the program hands in a device backend). The
// backends for drawing and events are handed in on top (SetRenderer, AddEventSource).
//
// This is the one place that knows every system; the core knows none of them.
class StandardEngine : public Engine {
public:
    // `world` takes the physics world's place when given (a test's own, which may
    // record or change what each step does); a fresh PhysicsWorld otherwise.
    explicit StandardEngine(std::unique_ptr<PhysicsWorld> world = nullptr);

    InputSystem& Input() { return input; }
    UiSystem& Ui() { return ui; }
    PhysicsWorld& Physics() { return physics; }
    AudioSystem& Audio() { return audio; }

    // Event sources feed the input system, in the order added.
    void AddEventSource(EventSource* s);
    void RemoveEventSource(EventSource* s);

private:
    InputSystem& input;
    UiSystem& ui;
    PhysicsWorld& physics;
    AudioSystem& audio;
};
