// update_victim DATA_FOLDER MODULE_URL FRAMES: updates "maingame", and kills itself if that takes more frames.

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/device/Application.h"
#include "platform/scene/World.h"
#include "startup/update/NetResTool.h"

int main(int argc, char** argv) {
    using namespace vokri::engine;
    if (argc != 4) return 2;
    Application::Get().dataFolder = argv[1];

    const auto tool = SceneObject::Create("Updater")->AddComponent<vokri::NetResTool>();
    tool->ResetResInfo("maingame", 1, argv[2], true);
    tool->m_iResGlobalRid = 7;
    tool->StartDown();
    for (int frames = std::stoi(argv[3]); tool->IsRuning(); --frames) {
        if (frames == 0) std::raise(SIGKILL);
        World::Get().Step(0.5f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    World::Get().Shutdown();
}
