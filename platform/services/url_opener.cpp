/*
 * Decides which addresses may leave the game and hands the accepted ones to the desktop. An
 * address is sorted by its scheme: web links have their host checked and the rest percent-encoded,
 * while file addresses and plain paths are resolved on disk and must end up at a page under the
 * game's folder. The checks return a decision with either a target or a reason and have no side
 * effects, so callers can ask beforehand; only UrlOpener::open() logs, records and launches.
 */
#include "platform/services/url_opener.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/log.hpp"
#include "platform/services/desktop_launcher.hpp"

namespace khana {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can give for bytes beyond ASCII.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// "scheme:" at the start, as RFC 3986 spells a scheme; empty when there is none.
std::string schemeOf(const std::string& url) {
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    for (std::size_t i = 1; i < url.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (c == ':') return lower(url.substr(0, i));
        // A character that no scheme may hold ends the search, so "pages/a:b.html" has no scheme
        // and is taken as a path, while "HTTP:" gives "http".
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return {};
}

// The address as a log line can show it.
std::string printable(std::string s) {
    // A line break in a refused address would otherwise split the log line in two.
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return s;
}

UrlDecision refuse(std::string why) { return {false, {}, std::move(why)}; }

// The path, query and fragment of a web link with every character a link may not hold as it
// is (spaces, quotes, angle brackets, letters beyond ASCII...) written as %XX, so the browser
// gets the address the game meant; what is already %XX stays.
std::string encodeRest(const std::string& rest) {
    // The percent sign is in the list so that escapes already present are not encoded twice: "a
    // b%20c" becomes "a%20b%20c".
    static const std::string kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
    std::string out;
    for (unsigned char c : rest) {
        if (std::isalnum(c) || kAllowed.find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else {
            static const char* kHex = "0123456789ABCDEF";
            out += '%';
            // The high four bits and then the low four pick the digits: a space, 0x20, gives
            // "%20". Text in UTF-8 is encoded byte by byte.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

UrlDecision checkWebLink(const std::string& url, std::size_t schemeLength) {
    if (url.compare(schemeLength, 3, "://") != 0) return refuse("a web link needs \"//\" and a host");
    // For https this is 5 + 3 = 8, the first character of the host, which runs to the next '/',
    // '?' or '#' or to the end of the address.
    std::size_t start = schemeLength + 3;
    std::size_t end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (host.empty()) return refuse("a web link needs a host");
    // A port and a bracketed IPv6 host pass, but a user name before the host does not, since '@'
    // is not among the characters.
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']')
            return refuse("the host of a web link may hold letters, digits, '.', '-', ':' and brackets only");
    return {true, url.substr(0, start + host.size()) + encodeRest(end == std::string::npos ? "" : url.substr(end)), {}};
}

// Compares whole path elements, not characters, so "/games/khana2/a.html" is not inside
// "/games/khana". The file is inside when the comparison has used up every element of dir.
bool inside(const fs::path& file, const fs::path& dir) {
    auto [d, f] = std::mismatch(dir.begin(), dir.end(), file.begin(), file.end());
    return d == dir.end();
}

UrlDecision checkShippedPage(std::string path, const fs::path& gameDir) {
    if (gameDir.empty()) return refuse("the game's folder is not known");
    fs::path p = path;
    // A relative path counts from the game's folder, not from the working directory of the
    // process.
    if (p.is_relative()) p = gameDir / p;
    std::error_code ec;
    // Both paths are made canonical before they are compared; otherwise a ".." or a link could
    // lead out of the folder while the text of the path still began with it. The later tests and
    // the target use the resolved path too, so a link is judged by the file it points to.
    fs::path real = fs::canonical(p, ec);
    if (ec) return refuse("no such page");
    fs::path root = fs::canonical(gameDir, ec);
    if (ec || !inside(real, root)) return refuse("only pages inside the game's folder may be opened");
    if (!fs::is_regular_file(real, ec)) return refuse("not a file");
    std::string ext = lower(real.extension().string());
    if (ext != ".html" && ext != ".htm") return refuse("only .html pages may be opened");
    return {true, real.string(), {}};
}

}  // namespace

UrlDecision checkUrl(const std::string& url, const fs::path& gameDir) {
    if (url.empty()) return refuse("empty address");
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return refuse("control characters in the address");
    std::string scheme = schemeOf(url);
    if (scheme == "http" || scheme == "https") return checkWebLink(url, scheme.size());
    if (scheme == "file") {
        if (url.compare(0, 7, "file://") != 0) return refuse("a file address needs \"file://\"");
        std::string rest = url.substr(7);
        if (rest.compare(0, 9, "localhost") == 0) rest = rest.substr(9);
        if (rest.empty() || rest[0] != '/') return refuse("a file address must name an absolute path on this machine");
        return checkShippedPage(rest, gameDir);
    }
    if (!scheme.empty()) return refuse("\"" + scheme + ":\" addresses are not opened");
    return checkShippedPage(url, gameDir);
}

bool UrlOpener::open(const std::string& url) {
    UrlDecision d = checkUrl(url, gameDir_);
    if (!d.accepted) {
        Log::warning("refused to open \"" + printable(url) + "\": " + d.reason);
        return false;
    }
    // The history and the listener get the address as given; the launcher gets the encoded link or
    // the resolved path.
    opened_.push_back(url);
    if (onOpen) onOpen(url);
    launcher_.open(d.target);
    return true;
}

}  // namespace khana
