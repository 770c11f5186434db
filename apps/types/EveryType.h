#pragma once

#include <string>

namespace vokri {

/// Makes every type of the framework known by name, as the player needs them for content. Harmless to repeat.
void RegisterEveryType();

/// The reference of content: each registered type, by qualified name, with the fields that content may set and the
/// methods that it may call, those of its bases included. It comes from the same descriptions that loading uses, so it
/// cannot fall behind them.
std::string TypeReference();

}  // namespace vokri
