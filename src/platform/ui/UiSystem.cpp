#include "platform/ui/UiSystem.h"

Widget* UiSystem::HitTest(Vector2) const { return nullptr; }
void UiSystem::ProcessInput(InputSystem&) {}
