#include "core/config/ExcelFileParse.h"

#include <fmt/core.h>

#include "core/config/GroupedFloat.h"
#include "platform/base/Errors.h"

namespace vokri {

using namespace engine;

namespace {

/// `vector` with its first components read from `pieces`.
template <class Vector>
Vector Overwritten(Vector vector, const std::vector<std::string>& pieces) {
    for (int i = 0; i < Vector::length() && i < std::ssize(pieces); ++i)
        vector[i] = TryParse<float>(pieces[i]).value_or(0);
    return vector;
}

}  // namespace

void ExcelFileParse::LoadStr(std::string_view strContent) {
    m_mapTitleIndex.clear();
    m_listLine.clear();
    for (const std::string& line : SplitLines(strContent)) {
        if (line.empty() || line.starts_with('#')) continue;
        std::vector<std::string> cells = Split(line, '\t');
        if (!m_mapTitleIndex.empty()) {
            m_listLine.push_back(std::move(cells));
            continue;
        }
        for (int column = 0; column < std::ssize(cells); ++column)
            if (const std::string_view name = Trim(cells[column]); !m_mapTitleIndex.emplace(name, column).second)
                throw FormatError(fmt::format("the table has two columns named \"{}\"", name));
    }
}

bool ExcelFileParse::HasRowIndex(int iRowIndex) const {
    return iRowIndex >= 0 && iRowIndex < std::ssize(m_listLine);
}

bool ExcelFileParse::RowHasColIndex(int iRowIndex, int iColIndex) const {
    return HasRowIndex(iRowIndex) && iColIndex >= 0 && iColIndex < std::ssize(m_listLine[iRowIndex]);
}

int ExcelFileParse::GetColIndex(std::string_view strKey) const {
    const auto found = m_mapTitleIndex.find(strKey);
    return found == m_mapTitleIndex.end() ? -1 : found->second;
}

int ExcelFileParse::GetRowIndex(std::string_view strColKey, std::string_view strColValue) const {
    const int column = GetColIndex(strColKey);
    for (int row = 0; HasRowIndex(row); ++row)
        if (RowHasColIndex(row, column) && m_listLine[row][column] == strColValue) return row;
    return -1;
}

std::string ExcelFileParse::GetString(int iRowIndex, std::string_view k, std::string_view dfValue) const {
    const int column = GetColIndex(k);
    return RowHasColIndex(iRowIndex, column) ? m_listLine[iRowIndex][column] : std::string(dfValue);
}

int ExcelFileParse::GetInt(int iRowIndex, std::string_view key, int defval) const {
    return TryParse<int>(GetString(iRowIndex, key)).value_or(defval);
}

float ExcelFileParse::GetFloat(int iRowIndex, std::string_view key, float defval) const {
    return TryParseGroupedFloat(GetString(iRowIndex, key)).value_or(defval);
}

Vector2 ExcelFileParse::GetVector2(int iRowIndex, std::string_view key) const {
    return Overwritten(Vector2(0), Split(GetString(iRowIndex, key), ','));
}

Vector3 ExcelFileParse::GetVector3(int iRowIndex, std::string_view key) const {
    const std::vector<std::string> pieces = Split(GetString(iRowIndex, key), ',');
    return pieces.size() > 3 ? Vector3(1) : Overwritten(Vector3(1), pieces);
}

}  // namespace vokri
