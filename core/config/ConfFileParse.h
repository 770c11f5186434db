#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Bytes.h"
#include "platform/base/OrderedMap.h"

namespace vokri {

/// Reads and writes the INI-style text of the configuration files.
///
///     # Only a '#' in the first column starts a comment.
///     [section]
///     key = the first value of a key wins
///     title = [[doubled brackets read as single ones]]
///
/// Keys before the first header belong to the section "". Names are case-sensitive and keep their order. A bad line is
/// logged and skipped, and a getter gives its default for a value that is absent or not a number.
class ConfFileParse {
public:
    using Section = OrderedMap<std::string, std::string>;

    /// Replaces the content. A byte-order mark counts as part of the first line.
    void LoadStr(std::string_view strContent);
    /// As `LoadStr`, for UTF-8 that may start with a byte-order mark.
    void Load(ByteView bytes);
    /// A view into `bytes`. A mark with nothing after it stays.
    static ByteView GetBytesWithoutUTF8Bom(ByteView bytes);

    /// Nothing is escaped; see `ReadsBackUnchanged`.
    std::string GetSerialString() const;
    Bytes GetSerialBytes() const;
    /// Whether an entry would survive being written and loaded again.
    static bool ReadsBackUnchanged(std::string_view k, std::string_view v);

    bool HasKey(std::string_view section, std::string_view k) const { return Find(section, k) != nullptr; }
    bool Contains(std::string_view section, std::string_view k) const { return HasKey(section, k); }
    /// The section's keys with their values, or null. It follows later changes, and lasts until a load or `Clean`.
    const Section* GetAllKeys(std::string_view section) const;

    std::string GetString(std::string_view section, std::string_view k, std::string_view dfValue = {}) const;
    int GetInt(std::string_view section, std::string_view k, int dfValue = 0) const;
    /// The sign may come last ("2-"); group separators are refused.
    float GetFloat(std::string_view section, std::string_view k, float dfValue = 0) const;

    // The value split at `s`, without the pieces that are not numbers.
    std::vector<int> GetIntList(std::string_view section, std::string_view k, char s) const;
    std::vector<float> GetFloatList(std::string_view section, std::string_view k, char s) const;
    /// Appends the integers of a value such as "1|2|3". A bad piece throws `FormatError`; those before it stay.
    void ParesSection(std::vector<int>& listInfo, std::string_view szSection, std::string_view szKey) const;

    void SetString(std::string_view section, std::string_view k, std::string_view v);
    void SetInt(std::string_view section, std::string_view k, int v);
    /// With three decimals.
    void SetFloat(std::string_view section, std::string_view k, float v);
    void Delete(std::string_view section, std::string_view k);
    void Clean();

private:
    const std::string* Find(std::string_view section, std::string_view k) const;
    Section& OpenSection(std::string_view name);

    /// A list, so that a section stays where it is when another is added. Files have only a few.
    std::list<std::pair<std::string, Section>> m_mapLines;
};

}  // namespace vokri
