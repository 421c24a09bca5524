#pragma once
#include <functional>
#include <utility>

// Says whether a long operation (a download, an option read, an offline-board transfer) is
// running. Only one runs at a time: a second start is refused while one runs, and starters
// driven by timers (the program-file watcher) ask running() and try again on a later tick.
// A quit asked for during an operation is remembered, so the window quits only after the
// operation has returned and never from inside its wait.
class OperationGuard {
public:
    // at_begin runs as every operation begins: there the owner resets what belongs to one
    // operation, so that none starts with what an earlier one left behind.
    explicit OperationGuard(std::function<void()> at_begin = {})
        : at_begin_(std::move(at_begin))
    {
    }

    bool running() const { return running_; }

    // Marks an operation as running and runs at_begin; false (and nothing changes) while one
    // already runs or once a quit was asked for.
    bool try_begin();
    // Marks the operation as ended, then runs what after_end left for that moment.
    void end();
    // Runs then once no operation runs: at once when none does, else when the running one
    // ends. A later call replaces a then still waiting.
    void after_end(std::function<void()> then);

    void request_quit() { quit_requested_ = true; }
    bool quit_pending() const { return quit_requested_; }

private:
    bool running_ = false;
    bool quit_requested_ = false;
    std::function<void()> at_begin_;
    std::function<void()> at_end_;
};

// Marks an operation for the lifetime of the scope:
//     OperationScope operation(guard);
//     if (!operation.began())
//         return;
// A scope made while another operation runs does not begin and ends nothing.
class OperationScope {
public:
    explicit OperationScope(OperationGuard &guard) : guard_(guard), began_(guard.try_begin()) {}
    ~OperationScope()
    {
        if (began_)
            guard_.end();
    }
    OperationScope(const OperationScope &) = delete;
    OperationScope &operator=(const OperationScope &) = delete;

    bool began() const { return began_; }

private:
    OperationGuard &guard_;
    const bool began_;
};
