#pragma once

#include <memory>
#include <string>

#include "core/config/ConfFileParse.h"
#include "core/config/ExcelFileParse.h"

namespace vokri {

/// Parses content texts once and keeps the parsers, one cache for each kind. File names are content paths as
/// `AssetUtilU5` takes them. Main thread only.
template <class Parser>
class ConfCache {
public:
    /// A missing file parses as the text "null", and is kept like any other.
    static std::shared_ptr<Parser> GetConfPare(const std::string& filename, bool bCache);
    /// The unparsed text; empty for a missing file.
    static std::string GetConfStr(const std::string& filename);

    static void CleanCache(const std::string& filename);
    static void CleanCacheAll();

private:
    static inline TextMap<std::shared_ptr<Parser>> m_ConfPareCache;
};

extern template class ConfCache<ConfFileParse>;
extern template class ConfCache<ExcelFileParse>;

/// The configuration files of the content.
class GCConf : public ConfCache<ConfFileParse> {
public:
    static int GetValueInt(std::string_view key, const std::string& filename, std::string_view section, int defval);
    static float GetValueFloat(std::string_view key, const std::string& filename, std::string_view section,
                               float defval);
    static std::string GetValueStr(std::string_view key, const std::string& filename, std::string_view section,
                                   std::string_view defval);
};

/// The tab-separated tables of the content.
using GCExcelConf = ConfCache<ExcelFileParse>;

}  // namespace vokri
