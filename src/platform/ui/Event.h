#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// A widget event: listeners are called in the order they were added. A listener
// may add listeners or remove them all while the event runs: additions wait for
// the next Invoke, and removal stops the listeners not yet called.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (depth > 0)
            pending.push_back(std::move(listener));
        else
            listeners.push_back(std::move(listener));
    }

    void RemoveAllListeners() {
        pending.clear();
        if (depth > 0)
            clearRequested = true;
        else
            listeners.clear();
    }

    void Invoke(Args... args) {
        ++depth;
        const std::size_t count = listeners.size();
        for (std::size_t i = 0; i < count && !clearRequested; ++i) listeners[i](args...);
        if (--depth == 0) {
            if (clearRequested) listeners.clear();
            clearRequested = false;
            for (Listener& l : pending) listeners.push_back(std::move(l));
            pending.clear();
        }
    }

    std::size_t ListenerCount() const { return (clearRequested ? 0 : listeners.size()) + pending.size(); }

private:
    std::vector<Listener> listeners;
    std::vector<Listener> pending;
    int depth = 0;
    bool clearRequested = false;
};
