#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/OrderedMap.h"

namespace vokri {

/// A tab-separated table whose first row names the columns. Empty lines and lines that start with "#" are skipped.
/// Rows count from 0 after the header, and cells are not trimmed.
class ExcelFileParse {
public:
    /// Replaces the content. Throws `FormatError` when a column name occurs twice.
    void LoadStr(std::string_view strContent);

    bool HasRowIndex(int iRowIndex) const;
    bool RowHasColIndex(int iRowIndex, int iColIndex) const;
    /// -1 for an unknown name.
    int GetColIndex(std::string_view strKey) const;
    /// The first row that has this value in the named column, or -1.
    int GetRowIndex(std::string_view strColKey, std::string_view strColValue) const;

    // Each gives its default for a cell that is absent or, for numbers, unreadable.
    std::string GetString(int iRowIndex, std::string_view k, std::string_view dfValue = {}) const;
    int GetInt(int iRowIndex, std::string_view key, int defval = 0) const;
    float GetFloat(int iRowIndex, std::string_view key, float defval = 0) const;

    /// From "x,y". A missing or unreadable component is 0.
    Vector2 GetVector2(int iRowIndex, std::string_view key) const;
    /// From "x,y,z". A missing component is 1 and an unreadable one 0, so an empty cell gives (0, 1, 1).
    /// More than three give (1, 1, 1).
    Vector3 GetVector3(int iRowIndex, std::string_view key) const;

private:
    TextMap<int> m_mapTitleIndex;
    std::vector<std::vector<std::string>> m_listLine;
};

}  // namespace vokri
