// The base of services with a running flag.
#pragma once

#include <atomic>

namespace precinct::framework {

class Service {
public:
    Service() = default;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;
    virtual ~Service() = default;

    bool IsRunning() const { return _isRunning.load(); }
    void SetIsRunning(bool running) { _isRunning.store(running); }

    virtual void Begin() { SetIsRunning(true); }
    virtual void End() { SetIsRunning(false); }
    virtual void Dispose() { End(); }

    // Throws std::runtime_error "Service <class name> is not running" while stopped.
    void ThrowIfNotRunning() const;

private:
    std::atomic<bool> _isRunning{false};
};

}  // namespace precinct::framework
