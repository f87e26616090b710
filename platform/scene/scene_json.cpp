/*
 * Loads text under a size limit and parses it as JSON under a nesting limit, with helpers that
 * convert numbers and word sizes and kinds for messages. Reading and parsing report failure
 * through the return value and an error string. Those messages don't name the file, so a caller
 * that wants the path shown has to add it.
 */
#include "platform/scene/scene_json.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cstdint>
#include <cmath>
#include <fstream>
#include <sstream>

namespace khana {

std::string sizeInWords(std::size_t bytes) {
    // Only exact multiples get a larger unit, so no size is rounded: 2097152 gives "2 MB", 1049600
    // gives "1025 KB" and 1536 stays "1536 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

bool readTextFile(const std::string& path, std::string& text, std::string& error, std::size_t maxBytes) {
    // Non-blocking, so that a FIFO cannot hold the game up before it is seen for what it is.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot open the file";
        return false;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the file tested is the one read below even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "not a plain file";
        return false;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        error = "larger than " + sizeInWords(maxBytes);
        return false;
    }
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal interrupted the read before any data arrived; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            error = "cannot read the file";
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        // Checked after each chunk, so the buffer passes the limit by at most 65536 bytes. A file
        // of exactly maxBytes is accepted.
        if (out.size() > maxBytes) {  // it grew while we read
            ::close(fd);
            error = "larger than " + sizeInWords(maxBytes);
            return false;
        }
    }
    ::close(fd);
    // The caller's text changes only on success.
    text = std::move(out);
    return true;
}

namespace {
// Deepest bracket nesting outside strings; stops counting once past the limit.
int nestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote doesn't end the
            // string and brackets after it stay uncounted.
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > deepest) deepest = depth;
            // One past the limit is enough for the caller's comparison.
            if (deepest > kMaxJsonDepth) return deepest;
        } else if (ch == ']' || ch == '}') {
            // Surplus closing brackets can take this below zero; the parser refuses such text
            // later.
            --depth;
        }
    }
    return deepest;
}
}  // namespace

std::optional<nlohmann::json> parseSceneJson(const std::string& text, std::string& error) {
    // Measured on the raw text, so no tree is built for input that is too deep.
    if (nestingDepth(text) > kMaxJsonDepth) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        error = what;
        return std::nullopt;
    }
}

std::optional<float> floatValue(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    double v = j.get<double>();
    // The range is tested as a double because narrowing an out-of-range value is undefined: 1e39
    // gives nullopt, while 0.1 becomes the nearest float.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return std::nullopt;
    return static_cast<float>(v);
}

std::string jsonKind(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "true or false";
        case nlohmann::json::value_t::string: return "string";
        case nlohmann::json::value_t::array: return "list";
        case nlohmann::json::value_t::object: return "object";
        // The library's three number types share one word, since the difference means nothing in a
        // message.
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "number";
        default: return "value";
    }
}

}  // namespace khana
