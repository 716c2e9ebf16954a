/*
 * Turns a click into onClick, with interactability checked before listeners run.
 */
#include "platform/ui/Button.h"

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}
