/*
 * Checks how the program decides whether a network is reachable. InterfaceList turns plain entries
 * into the linked list that getifaddrs would return, so the interface rule can be tested without
 * depending on the machine's own network. A second test covers the mode that overrides this rule,
 * and the parsing of its text form.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <string>
#include <vector>

#include "platform/services/Network.h"

namespace {
// One interface entry as getifaddrs would list it.
struct Entry {
    unsigned flags;
    int family;  // AF_INET, AF_INET6, AF_PACKET, or 0 for no address
    const char* address;
};

// Builds the linked list getifaddrs returns, over storage that lives as long as this.
class InterfaceList {
public:
    // Both vectors get their full size before the loop, because the nodes point at each other and
    // into addresses; growing either later would leave those pointers dangling. A copy of the list
    // would still point into the original's storage.
    explicit InterfaceList(const std::vector<Entry>& entries)
        : nodes(entries.size()), addresses(entries.size()) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ifaddrs& n = nodes[i];
            n = {};
            n.ifa_flags = entries[i].flags;
            n.ifa_next = i + 1 < entries.size() ? &nodes[i + 1] : nullptr;
            sockaddr_storage& a = addresses[i];
            a = {};
            a.ss_family = static_cast<sa_family_t>(entries[i].family);
            if (entries[i].family == AF_INET)
                inet_pton(AF_INET, entries[i].address, &reinterpret_cast<sockaddr_in*>(&a)->sin_addr);
            if (entries[i].family == AF_INET6)
                inet_pton(AF_INET6, entries[i].address, &reinterpret_cast<sockaddr_in6*>(&a)->sin6_addr);
            // A null address is a case getifaddrs really produces, so the code under test has to
            // check for it before reading the family.
            n.ifa_addr = entries[i].family ? reinterpret_cast<sockaddr*>(&a) : nullptr;
        }
    }
    // Null for an empty list, which is how the case without interfaces reaches the function.
    const ifaddrs* Head() const { return nodes.empty() ? nullptr : &nodes[0]; }

private:
    std::vector<ifaddrs> nodes;
    std::vector<sockaddr_storage> addresses;
};

TEST(NetworkTest, OnlyAnInterfaceThatIsUpAndNotLoopbackWithAnAddressCounts) {
    constexpr unsigned up = IFF_UP | IFF_RUNNING;
    const Entry loopback{up | IFF_LOOPBACK, AF_INET, "127.0.0.1"};
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        bool reachable;
    };
    // An entry counts when it is up, is not loopback and has an IPv4 address or an IPv6 address
    // beyond link-local. Each failing case breaks one of these conditions, and the last case shows
    // that the search goes on past entries that fail.
    const Case cases[] = {
        {"no interfaces", {}, false},
        {"loopback only", {loopback, {up | IFF_LOOPBACK, AF_INET6, "::1"}}, false},
        {"ethernet with IPv4", {loopback, {up, AF_INET, "192.168.1.20"}}, true},
        {"ethernet down", {loopback, {0, AF_INET, "192.168.1.20"}}, false},
        {"up, no address", {loopback, {up, 0, ""}}, false},
        {"up, link layer only", {loopback, {up, AF_PACKET, ""}}, false},
        {"up, IPv6 link-local only", {loopback, {up, AF_INET6, "fe80::1"}}, false},
        {"up, global IPv6", {loopback, {up, AF_INET6, "2001:db8::5"}}, true},
        {"the last of several", {loopback, {0, AF_INET, "10.0.0.2"}, {up, AF_INET, "10.0.0.3"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InterfaceList list(c.entries);
        EXPECT_EQ(Network::AnyInterfaceUp(list.Head()), c.reachable);
    }
}

// The mode is static state, so the test ends its changes on Auto for whatever runs next.
// Reachability is not asserted under Auto, as the answer would depend on the machine.
TEST(NetworkTest, TheModeOverridesTheSystem) {
    Network::SetMode(Network::Mode::Off);
    EXPECT_FALSE(Network::IsReachable());
    Network::SetMode(Network::Mode::On);
    EXPECT_TRUE(Network::IsReachable());
    Network::SetMode(Network::Mode::Auto);
    EXPECT_EQ(Network::GetMode(), Network::Mode::Auto);

    EXPECT_EQ(Network::ParseMode("on"), Network::Mode::On);
    EXPECT_EQ(Network::ParseMode("off"), Network::Mode::Off);
    EXPECT_EQ(Network::ParseMode("auto"), Network::Mode::Auto);
    // Parsing is case-sensitive, and text it does not know gives no value instead of a default
    // mode.
    EXPECT_FALSE(Network::ParseMode("On").has_value());
    EXPECT_FALSE(Network::ParseMode("").has_value());
}
}  // namespace
