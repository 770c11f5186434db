#pragma once

#include "platform/device/Application.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTest.h"

namespace vokri::test {

/// Gives the app fresh package and data folders and a recording host, whose external storage is "sdcard" in the data
/// folder. A fixture derives from it ahead of the fixture that runs the world, so that it outlives the world.
struct TestDevice {
    TestDevice() {
        app.packageFolder = package.Path();
        app.dataFolder = data.Path();
        app.cacheFolder = data / "cache";
        engine::Folder::Create(app.cacheFolder);
        engine::Folder::Create(data / "sdcard");

        host.Answer("IsSDCardExist", true);
        host.Answer("GetSDResPath", data / "sdcard");
        host.Answer("IsOsInitFinished", true);
        host.Answer("GetSelfVersion", "6.17.0");
    }

    TempFolder package;
    TempFolder data;
    engine::Application& app = engine::Application::Get();
    RecordingHost& host = InstallHost();

private:
    static RecordingHost& InstallHost() {
        const auto host = std::make_shared<RecordingHost>();
        engine::Host::Install(host);
        return *host;
    }
};

/// The fixture of tests that need frames, folders and a host.
class DeviceTest : protected TestDevice, public WorldTest {};

}  // namespace vokri::test
