/*
 * Runs a peer's body on its own thread, with an eventfd that the test writes to so poll() in the
 * body wakes up. stop sets the flag before it wakes the thread, so a woken body sees stopping()
 * true, and then stop joins it.
 */
#include "emulators/peer_thread.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

PeerThread::PeerThread() : wake_fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

PeerThread::~PeerThread()
{
    stop();
    ::close(wake_fd_);
}

void PeerThread::start(std::function<void()> body)
{
    thread_ = std::thread(std::move(body));
}

void PeerThread::stop()
{
    stopping_ = true;
    wake();
    if (thread_.joinable())
        thread_.join();
}

void PeerThread::wake()
{
    const std::uint64_t one = 1;
    (void)::write(wake_fd_, &one, sizeof one);
}

// One read returns the summed count and resets the eventfd to zero, clearing every pending wake-up
// at once.
void PeerThread::take_wake()
{
    std::uint64_t count;
    (void)::read(wake_fd_, &count, sizeof count);
}
