// The framework logger's lines: tag, one blank, the text, at the level of each call.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "framework/helpers/NamedSimpleLogger.h"

namespace precinct::framework {
namespace {

using platform::CaptureLog;
using Level = platform::LogLevel;

// Debug text comes out at the Info level, and an exception is written as its type name, a colon
// and its message.
TEST(NamedSimpleLogger, LineFormats) {
    const struct {
        std::function<void(NamedSimpleLogger&)> Call;
        CaptureLog::Line Expected;
    } cases[] = {
        {[](auto& l) { l.Warning("low fuel"); }, {Level::Warning, "[QYX] low fuel"}},
        {[](auto& l) { l.Info("ready"); }, {Level::Info, "[QYX] ready"}},
        {[](auto& l) { l.Debug("detail"); }, {Level::Info, "[QYX] detail"}},
        {[](auto& l) { l.Error("broken"); }, {Level::Error, "[QYX] broken"}},
        {[](auto& l) { l.Error(std::runtime_error("boom")); }, {Level::Error, "[QYX] std::runtime_error: boom"}},
        {[](auto& l) {
             // Raising the level to Error does not hold back the Info line that follows.
             l.SetLogLevel(LogLevel::Error);
             l.Info("still written");
         },
         {Level::Info, "[QYX] still written"}},
    };
    for (const auto& c : cases) {
        // Each case gets its own log and logger, so the level set in the last one cannot affect
        // another, and comparing the whole list also proves that one call writes exactly one line.
        CaptureLog log;
        NamedSimpleLogger logger(log, std::string(FrameworkLoggerTag));
        c.Call(logger);
        EXPECT_EQ(log.Lines(), std::vector<CaptureLog::Line>{c.Expected}) << c.Expected.Text;
    }
}

}  // namespace
}  // namespace precinct::framework
