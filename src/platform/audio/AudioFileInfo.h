#pragma once
#include <string>

// Reads how long a sound file plays from its headers, without decoding it, for
// the headless backend that must know when a clip ends. Knows PCM WAV and Ogg Vorbis.
class AudioFileInfo {
public:
    // False when the file is missing, of another kind or malformed.
    static bool ReadLength(const std::string& path, float& seconds);
};
