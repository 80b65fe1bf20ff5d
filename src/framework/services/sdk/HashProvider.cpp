/*
 * Keeps one wrapper from the factory, refusing a null one at construction so that GetHash can
 * dereference it unchecked.
 */
#include "framework/services/sdk/HashProvider.h"

#include <stdexcept>

namespace precinct::framework {

HashProvider::HashProvider(const WrapperFactory& factory) : _wrapper(factory.Create()) {
    if (!_wrapper) throw std::invalid_argument("factory made no wrapper");
}

std::string PackageHashLogLine(std::string_view hash) { return "[HashProvider] PackageHash: " + std::string(hash); }

}  // namespace precinct::framework
