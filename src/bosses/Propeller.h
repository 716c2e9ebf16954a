#pragma once
#include "platform/core/Scene.h"

class AudioController;

// Cpt. Quill's propeller: its spin animation calls PlayAudio once a turn for the rotor's beat.
class Propeller : public Component {
public:
    Ref<AudioController> audioController;

    void PlayAudio();

protected:
    void Start() override;
};
