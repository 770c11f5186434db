#pragma once

#include "platform/base/Bytes.h"
#include "platform/scene/Type.h"

namespace vokri::engine {

/// Downloaded native code: a shared object that defines `VokriRegisterModule`. A module is never unloaded.
///
/// Its container is an Ed25519 signature of 64 bytes, followed by what it signs: an `Archive` of "name", "version" (in
/// decimal digits) and "code". A container made before modules had versions lacks "version", and counts as version 0.
///
/// The highest version of each name that has run is kept in "code_versions.json" in the data folder, so that an older
/// module cannot come back on this device. Without a data folder nothing is kept.
class CodeModule {
public:
    enum class MetadataMode { Consistent, Superset };

    struct Supplement {
        size_t size;
        MetadataMode mode;
    };

    /// Makes the container. Throws `CryptoError` for a key of the wrong size.
    static Bytes Seal(std::string_view name, uint32_t version, Bytes sharedObject, ByteView privateKey);

    /// Loads the module that was asked for as `name`. Before a byte of the code is mapped it checks, in this order:
    /// the signature against the setting "code_public_key", that the module was signed as `name`, that no module of
    /// that name is loaded, and that its version is not below the highest that has run under that name. Then it loads
    /// the code, lets it register its types, and keeps its version. Throws `ContentError` for any of these failures,
    /// which leave the kept versions as they were. `file`, where the container was read from, is for the messages.
    /// Main thread only.
    static const CodeModule& Load(std::string_view name, ByteView container, std::string_view file = {});

    /// Native code needs no metadata, so this only records the call. Gives 0, or 1 when there are no bytes.
    static int SupplementMetadata(ByteView metadata, MetadataMode mode);
    static const std::vector<Supplement>& Supplements();

    const std::string& Name() const { return m_name; }
    /// The type of this module with that qualified name, or null.
    const TypeInfo* FindType(std::string_view name) const;

    /// For `VokriRegisterModule`. The types join the registry too, so that content can name them.
    template <class... Types>
    void Register() {
        (m_types.push_back(&TypeOf<Types>()), ...);
    }

private:
    explicit CodeModule(std::string_view name) : m_name(name) {}

    std::string m_name;
    std::vector<const TypeInfo*> m_types;
};

}  // namespace vokri::engine

/// The entry point that every module defines. It is called once, on the main thread.
extern "C" __attribute__((visibility("default"))) void VokriRegisterModule(vokri::engine::CodeModule& module);
