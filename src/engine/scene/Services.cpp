/*
 * Looks each service up through the current Director on every call, so the references belong to
 * its Services and last no longer than they do.
 */
#include "engine/scene/Services.h"

namespace engine {

Files& files() { return director().services().files; }
Audio& audio() { return director().services().audio; }
NotificationCenter& notifications() { return director().services().notifications; }
Scheduler& scheduler() { return director().services().scheduler; }
Input& input() { return director().services().input; }
Pictures& pictures() { return director().services().pictures; }
Fonts& fonts() { return director().services().fonts; }

HttpClient& httpClient() {
    auto& client = director().services().httpClient;
    // Made at the first request and then kept.
    if (!client) client = std::make_unique<HttpClient>();
    return *client;
}

}  // namespace engine
