#pragma once
#include <optional>
#include <string_view>

struct ifaddrs;

// Whether the network can be reached, as the home page asks before a run can start.
// Auto asks the system each time; On and Off (the program's `--network on|off|auto`) fix the answer.
class Network {
public:
    enum class Mode { Auto, On, Off };

    static bool IsReachable();
    static void SetMode(Mode mode);
    static Mode GetMode();
    // "auto", "on", "off"; nothing for any other text.
    static std::optional<Mode> ParseMode(std::string_view text);

    // The Auto rule over an interface list from getifaddrs: some interface that is up, is not
    // loopback and has an IPv4 address or an IPv6 address other than link-local.
    static bool AnyInterfaceUp(const ifaddrs* interfaces);

    // The system's own answer, asked in Auto mode: the desktop lists the network
    // interfaces, the browser build asks the page whether it is online.
    static bool SystemReachable();
};
