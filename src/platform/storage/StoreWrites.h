#pragma once

// Hears of every change that reached a stored file: a settings write or delete, a file
// written or deleted. The browser build copies the data folder into the page's lasting
// storage then, so a closed tab loses nothing; elsewhere nobody listens.
class StoreWrites {
public:
    using Listener = void (*)();
    // Null stops listening.
    static void SetListener(Listener listener);
    static void Written();
};
