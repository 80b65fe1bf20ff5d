// The installed package's hash, written to the log once at the end of start-up. Only a phone
// build has the platform class that computes it; the desktop build's wrapper answers empty.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace precinct::framework {

class IPlatformWrapper {
public:
    virtual ~IPlatformWrapper() = default;
    virtual std::string GetHash() = 0;
};

// The wrapper of builds without the platform class: the empty hash.
class StubWrapper final : public IPlatformWrapper {
public:
    std::string GetHash() override { return {}; }
};

class WrapperFactory {
public:
    virtual ~WrapperFactory() = default;
    // A new wrapper on every call; this build has only the stub.
    virtual std::unique_ptr<IPlatformWrapper> Create() const { return std::make_unique<StubWrapper>(); }
};

class IHashProvider {
public:
    virtual ~IHashProvider() = default;
    virtual std::string GetHash() = 0;
};

// Asks the factory once, at creation, for the wrapper it keeps.
class HashProvider final : public IHashProvider {
public:
    explicit HashProvider(const WrapperFactory& factory);
    std::string GetHash() override { return _wrapper->GetHash(); }

private:
    std::unique_ptr<IPlatformWrapper> _wrapper;
};

// "[HashProvider] PackageHash: " followed by the hash as it came.
std::string PackageHashLogLine(std::string_view hash);

}  // namespace precinct::framework
