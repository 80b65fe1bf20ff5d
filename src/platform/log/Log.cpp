/*
 * Turns caught exceptions into text and carries log lines either to a list in memory or to an
 * spdlog logger built from the requested outputs. The logger passes everything from debug up, and
 * each sink then applies its own level, so the file receives debug lines that stderr may drop.
 */
#include "platform/log/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/log/TypeName.h"

namespace precinct::platform {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Info:
            return "info";
        case LogLevel::Debug:
            return "debug";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

std::string DescribeException(const std::exception& error) {
    // typeid looks through the reference to the dynamic type, so a std::runtime_error passed as
    // std::exception is still named as std::runtime_error.
    return DemangleTypeName(typeid(error)) + ": " + error.what();
}

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) return "no exception";
    try {
        // The object behind an exception_ptr can only be reached by rethrowing it, so the handlers
        // below sort it by type.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return DescribeException(e);
    } catch (...) {
        return "unknown exception";
    }
}

std::optional<std::string> ExceptionMessage(const std::exception_ptr& error) {
    if (!error) return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // The text is copied into the result here, so it outlives the exception.
        return e.what();
    } catch (...) {
        return std::nullopt;
    }
}

void ILog::Exception(const std::exception& error) { Write(LogLevel::Error, DescribeException(error)); }
void ILog::Exception(const std::exception_ptr& error) { Write(LogLevel::Error, DescribeException(error)); }

void CaptureLog::Write(LogLevel level, std::string_view text) { _lines.push_back({level, std::string(text)}); }

std::vector<std::string> CaptureLog::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(_lines.size());
    for (const auto& line : _lines) texts.push_back(line.Text);
    return texts;
}

bool CaptureLog::Contains(std::string_view fragment) const {
    for (const auto& line : _lines)
        if (line.Text.find(fragment) != std::string::npos) return true;
    return false;
}

namespace {

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Debug:
            return spdlog::level::debug;
    }
    return spdlog::level::info;
}

// Error lines are flushed at once, so they are handed on even if the process dies soon after.
// Other lines may stay buffered until the next error or the destructor.
class SpdLog final : public ILog {
public:
    explicit SpdLog(std::shared_ptr<spdlog::logger> logger) : _logger(std::move(logger)) {}
    ~SpdLog() override { _logger->flush(); }
    void Write(LogLevel level, std::string_view text) override {
        // The text goes in as an argument, not as the format string, so braces in a line are
        // printed as they are instead of being parsed as placeholders.
        _logger->log(ToSpd(level), "{}", text);
        if (level == LogLevel::Error) _logger->flush();
    }

private:
    std::shared_ptr<spdlog::logger> _logger;
};

}  // namespace

std::unique_ptr<ILog> CreateSpdLog(const LogSinks& sinks) {
    std::vector<spdlog::sink_ptr> list;
    if (sinks.Stderr) {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        sink->set_level(ToSpd(sinks.StderrLevel));
        list.push_back(std::move(sink));
    }
    if (!sinks.FilePath.empty()) {
        // The file rotates at 4 * 1024 * 1024 = 4194304 bytes, with up to three older files kept
        // beside the current one. If it cannot be opened, the sink's constructor throws and no log
        // is returned.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(sinks.FilePath, 4 * 1024 * 1024, 3);
        sink->set_level(spdlog::level::debug);
        list.push_back(std::move(sink));
    }
    // Not registered with spdlog's global registry: the log is owned by the composition root.
    auto logger = std::make_shared<spdlog::logger>("precinct", list.begin(), list.end());
    // A new spdlog logger starts at info, which would drop debug lines before any sink saw them.
    logger->set_level(spdlog::level::debug);
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %^%l%$ %v");
    return std::make_unique<SpdLog>(std::move(logger));
}

}  // namespace precinct::platform
