#pragma once

class InputSystem;

// Polls window or device events (or a script, or a pilot) into the input system once a frame.
class EventSource {
public:
    virtual ~EventSource() = default;
    virtual void Poll(InputSystem& input) = 0;
};
