#include "platform/content/CodeModule.h"

#include <dlfcn.h>
#include <fmt/core.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>

#include "platform/base/CallStack.h"
#include "platform/base/Errors.h"
#include "platform/base/Log.h"
#include "platform/base/Number.h"
#include "platform/base/Settings.h"
#include "platform/content/Archive.h"
#include "platform/content/Keys.h"
#include "platform/device/Application.h"
#include "platform/io/Crypto.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"

namespace vokri::engine {
namespace {

constexpr size_t kSignatureSize = std::tuple_size_v<Ed25519::Signature>;
constexpr std::string_view kVersionsFile = "code_versions.json";
/// A few bytes for each module name; far beyond any real record.
constexpr int64_t kMaxVersionsSize = 1 << 20;

/// In the order they were loaded. A deque, so that loading one moves none of the others.
std::deque<CodeModule>& LoadedModules() {
    static auto* const modules = new std::deque<CodeModule>;
    return *modules;
}

std::vector<CodeModule::Supplement>& RecordedSupplements() {
    static std::vector<CodeModule::Supplement> supplements;
    return supplements;
}

/// How a message names the module: "The code module Logic.dll from Code/Logic.dll.bytes".
std::string Subject(std::string_view name, std::string_view file) {
    return file.empty() ? fmt::format("The code module {}", name)
                        : fmt::format("The code module {} from {}", name, file);
}

Archive Unseal(std::string_view name, std::string_view file, ByteView container) {
    const Bytes publicKey = kCodePublicKey.Read();
    const ByteView signature = container.first(std::min(kSignatureSize, container.size()));
    const ByteView payload = container.subspan(signature.size());
    if (!Ed25519::Verify(publicKey, payload, signature))
        throw ContentError(
            fmt::format("{} was refused: its signature does not verify with {}. It was changed, or "
                        "signed with another key than the private one of that setting",
                        Subject(name, file), Settings::Origin(kCodePublicKey.name)));

    std::optional<Archive> archive = Archive::Read(Bytes(payload.begin(), payload.end()));
    if (!archive || !archive->Find("name") || !archive->Find("code"))
        throw ContentError(fmt::format("{} was refused: it holds no code", Subject(name, file)));
    return std::move(*archive);
}

/// The signed text is decimal digits and nothing else: no sign, no space.
std::optional<uint32_t> ParseVersion(std::string_view text) {
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return TryParse<uint32_t>(text);
}

uint32_t VersionOf(const Archive& archive, std::string_view name) {
    const std::optional<ByteView> text = archive.Find("version");
    if (!text) return 0;
    const std::optional<uint32_t> version = ParseVersion(AsText(*text));
    if (!version) throw ContentError(fmt::format("The code module {} was refused: its version is no number", name));
    return *version;
}

std::string VersionsFile() {
    const std::string& folder = Application::Get().dataFolder;
    return folder.empty() ? std::string() : Path::Join(folder, kVersionsFile);
}

/// {name: the highest version that has run}. Only a damaged file, which no server can cause, forgets them. One that
/// cannot be read now (no descriptor left, say), or that is no small regular file (a link, a pipe, a device), throws
/// `IoError` and stays as it is.
Json ReadVersions(const std::string& file) {
    if (file.empty()) return Json::Object();
    const std::optional<std::string> text = File::ReadRegularText(file, kMaxVersionsSize);
    if (!text) return Json::Object();
    try {
        Json versions = Json::Parse(*text);
        for (const auto& [name, version] : versions.AsObject())
            if (!std::in_range<uint32_t>(version.AsInteger())) throw FormatError("a version is out of range");
        return versions;
    } catch (const FormatError& error) {
        Log::Error(fmt::format("The versions of the code modules in {0} cannot be read ({1}); keeping them as {0}.bad",
                               file, error.what()));
        Guarded([&] { File::Move(file, file + ".bad"); });
        return Json::Object();
    }
}

uint32_t HighestVersion(const Json& versions, std::string_view name) {
    const Json* version = versions.Find(name);
    return version ? static_cast<uint32_t>(version->AsInteger()) : 0;
}

/// The module runs already, so a failure here is only logged. A record that cannot be read is left as it is: written
/// anew, it would lose the versions of the other modules.
void KeepVersion(std::string_view name, uint32_t version) {
    const std::string file = VersionsFile();
    try {
        Json versions = ReadVersions(file);
        if (file.empty() || version <= HighestVersion(versions, name)) return;
        versions.Set(name, int64_t{version});
        File::WriteAtomically(file, versions.Dump(), FileAccess::OwnerOnly);
    } catch (const IoError& error) {
        Log::Error(fmt::format("Version {} of the code module {} cannot be kept: {}", version, name, error.what()));
    }
}

/// Everything that can refuse a module, before any of its code is mapped. Gives its version.
uint32_t Admit(std::string_view name, const Archive& archive) {
    if (const std::string_view signedName = AsText(*archive.Find("name")); signedName != name)
        throw ContentError(fmt::format("The code module {} was refused: it was signed as {}", name, signedName));
    if (std::ranges::any_of(LoadedModules(), [&](const CodeModule& module) { return module.Name() == name; }))
        throw ContentError(fmt::format("The code module {} was refused: a module of that name is loaded", name));
    const uint32_t version = VersionOf(archive, name);
    Json versions;
    try {
        versions = ReadVersions(VersionsFile());
    } catch (const IoError& error) {
        // Without the record there is no floor to hold the module to, so it waits for a start that can read it.
        throw ContentError(
            fmt::format("The code module {} was refused: the versions that this device has run cannot be read ({})",
                        name, error.what()));
    }
    if (const uint32_t highest = HighestVersion(versions, name); version < highest)
        throw ContentError(
            fmt::format("The code module {} was refused: it is version {}, and this device has run version {}", name,
                        version, highest));
    return version;
}

/// The dynamic linker's reason, less the path of the nameless file, which tells the reader nothing. A missing symbol
/// is spelled as the source code spells it, with the way to find it when the module is built.
std::string LinkerReason(std::string_view error, std::string_view path) {
    if (error.starts_with(path) && error.substr(path.size()).starts_with(": ")) error.remove_prefix(path.size() + 2);
    constexpr std::string_view kUndefined = "undefined symbol: ";
    if (!error.starts_with(kUndefined)) return std::string(error);

    const std::string_view rest = error.substr(kUndefined.size());
    const std::string symbol(rest.substr(0, rest.find(',')));  // a versioned one goes on with ", version ..."
    return fmt::format(
        "it uses {}{}, which neither it nor the libraries of the player define. Link the module with "
        "-Wl,--no-undefined, and its build names what is missing",
        Demangled(symbol.c_str()), rest.substr(symbol.size()));
}

/// Loads from a file without a name, so that no other app can swap the bytes after they were checked.
void* OpenSharedObject(std::string_view name, std::string_view file, ByteView code) {
    const int descriptor = memfd_create("vokri-module", MFD_CLOEXEC);
    try {
        if (descriptor < 0) throw IoError(std::strerror(errno));
        // The descriptor stays open: the linker knows objects by path, so the next one must not get this number.
        const std::string path = fmt::format("/proc/self/fd/{}", descriptor);
        File::Write(path, code);
        if (void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
        throw IoError(LinkerReason(dlerror(), path));
    } catch (const IoError& error) {
        if (descriptor >= 0) close(descriptor);
        throw ContentError(fmt::format("{} cannot be loaded: {}", Subject(name, file), error.what()));
    }
}

}  // namespace

Bytes CodeModule::Seal(std::string_view name, uint32_t version, Bytes sharedObject, ByteView privateKey) {
    Bytes container = Archive::Write(
        {{"name", ToBytes(name)}, {"version", ToBytes(ToText(version))}, {"code", std::move(sharedObject)}});
    const Ed25519::Signature signature = Ed25519::Sign(privateKey, container);
    container.insert(container.begin(), signature.begin(), signature.end());
    return container;
}

const CodeModule& CodeModule::Load(std::string_view name, ByteView container, std::string_view file) {
    const Archive archive = Unseal(name, file, container);
    const uint32_t version = Admit(name, archive);
    void* library = OpenSharedObject(name, file, *archive.Find("code"));
    const auto entry = reinterpret_cast<decltype(&VokriRegisterModule)>(dlsym(library, "VokriRegisterModule"));
    if (!entry) throw ContentError(fmt::format("{} does not define VokriRegisterModule", Subject(name, file)));

    CodeModule& module = LoadedModules().emplace_back(CodeModule(name));
    entry(module);
    for (const TypeInfo* type : module.m_types) TypeRegistry::Add(*type);
    KeepVersion(name, version);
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
