#pragma once

namespace vokri {

/// The base of a plain class `T` with one instance, made on first use and never destroyed.
template <class T>
class GKSingleton {
public:
    static T& Instance() {
        static T& s_instance = *new T();
        return s_instance;
    }
    static T& GetInstance() { return Instance(); }
};

}  // namespace vokri
