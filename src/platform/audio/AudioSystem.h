#pragma once

// Owns the sound backend and the clip library.
class AudioSystem {
public:
    void Update(float unscaledDeltaTime);
};
