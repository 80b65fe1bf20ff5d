/*
 * Gets the message by rethrowing the stored exception and catching it by type; error must not be
 * null.
 */
#include "framework/ui/FailureText.h"

namespace precinct::framework {

std::string FailureText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace precinct::framework
