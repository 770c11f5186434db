#pragma once

#include <string>
#include <string_view>

/// The app's stored integers, floats and texts, kept in "preferences.json" in the data folder. Main thread only.
/// A key holds one value of one type: reading it as another type gives the fallback.
/// The file is read on first use, as `Reload` reads it; without a data folder the store lives in memory.
namespace vokri::engine::Preferences {

bool Has(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

void Remove(std::string_view key);
void Clear();

/// Replaces the file in one step, readable by its owner only. A failure is logged and leaves the old file.
bool Save();
/// Drops what is not saved and reads the file again. One that cannot be used is logged and set aside as ".bad": so is
/// anything under the name but a regular file of at most 8 MiB, which is never read through a link.
void Reload();

}  // namespace vokri::engine::Preferences
