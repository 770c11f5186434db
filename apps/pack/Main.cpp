/*
 * Offers each job of the content tools as a subcommand. `Describe` ties the options to one shared
 * `Arguments` and gives each subcommand a callback that hands those values to a function of
 * Pack.h. The work happens inside `app.parse`: CLI11 fills the arguments, loads the settings
 * through the callback of `--package` where a command has one, and then runs the chosen command's
 * callback. Commands that load content go through `AsTheAppWould`, which registers types and opens
 * built-in resources first. Failures reach `main` as exceptions and become the exit status.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "apps/common/AllTypes.h"
#include "apps/pack/Pack.h"
#include "platform/base/Errors.h"
#include "platform/base/Settings.h"
#include "platform/content/BuiltIn.h"
#include "platform/content/CodeModule.h"
#include "platform/content/Keys.h"
#include "platform/content/Template.h"
#include "platform/io/File.h"

namespace vokri::pack {
namespace {

using namespace engine;

/// The arguments of all commands; each uses its own few.
struct Arguments {
    std::string input, output, package, privateKey;
    uint32_t version = kFirstCodeVersion;
    // `pairs` serves both `--set` of "keys" and `--label` of "catalog". They cannot mix, as `main`
    // demands exactly one subcommand.
    std::vector<std::string> pairs, codeModules;
    PublishOptions publish;
};

// An empty text means that the value passes. `ToMap` relies on the '=' being there.
const CLI::Validator kPair([](const std::string& text) { return text.find('=') == text.npos ? "needs a '='" : ""; },
                           "NAME=VALUE");

// Splits at the first '=', so "a=b=c" gives the name "a" and the value "b=c". The kind of map
// decides about a repeated name: a std::map keeps the first value, a std::multimap keeps them all.
template <class Map>
Map ToMap(const std::vector<std::string>& pairs) {
    Map map;
    for (const std::string& pair : pairs) map.emplace(pair.substr(0, pair.find('=')), pair.substr(pair.find('=') + 1));
    return map;
}

CLI::App& AddCommand(CLI::App& app, Arguments& arguments, const char* name, const char* purpose, const char* input,
                     const char* output) {
    CLI::App& command = *app.add_subcommand(name, purpose);
    command.add_option("input", arguments.input, input)->required()->check(CLI::ExistingPath);
    command.add_option("--out", arguments.output, output)->required();
    return command;
}

// The settings load while the options are processed, which comes before the command's own
// callback, so the keys can be read there.
void NeedSettings(CLI::App& command) {
    command.add_option_function<std::string>("--package", engine::Settings::Load, "The folder with settings.json")
        ->required()
        ->check(CLI::ExistingDirectory);
}

/// Makes the types known that the app would know when it loads the content.
void KnowTypes(const std::vector<std::string>& codeModules) {
    RegisterAllTypes();
    for (const std::string& file : codeModules) {
        Bytes container = File::Read(file);
        // The same call that `BuildCodeModule` makes after sealing, with the same key and gap.
        // Made a second time, it gives back the sealed container that `Load` takes.
        Scramble(container, kCodeKey.Read(), kCodeScrambleGap);
        CodeModule::Load(Path::Stem(file), container, file);  // Under the name that `code` signed it with.
    }
}

/// The options of a command that loads content as the app would.
void AddContentOptions(CLI::App& command, Arguments& a, bool needsPackage) {
    CLI::Option* package = command
                               .add_option_function<std::string>(
                                   "--package",
                                   [&a](const std::string& folder) {
                                       // Kept besides being loaded, since `AsTheAppWould` opens
                                       // the built-in resources from it and takes an empty text to
                                       // mean that no package was given.
                                       a.package = folder;
                                       Settings::Load(folder);
                                   },
                                   "The folder with settings.json, whose built-in resources the content may refer to")
                               ->check(CLI::ExistingDirectory);
    if (needsPackage) package->required();
    // Unscrambling a module needs a key from the settings, hence `needs`: the parser refuses
    // `--code` without `--package`.
    command.add_option("--code", a.codeModules, "A signed code module whose types the content names")
        ->check(CLI::ExistingFile)
        ->needs(package);
}

/// Runs `build`, which loads the content, with what the app would have by then.
template <class Build>
void AsTheAppWould(const Arguments& a, Build build) {
    KnowTypes(a.codeModules);
    if (!a.package.empty()) BuiltIn::Open(a.package);
    try {
        build();
    } catch (const UnknownTypeError& error) {
        // With modules given the hint would not help, so the error passes on unchanged.
        if (!a.codeModules.empty()) throw;
        throw UnknownTypeError(fmt::format("{} (the types of the game's own code come with --code)", error.what()));
    }
}

void Describe(CLI::App& app, Arguments& a) {
    CLI::App& keys = *app.add_subcommand("keys", "Give settings.json the keys and salts it lacks");
    // Not checked for existence, as `GenerateSettings` creates the folder.
    keys.add_option("--package", a.package, "The package folder")->required();
    keys.add_option("--private-key", a.privateKey, "The signing key's file, outside the package")->required();
    keys.add_option("--set", a.pairs, "A further setting")->check(kPair);
    keys.callback(
        [&] { GenerateSettings(a.package, a.privateKey, ToMap<std::map<std::string, std::string>>(a.pairs)); });

    CLI::App& module = AddCommand(app, a, "module", "Build a module's bundles, as a device holds them",
                                  "The content folder, named after the module", "The folder for the module's own");
    AddContentOptions(module, a, true);
    module.callback([&] { AsTheAppWould(a, [&] { BuildModule(a.input, a.output); }); });

    // Takes no `--package`: publishing copies the built files as they are and reads no key.
    CLI::App& publish = AddCommand(app, a, "publish", "Lay a built module out for a resource server",
                                   "The built module's folder", "The server's root");
    publish.add_option("--previous", a.publish.previous, "The server root of the build before, for a difference pack")
        ->check(CLI::ExistingDirectory);
    publish.add_option("--first", a.publish.firstFiles, "How the paths begin that a split module needs at first");
    publish.callback([&] { PublishModule(a.input, a.output, a.publish); });

    CLI::App& catalog =
        AddCommand(app, a, "catalog", "Build a catalog and its bundles", "The content folder", "The catalog's file");
    catalog.add_option("--label", a.pairs, "A label, and how the keys begin that it stands for")->check(kPair);
    AddContentOptions(catalog, a, false);
    catalog.callback([&] {
        // Comes first because `BuildCatalog` does not check the content itself. The types and
        // built-in resources are there for this check.
        AsTheAppWould(a, [&] { CheckCatalog(a.input); });
        BuildCatalog(a.input, a.output, ToMap<std::multimap<std::string, std::string>>(a.pairs));
    });

    CLI::App& code = AddCommand(app, a, "code", "Sign and scramble a code module", "The shared object",
                                "The file to write, such as Logic.dll.bytes");
    NeedSettings(code);
    code.add_option("--private-key", a.privateKey, "The signing key's file")->required();
    code.add_option("--version", a.version, "The module's version; a device refuses one below the highest it has run")
        ->capture_default_str();
    code.callback([&] { BuildCodeModule(a.input, a.output, a.privateKey, a.version); });

    app.add_subcommand("types", "Print every type that content may name, with its fields and methods")->callback([] {
        RegisterAllTypes();
        fmt::print("{}", TypeReference());
    });
}

}  // namespace
}  // namespace vokri::pack

int main(int argc, char** argv) {
    CLI::App app("Builds the content that Vokri downloads.", "vokri-pack");
    vokri::pack::Arguments arguments;
    try {
        vokri::pack::Describe(*app.require_subcommand(1), arguments);
        app.parse(argc, argv);
        return 0;
    } catch (const CLI::ParseError& error) {
        // CLI11 gives 0 for a request for help and other numbers for mistakes, which all become 2
        // here. This handler must precede the next one, as a `ParseError` is a `std::exception`
        // too.
        return app.exit(error) == 0 ? 0 : 2;
    } catch (const std::exception& error) {
        // The callbacks run within `parse`, so errors from the work itself end up here and give 1.
        fmt::print(stderr, "vokri-pack: {}\n", error.what());
        return 1;
    }
}
