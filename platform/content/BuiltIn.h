#pragma once

#include "platform/scene/Type.h"

/// The content that ships inside the app: the files below "resources/" in the package folder. The scene named "X" is
/// "resources/scenes/X.scene". Main thread only.
namespace vokri::engine::BuiltIn {

/// Until this is called there is no built-in content. A second call replaces the first.
void Open(const std::string& packageFolder);

/// `path` has no suffix: the first file of that name, in sorted order, that gives a `type` is taken.
/// Empty when there is none; a faulty file is logged.
Ref<Entity> Load(const std::string& path, const TypeInfo& type);

template <class T>
Ref<T> Load(const std::string& path) {
    return Load(path, TypeOf<T>()).template As<T>();
}

}  // namespace vokri::engine::BuiltIn
