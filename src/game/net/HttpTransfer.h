#pragma once

#include <stop_token>

#include "game/net/HttpPackets.h"

namespace veloria {

/// Carries out one request with libcurl and blocks until it is done, has timed out or `stop` is requested.
HttpResponsePacketNew performTransfer(HttpRequestPacketNew request, std::stop_token stop);

}  // namespace veloria
