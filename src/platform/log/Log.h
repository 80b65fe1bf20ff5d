// The engine's log: one injected sink for every bracketed line of the game.
// No global logger exists; whoever writes receives an ILog.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace precinct::platform {

enum class LogLevel { Error, Warning, Info, Debug };

std::string_view LogLevelName(LogLevel level);

class ILog {
public:
    virtual ~ILog() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;

    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    // Writes an exception as an error line: its class and message.
    void Exception(const std::exception& error);
    void Exception(const std::exception_ptr& error);
};

// The texts of a caught failure, for every log line and message that quotes one:
// DescribeException gives "<class name>: <message>" (the class name demangled), "unknown exception" for
// something that is not a std::exception and "no exception" for a null pointer; ExceptionMessage gives
// the message alone (what()), none for a null pointer or something that is not a std::exception, so
// that each caller words that case itself.
std::string DescribeException(const std::exception& error);
std::string DescribeException(const std::exception_ptr& error);
std::optional<std::string> ExceptionMessage(const std::exception_ptr& error);

// A log that writes nowhere (for objects built without a log).
class NullLog final : public ILog {
public:
    void Write(LogLevel, std::string_view) override {}
};

// Keeps every line in memory; tests read them back.
class CaptureLog final : public ILog {
public:
    struct Line {
        LogLevel Level;
        std::string Text;
        bool operator==(const Line&) const = default;
    };

    void Write(LogLevel level, std::string_view text) override;
    const std::vector<Line>& Lines() const { return _lines; }
    std::vector<std::string> Texts() const;
    // True when some line contains the fragment.
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
};

struct LogSinks {
    bool Stderr = true;
    std::string FilePath;  // empty: no file
    LogLevel StderrLevel = LogLevel::Info;
};

// The spdlog-backed log of the game: stderr and a rotating file under the state directory.
std::unique_ptr<ILog> CreateSpdLog(const LogSinks& sinks);

}  // namespace precinct::platform
