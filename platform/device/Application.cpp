/*
 * Holds the app's single record, built on first use and never destroyed, and forwards quit
 * requests to the world.
 */
#include "platform/device/Application.h"

#include "platform/scene/World.h"

namespace vokri::engine {

Application& Application::Get() {
    static auto* const application = new Application;
    return *application;
}

void Application::Quit() {
    World::Get().RequestQuit();
}

}  // namespace vokri::engine
