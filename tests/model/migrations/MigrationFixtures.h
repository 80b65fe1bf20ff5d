// Reads the saves of older versions that the migration tests start from.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "fixtures/TestEnvironment.h"

namespace precinct::model::test {

inline std::string Fixture(const std::string& name) {
    std::ifstream file(precinct::testing::SourceDir() / "tests/model/migrations/fixtures" / name);
    std::stringstream text;
    text << file.rdbuf();
    if (text.str().empty()) throw std::runtime_error("missing fixture " + name);
    return text.str();
}

}  // namespace precinct::model::test
