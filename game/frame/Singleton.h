#pragma once

namespace game {

/// The base of the game's services: one shared instance of each service type, made on first use through
/// its parameterless constructor and kept for the whole run. Main thread only, so no locking.
///
/// A service derives from Singleton<Itself> and reaches its instance with `Instance()`.
template <typename T>
class Singleton {
public:
    static T& Instance() {
        static T* shared = new T();  // kept for the run: services outlive every scene and window
        return *shared;
    }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};

}  // namespace game
