// The message of a caught failure, for log lines that quote it.
#pragma once

#include <exception>
#include <string>

namespace precinct::framework {

// The failure's message (what()), or "unknown error" for something that is not an exception.
std::string FailureText(const std::exception_ptr& error);

}  // namespace precinct::framework
