#pragma once
#include <string>

// A sound asset, loaded once by name through AudioSystem::LoadClip and shared by
// every source that plays it. It lives as long as the audio system.
class AudioClip {
public:
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    float Length() const { return length; }  // seconds
    const std::string& Path() const { return path; }
    // The backend's decoded form of the clip; only audio backends read it.
    void* BackendData() const { return data; }

private:
    friend class AudioSystem;
    AudioClip() = default;

    std::string name;
    std::string path;
    float length = 0;
    void* data = nullptr;
};
