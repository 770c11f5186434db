#include "startup/update/FileList.h"

#include <algorithm>

#include "core/log/ULog.h"
#include "platform/base/Number.h"
#include "platform/base/Text.h"
#include "platform/io/File.h"

namespace vokri {

using namespace engine;

FileList ParseFileList(std::string_view text, ExtraFields extraFields) {
    if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());

    FileList files;
    for (const std::string& line : Split(text, '\n')) {
        // A carriage return ends up behind the size, where the number parser takes it as white space.
        std::vector<std::string> fields = Split(line, '\t');
        if (fields.size() < 3 || (fields.size() > 3 && extraFields == ExtraFields::SkipLine)) continue;
        if (Path::IsContained(fields[0]))
            files.push_back({std::move(fields[0]), std::move(fields[1]), TryParse<int>(fields[2]).value_or(0)});
        else
            ULog::Log(ULog::_ERROR, "ParseFileList ignores a path outside the module directory: " + fields[0]);
    }
    return files;
}

bool IsFileList(std::string_view text) {
    const auto isEntry = [](const std::string& line) {
        const std::vector<std::string> fields = Split(line, '\t');
        return fields.size() == 3 && Path::IsContained(fields[0]) && !fields[1].empty();
    };
    return Trim(text).empty() || std::ranges::any_of(Split(text, '\n'), isEntry);
}

CrcByPath IndexByPath(const FileList& files) {
    CrcByPath index;
    for (const ResCheckerFileInfo& file : files) index.emplace(file.strFileName, file.strCrc);
    return index;
}

}  // namespace vokri
