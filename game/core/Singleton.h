// Base of the scene's one-per-type controllers. Instance returns the cached component, else
// finds one on an active object of the loaded scenes, else creates a host object for it;
// after a scene load the first access finds the new scene's object.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace spinshot {

template <typename T> class Singleton : public Component
{
public:
    static T& Instance()
    {
        if (cached.Get() == nullptr) {
            T* found = World::Current().FindObjectOfType<T>();
            if (found == nullptr)
                found = &GameObject::Create("(singleton) " + TypeName()).template AddComponent<T>();
            cached = Handle<T>(found);
        }
        return *cached.Get();
    }

    // The class name without its namespace, as the host object is named.
    static std::string TypeName()
    {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 ? demangled.get() : typeid(T).name();
        std::size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

private:
    static inline Handle<T> cached;
};

}  // namespace spinshot
