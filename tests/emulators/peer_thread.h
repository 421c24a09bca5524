#pragma once
#include <atomic>
#include <functional>
#include <thread>

// The thread an emulated peer serves its line from, and a descriptor that wakes it from
// poll() when the test wants something of it (bytes to send, the end).
class PeerThread {
public:
    PeerThread();
    ~PeerThread(); // stops the thread first
    PeerThread(const PeerThread &) = delete;
    PeerThread &operator=(const PeerThread &) = delete;

    // Runs body on the thread; body polls wake_fd() and returns once stopping() is true.
    void start(std::function<void()> body);
    // Asks body to return, wakes it and waits for it. Call it before the state body uses goes.
    void stop();
    bool stopping() const { return stopping_; }

    int wake_fd() const { return wake_fd_; }
    void wake();
    // Takes the wake-ups that came, once poll() reported wake_fd() readable.
    void take_wake();

private:
    int wake_fd_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
