/*
 * Makes the keys of a package and signs code modules with them. `GenerateSettings` fills the gaps
 * in the settings and writes the private key to a file of its own, as hex text. `BuildCodeModule`
 * later signs with that file and scrambles with a key from the loaded settings. `RequirePair`
 * holds the two places together: both functions refuse a private key that does not fit the public
 * one in the settings.
 */
#include <filesystem>

#include "apps/pack/Pack.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/content/CodeModule.h"
#include "platform/content/Keys.h"
#include "platform/io/Crypto.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"

namespace vokri::pack {
using namespace engine;

namespace {

// Each has its name in the settings and its size before `ToHex`, which doubles it: 16 gives 32
// digits.
constexpr KeySetting kSecrets[] = {kBundleKey, kCodeKey, {"lobby_salt", 16}, {"short_salt", 9}, {"long_salt", 12}};

// `Trim` drops the line end that `GenerateSettings` writes after the digits.
Bytes ReadPrivateKey(const std::string& file) {
    const std::optional<Bytes> key = FromHex(Trim(File::ReadText(file)));
    if (!key || key->size() != std::tuple_size_v<Ed25519::Key>) throw ContentError(file + ": not a private key");
    return *key;
}

void RequirePair(const std::string& privateKeyFile, std::string_view publicKey) {
    if (!EqualsIgnoreCase(ToHex(Ed25519::PublicKeyOf(ReadPrivateKey(privateKeyFile))), publicKey))
        throw ContentError(privateKeyFile + ": not the key that belongs to the public key in the settings");
}

bool IsInside(const std::string& file, const std::string& folder) {
    return Path::IsContained(std::filesystem::relative(Path::Absolute(file), Path::Absolute(folder)).string());
}

/// One member to a line, as people edit this file.
std::string Listing(const Json& settings) {
    std::vector<std::string> lines;
    for (const auto& [name, value] : settings.AsObject()) lines.push_back(Json(name).Dump() + ": " + value.Dump());
    return "{\n  " + Join(lines, ",\n  ") + "\n}\n";
}

}  // namespace

void BuildCodeModule(const std::string& sharedObject, const std::string& outputFile, const std::string& privateKeyFile,
                     uint32_t version) {
    RequirePair(privateKeyFile, ToHex(kCodePublicKey.Read()));
    // The name is sealed in: "Logic.dll.bytes" gives "Logic.dll". Loading takes the name from the
    // file again, so the file must keep it.
    Bytes module =
        CodeModule::Seal(Path::Stem(outputFile), version, File::Read(sharedObject), ReadPrivateKey(privateKeyFile));
    Scramble(module, kCodeKey.Read(), kCodeScrambleGap);
    Folder::CreateFor(outputFile);
    File::WriteAtomically(outputFile, module);
}

void GenerateSettings(const std::string& packageFolder, const std::string& privateKeyFile,
                      const std::map<std::string, std::string>& values) {
    Folder::Create(packageFolder);
    if (IsInside(privateKeyFile, packageFolder))
        throw ContentError(privateKeyFile + ": the private key must not ship with the app");

    const std::string file = Path::Join(packageFolder, "settings.json");
    Json settings = Json::Parse(File::Exists(file) ? File::ReadText(file) : "{}");
    if (const Json* publicKey = settings.Find(kCodePublicKey.name)) {
        RequirePair(privateKeyFile, publicKey->AsString());
    } else {
        Folder::CreateFor(privateKeyFile);
        // A key file that exists is used again, so several packages can share one signing key.
        if (!File::Exists(privateKeyFile))
            File::WriteAtomically(privateKeyFile, ToHex(Ed25519::NewPrivateKey()) + "\n", FileAccess::OwnerOnly);
        settings.Set(kCodePublicKey.name, ToHex(Ed25519::PublicKeyOf(ReadPrivateKey(privateKeyFile))));
    }
    for (const KeySetting& secret : kSecrets)
        if (!settings.Find(secret.name)) settings.Set(secret.name, ToHex(SecretBytes(secret.size)));
    // Set last, so they win over both existing and newly made entries.
    for (const auto& [name, value] : values) settings.Set(name, value);
    File::WriteAtomically(file, Listing(settings));
}

}  // namespace vokri::pack
