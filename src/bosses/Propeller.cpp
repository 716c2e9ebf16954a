/*
 * Looks the audio controller up once at Start; without one the rotor stays silent.
 */
#include "bosses/Propeller.h"

#include "frontend/AudioController.h"

void Propeller::Start() {
    Component::Start();
    audioController = AudioController::instance;
}

void Propeller::PlayAudio() {
    if (audioController) audioController->PlayAudioSFX("Rotor");
}
