/*
 * Holds one process-wide callback, built on first use, and passes wanted lists to it, dropping
 * them while it is empty.
 */
#include "engine/render/ArtPrefetch.hpp"

namespace eng {

ArtPrefetch::Handler& ArtPrefetch::handler() {
    static Handler h;
    return h;
}

void ArtPrefetch::install(Handler h) { handler() = std::move(h); }
bool ArtPrefetch::installed() { return static_cast<bool>(handler()); }

void ArtPrefetch::want(const DrawList& list) {
    if (handler()) handler()(list);
}

} // namespace eng
