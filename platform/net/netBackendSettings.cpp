// netBackendSettings: the three network variables of the environment.
#include "platform/net/netBackendSettings.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Turns environment variables into a settings object, starting from the defaults and changing only
// what parses, so malformed text costs a printed line. Unset and empty variables count the same.
// Addresses come out in host byte order.
bool netBackendSettings::parseIp(const char* text, uint32_t& out) {
    in_addr a{};
    if (!text || inet_pton(AF_INET, text, &a) != 1) return false;
    out = ntohl(a.s_addr);
    return true;
}

netBackendSettings netBackendSettings::fromEnvironment() {
    netBackendSettings s;
    if (const char* bind = std::getenv("SF_NET_BIND"); bind && *bind && !parseIp(bind, s.bindIp)) {
        std::printf("netBackendSettings: SF_NET_BIND \"%s\" is not an IPv4 address; binding every interface\n", bind);
        s.bindIp = 0;
    }
    if (const char* list = std::getenv("SF_NET_BROADCAST"); list && *list) {
        std::string all(list);
        size_t at = 0;
        // Runs for `at` equal to the size too, where a trailing comma yields an empty entry that
        // is skipped. Two 8-character entries joined by two commas give `at` 0, 9, 10 and then 19,
        // past the size of 18.
        while (at <= all.size()) {
            size_t end = all.find(',', at);
            if (end == std::string::npos) end = all.size();
            const std::string one = all.substr(at, end - at);
            uint32_t ip = 0;
            if (!one.empty() && parseIp(one.c_str(), ip)) s.broadcastTo.push_back(ip);
            else if (!one.empty())
                std::printf("netBackendSettings: SF_NET_BROADCAST entry \"%s\" is not an IPv4 address; skipped\n", one.c_str());
            at = end + 1;
        }
    }
    if (const char* shim = std::getenv("SF_NET_SHIM"); shim && *shim) {
        // Parsed into a local first, so text that fails halfway leaves the defaults in `s`
        // untouched.
        netShimSettings parsed;
        if (parsed.parse(shim)) {
            s.shim = true;
            s.shimSettings = parsed;
        } else {
            std::printf("netBackendSettings: SF_NET_SHIM ignored\n");
        }
    }
    return s;
}
