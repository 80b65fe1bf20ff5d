// Runs the built game program headless in a scratch directory of its own (data and logs inside it)
// and hands back what it printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fixtures/TestEnvironment.h"

namespace precinct::startup {

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `arguments` follow --headless and --data-dir; each run's output goes to its own file.
inline std::string RunGameProgram(const testing::TempDir& dir, const std::string& arguments, const std::string& name) {
    const auto quoted = [](const std::filesystem::path& p) { return "'" + p.string() + "'"; };
    const auto game = testing::BinaryDir() / "src" / "app" / "precinct";
    const auto out = dir.Path() / (name + ".txt");
    const std::string command = "XDG_STATE_HOME=" + quoted(dir.Path() / "state") + " " + quoted(game) +
                                " --headless --data-dir " + quoted(dir.Path() / "data") + " " + arguments + " > " +
                                quoted(out) + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << ReadAll(out);
    return ReadAll(out);
}

}  // namespace precinct::startup
