#pragma once

#include "apps/devserver/HttpServer.h"

namespace vokri::test {
using devserver::HttpServer;
}
