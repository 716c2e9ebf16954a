/*
 * Decides whether the network counts as reachable: a process-wide mode either fixes the answer or,
 * on Auto, leaves it to SystemReachable on each call.
 */
#include "platform/services/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {
Network::Mode gMode = Network::Mode::Auto;
}  // namespace

bool Network::AnyInterfaceUp(const ifaddrs* interfaces) {
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        // An entry can have a null address, so that is ruled out before sa_family is read.
        if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK) || !i->ifa_addr) continue;
        if (i->ifa_addr->sa_family == AF_INET) return true;
        if (i->ifa_addr->sa_family == AF_INET6) {
            // Every interface that is up gets a link-local address by itself; it reaches no one.
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
            // An interface has one entry per address, so a link-local fe80::1 is passed over while
            // a global address on the same interface, later in the list, still counts.
            if (!IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr)) return true;
        }
    }
    return false;
}

bool Network::IsReachable() {
    switch (gMode) {
        case Mode::On:
            return true;
        case Mode::Off:
            return false;
        case Mode::Auto:
            break;
    }
    return SystemReachable();
}

void Network::SetMode(Mode mode) { gMode = mode; }

Network::Mode Network::GetMode() { return gMode; }

std::optional<Network::Mode> Network::ParseMode(std::string_view text) {
    if (text == "auto") return Mode::Auto;
    if (text == "on") return Mode::On;
    if (text == "off") return Mode::Off;
    return std::nullopt;
}
