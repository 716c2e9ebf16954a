/*
 * Creates the four systems, hands them to the base engine and keeps references for the accessors.
 */
#include "platform/StandardEngine.h"

#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"

// Members initialise in declaration order, so input must stay declared before ui, which is built
// from it.
StandardEngine::StandardEngine(std::unique_ptr<PhysicsWorld> world)
    : input(AddSystem(std::make_unique<InputSystem>())),
      ui(AddSystem(std::make_unique<UiSystem>(input))),
      physics(AddSystem(world ? std::move(world) : std::make_unique<PhysicsWorld>())),
      audio(AddSystem(std::make_unique<AudioSystem>())) {}

void StandardEngine::AddEventSource(EventSource* s) { input.AddEventSource(s); }
void StandardEngine::RemoveEventSource(EventSource* s) { input.RemoveEventSource(s); }
