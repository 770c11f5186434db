/*
 * Registers the four network types with the engine in one call; a further type needs its header
 * and a place in the list.
 */
#include "network/Types.h"

#include "network/http/HTTPDPlus.h"
#include "network/http/HttpDispatcher.h"
#include "network/http/QoHttpRequest.h"
#include "network/socket/GameSocket.h"

namespace vokri {

void RegisterNetworkTypes() {
    engine::TypeRegistry::Register<GameSocket, HTTPDPlus, HttpDispatcher, QoHttpRequest>();
}

}  // namespace vokri
