#pragma once

#include "platform/base/Text.h"
#include "platform/scene/Asset.h"

namespace vokri::engine {

/// The content of a file, as it is.
class TextAsset final : public Asset {
public:
    explicit TextAsset(Bytes data) : m_data(std::move(data)) {}

    const Bytes& Data() const { return m_data; }
    /// Decoded as its byte-order mark says, else as UTF-8.
    std::string Text() const { return DecodeText(m_data); }

private:
    Bytes m_data;
};

}  // namespace vokri::engine
