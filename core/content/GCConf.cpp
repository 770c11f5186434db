/*
 * Turns content texts into parsers and looks values up in them. `GetConfPare` loads a text through
 * `AssetUtilU5` and keeps the parser by file name; the typed getters of `GCConf` go through it, so
 * only the first lookup in a file pays for the parsing.
 */
#include "core/content/GCConf.h"

#include "core/content/AssetUtilU5.h"
#include "platform/content/TextAsset.h"

namespace vokri {
using namespace engine;

template <class Parser>
std::shared_ptr<Parser> ConfCache<Parser>::GetConfPare(const std::string& filename, bool bCache) {
    // A kept parser is returned even if `bCache` is false.
    if (const auto cached = m_ConfPareCache.find(filename); cached != m_ConfPareCache.end()) return cached->second;

    // The text is not cached here, but one that `GetConfStr` loaded earlier is taken from the
    // cache of `AssetUtilU5`. Cleaning the parsers alone does not make such a file load anew.
    const Ref<TextAsset> text = AssetUtilU5::LoadText(filename, false);
    const auto parser = std::make_shared<Parser>();
    parser->LoadStr(text ? text->Text() : "null");
    if (bCache) m_ConfPareCache.emplace(filename, parser);
    return parser;
}

template <class Parser>
std::string ConfCache<Parser>::GetConfStr(const std::string& filename) {
    const Ref<TextAsset> text = AssetUtilU5::LoadText(filename, true);
    return text ? text->Text() : "";
}

// Callers that still hold the parser keep it alive; the next request parses again.
template <class Parser>
void ConfCache<Parser>::CleanCache(const std::string& filename) {
    m_ConfPareCache.erase(filename);
}

template <class Parser>
void ConfCache<Parser>::CleanCacheAll() {
    m_ConfPareCache.clear();
}

// The templates are defined only in this source, so another parser type needs a line here and its
// `extern` counterpart in the header.
template class ConfCache<ConfFileParse>;
template class ConfCache<ExcelFileParse>;

int GCConf::GetValueInt(std::string_view key, const std::string& filename, std::string_view section, int defval) {
    return GetConfPare(filename, true)->GetInt(section, key, defval);
}

float GCConf::GetValueFloat(std::string_view key, const std::string& filename, std::string_view section, float defval) {
    return GetConfPare(filename, true)->GetFloat(section, key, defval);
}

std::string GCConf::GetValueStr(std::string_view key, const std::string& filename, std::string_view section,
                                std::string_view defval) {
    return GetConfPare(filename, true)->GetString(section, key, defval);
}

}  // namespace vokri
