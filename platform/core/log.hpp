#pragma once
#include <functional>
#include <string>
#include <vector>

namespace khana {

// The debug log. Every line goes to stderr (unless quiet) and to each listener.
enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;
    static void info(const std::string& text) { write(LogLevel::Info, text); }
    static void warning(const std::string& text) { write(LogLevel::Warning, text); }
    static void error(const std::string& text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, const std::string& text);
    static int addListener(Listener l);
    static void removeListener(int id);
    static void setQuiet(bool quiet);

private:
    struct Entry {
        int id;
        Listener fn;
    };
    static std::vector<Entry>& listeners();
};

}  // namespace khana
