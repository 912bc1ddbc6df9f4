/*
 * Checks a request's scheme, host, port and path in that order and returns the first problem as
 * text, or an empty string when there is none. It sends nothing and changes nothing.
 */
#include <cctype>
#include <string_view>

#include "engine/Http.h"

namespace engine {

namespace {

constexpr std::size_t kMaxHostLength = 253;
constexpr std::size_t kMaxPathLength = 4096;

bool hostNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

}  // namespace

std::string httpRequestProblem(const HttpRequest& request) {
    if (request.scheme != "http" && request.scheme != "https") return "unsupported scheme";
    std::string_view host = request.host;
    if (host.empty()) return "no host";
    // The port is cut off first, so the length and character checks below see the bare name:
    // "localhost:8080" leaves "localhost".
    if (const auto colon = host.rfind(':'); colon != std::string_view::npos) {
        const std::string_view port = host.substr(colon + 1);
        // At most five digits keeps the value at 99999 or less, so the sum below cannot overflow.
        if (port.empty() || port.size() > 5) return "bad port";
        long value = 0;
        for (char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return "bad port";
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) return "port out of range";
        host = host.substr(0, colon);
    }
    if (host.empty()) return "no host";
    if (host.size() > kMaxHostLength) return "host name too long";
    for (char c : host)
        if (!hostNameChar(c)) return "bad character in the host name";
    if (host.front() == '.' || host.front() == '-') return "bad host name";
    if (request.path.empty() || request.path.front() != '/') return "path does not start with /";
    if (request.path.size() > kMaxPathLength) return "path too long";
    // The cast matters: where char is signed, bytes above 0x7f would turn negative and be refused
    // as control characters.
    for (char c : request.path)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return "space or control character in the path";
    return {};
}

}  // namespace engine
