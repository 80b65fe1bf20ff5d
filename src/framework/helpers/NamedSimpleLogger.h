// The framework's logger: every line is its tag, one blank and the text, written to the engine's log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/log/SimpleLogger.h"

namespace precinct::framework {

// The tag of the framework's own instance.
inline constexpr std::string_view FrameworkLoggerTag = "[QYX]";

// Flags; kept for callers that set a level, which changes nothing.
enum class LogLevel : std::int32_t { Error = 1, Warning = 2, Info = 4, Debug = 8 };

class NamedSimpleLogger final : public platform::ISimpleLogger {
public:
    NamedSimpleLogger(platform::ILog& log, std::string tag) : _log(log), _tag(std::move(tag)) {}

    // The exception's class and message after the tag, at error level.
    void Error(const std::exception& ex) override;
    // Every call is written whatever the level: this does nothing.
    void SetLogLevel(LogLevel) {}
    void Error(std::string_view message) { Write(platform::LogLevel::Error, message); }
    void Warning(std::string_view message) { Write(platform::LogLevel::Warning, message); }
    void Info(std::string_view message) { Write(platform::LogLevel::Info, message); }
    // At the information level, like Info.
    void Debug(std::string_view message) { Write(platform::LogLevel::Info, message); }

private:
    void Write(platform::LogLevel level, std::string_view message);

    platform::ILog& _log;
    std::string _tag;
};

}  // namespace precinct::framework
