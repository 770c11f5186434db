#include "platform/content/CodeModule.h"

#include <dlfcn.h>
#include <fmt/core.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <deque>

#include "platform/base/Errors.h"
#include "platform/content/Archive.h"
#include "platform/content/Keys.h"
#include "platform/io/Crypto.h"
#include "platform/io/File.h"

namespace vokri::engine {
namespace {

constexpr size_t kSignatureSize = std::tuple_size_v<Ed25519::Signature>;

std::vector<CodeModule::Supplement>& RecordedSupplements() {
    static std::vector<CodeModule::Supplement> supplements;
    return supplements;
}

Archive Unseal(ByteView container) {
    const Bytes publicKey = kCodePublicKey.Read();
    const ByteView signature = container.first(std::min(kSignatureSize, container.size()));
    const ByteView payload = container.subspan(signature.size());
    if (!Ed25519::Verify(publicKey, payload, signature))
        throw ContentError("A code module was refused: its signature does not verify");

    std::optional<Archive> archive = Archive::Read(Bytes(payload.begin(), payload.end()));
    if (!archive || !archive->Find("name") || !archive->Find("code"))
        throw ContentError("A code module was refused: it holds no code");
    return std::move(*archive);
}

/// Loads from a file without a name, so that no other app can swap the bytes after they were checked.
void* OpenSharedObject(std::string_view name, ByteView code) {
    const int descriptor = memfd_create("vokri-module", MFD_CLOEXEC);
    try {
        if (descriptor < 0) throw IoError(std::strerror(errno));
        // The descriptor stays open: the linker knows objects by path, so the next one must not get this number.
        const std::string path = fmt::format("/proc/self/fd/{}", descriptor);
        File::Write(path, code);
        if (void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
        throw IoError(dlerror());
    } catch (const IoError& error) {
        if (descriptor >= 0) close(descriptor);
        throw ContentError(fmt::format("The code module {} cannot be loaded: {}", name, error.what()));
    }
}

}  // namespace

Bytes CodeModule::Seal(std::string_view name, Bytes sharedObject, ByteView privateKey) {
    Bytes container = Archive::Write({{"name", ToBytes(name)}, {"code", std::move(sharedObject)}});
    const Ed25519::Signature signature = Ed25519::Sign(privateKey, container);
    container.insert(container.begin(), signature.begin(), signature.end());
    return container;
}

const CodeModule& CodeModule::Load(ByteView container) {
    const Archive archive = Unseal(container);
    const std::string_view name = AsText(*archive.Find("name"));
    void* library = OpenSharedObject(name, *archive.Find("code"));
    const auto entry = reinterpret_cast<decltype(&VokriRegisterModule)>(dlsym(library, "VokriRegisterModule"));
    if (!entry) throw ContentError(fmt::format("The code module {} does not define VokriRegisterModule", name));

    static auto* const modules = new std::deque<CodeModule>;
    CodeModule& module = modules->emplace_back(CodeModule(name));
    entry(module);
    for (const TypeInfo* type : module.m_types) TypeRegistry::Add(*type);
    return module;
}

int CodeModule::SupplementMetadata(ByteView metadata, MetadataMode mode) {
    if (metadata.empty()) return 1;
    RecordedSupplements().push_back({metadata.size(), mode});
    return 0;
}

const std::vector<CodeModule::Supplement>& CodeModule::Supplements() {
    return RecordedSupplements();
}

const TypeInfo* CodeModule::FindType(std::string_view name) const {
    for (const TypeInfo* type : m_types)
        if (type->Name() == name) return type;
    return nullptr;
}

}  // namespace vokri::engine
