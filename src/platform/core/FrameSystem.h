#pragma once

// A system the frame loop drives at its fixed points: the input, the UI, the physics
// world and the audio are each one, assembled above the core and handed in
// (Engine::AddSystem). At each point the systems run in the order they were added.
//
// Frame order: ReadInput -> per fixed step (FixedUpdate of the components, then
// FixedStep) -> Update, routines and delayed calls -> LateUpdate -> deferred destroys
// -> a requested scene load -> draw.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;

    // Before any component's step of the frame: this frame's input comes in.
    virtual void ReadInput() {}
    // Each fixed step, after the components' FixedUpdate: the world step and its
    // trigger callbacks.
    virtual void FixedStep(float /*step*/) {}
    // After routines and delayed calls, on unscaled time, so it runs on through a pause.
    virtual void LateUpdate(float /*unscaledDeltaTime*/) {}
};
