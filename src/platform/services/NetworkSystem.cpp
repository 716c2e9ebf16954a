/*
 * Answers Auto mode on the desktop; a failed listing counts as unreachable, and the list is freed
 * only after the check has walked it.
 */
#include <ifaddrs.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/Network.h"

bool Network::SystemReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::Write(std::string("Cannot list network interfaces: ") + std::strerror(errno));
        return false;
    }
    const bool up = AnyInterfaceUp(list);
    freeifaddrs(list);
    return up;
}
