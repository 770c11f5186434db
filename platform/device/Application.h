#pragma once

#include <string>
#include <string_view>

namespace vokri::engine {

enum class PlatformKind { Android, IPhone, WindowsPhone, Windows, Linux, Editor };
enum class Reachability { None, CarrierData, LocalNetwork };

/// The hardware, as diagnostics show it.
struct SystemInfo {
    std::string processorType;
    int processorCount = 1;
    int memoryMegabytes = 0;
    std::string graphicsDeviceName;
    int graphicsMemoryMegabytes = 0;
    std::string deviceName;
    std::string deviceModel;
    std::string deviceType = "Handheld";
};

/// What the app knows about itself and where it runs. Whoever runs the frame loop fills it in before the first frame;
/// the folders do not change after that, so workers may read them. The rest is for the main thread.
struct Application {
    static Application& Get();

    static constexpr std::string_view kEngineVersion = "1.0.0";

    /// Ends the frame loop after this frame. The caller goes on.
    static void Quit();

    // Absolute, without a closing "/".
    std::string packageFolder;  ///< The read-only data that ships with the app.
    std::string dataFolder;     ///< Persistent and private to the app.
    std::string cacheFolder;    ///< What can be fetched again.

    /// The desktop player stands in for a phone, so it leaves this as it is.
    PlatformKind platform = PlatformKind::Android;
    Reachability reachability = Reachability::LocalNetwork;
    /// False while content is being edited rather than played.
    bool isPlaying = true;
    SystemInfo system;

    bool neverSleep = false;
    /// Display refreshes to wait for between frames; 0 turns vertical sync off.
    int verticalSyncCount = 1;
};

}  // namespace vokri::engine
