// Cancellation of coroutines whose owner goes away.
//
// An owner keeps a CancellationSource as a member; its coroutines take the source's token as a
// parameter (or start with `co_await OwnedBy(token)`). Once the source is canceled or destroyed, such a
// coroutine is destroyed at its next resume point instead of being resumed, so none of its code runs
// again and it never touches its owner; its task ends canceled.
#pragma once

#include <memory>
#include <utility>

namespace precinct::platform {

class CancellationToken {
public:
    // A token that is never canceled.
    CancellationToken() = default;
    bool IsCancellationRequested() const { return _canceled && *_canceled; }
    bool CanBeCanceled() const { return static_cast<bool>(_canceled); }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const bool> canceled) : _canceled(std::move(canceled)) {}
    std::shared_ptr<const bool> _canceled;
};

// Cancels its tokens when Cancel() is called or when it is destroyed (the owner's lifetime).
class CancellationSource {
public:
    CancellationSource() : _canceled(std::make_shared<bool>(false)) {}
    ~CancellationSource() { Cancel(); }
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    CancellationToken Token() const { return CancellationToken(_canceled); }
    void Cancel() { *_canceled = true; }
    bool IsCancellationRequested() const { return *_canceled; }

private:
    std::shared_ptr<bool> _canceled;
};

}  // namespace precinct::platform
