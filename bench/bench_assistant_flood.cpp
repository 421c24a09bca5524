// Floods the serial debugging assistant of the shown window (offscreen) with a stream paced at a
// line rate (default 256000 Bd, 10 bits a byte) for some seconds per display (default 60): hex
// display, text display of lines, text display of a stream without line breaks. For each it
// prints the share of a core the window's thread used, the longest time the window did not
// turn its event loop, the memory the process holds before the flood, after its first fifth
// (the caches warm) and at its end (flat memory: the last two agree), and what the receive
// box holds at the end.
//
//     bench_assistant_flood [seconds [rate]]
#include "emulators/debug_monitor_peer.h"
#include "support/shown_window.h"
#include "window/serial_assistant.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTextDocument>
#include <QTimer>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

struct Flood {
    const char *name;
    bool hex_display;
    QByteArray pattern; // sent again and again
};

// The resident memory of the process, in MiB.
double resident_mib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// CPU time of the calling thread, in seconds.
double thread_cpu_seconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Queues the pattern onto the peer's line at bytes_per_second from a thread of its own, so a
// stalled window does not slow the stream down.
class Pacer {
public:
    Pacer(DebugMonitorPeer &peer, const QByteArray &pattern, double bytes_per_second)
        : thread_([this, &peer, pattern, bytes_per_second] {
              const auto start = std::chrono::steady_clock::now();
              qint64 sent = 0;
              while (!stop_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
                  const std::chrono::duration<double> elapsed =
                          std::chrono::steady_clock::now() - start;
                  const auto due = qint64(elapsed.count() * bytes_per_second);
                  QByteArray chunk;
                  for (; sent < due; ++sent)
                      chunk.append(pattern[sent % pattern.size()]);
                  peer.send(chunk);
              }
          })
    {
    }
    ~Pacer()
    {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

bool flood(const Flood &f, int seconds, int rate)
{
    ShownWindow w;
    if (!w.show())
        return false;
    w.window.TabStrip2()->setCurrentIndex(1);
    DebugMonitorPeer peer;
    w.type("com_Debug_COM", peer.slave_path());
    w.click(f.hex_display ? "optReceiveHex_1" : "optReceiveHex_0");
    w.click("comOpenCOM_0");
    if (!w.window.assistant().port_open())
        return false;
    auto *box = qobject_cast<QPlainTextEdit *>(w.window.controls().control("texReceive"));

    const double before_mib = resident_mib();
    QElapsedTimer wall;
    qint64 last_turn = 0;
    qint64 longest_stall = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = wall.elapsed();
        longest_stall = qMax(longest_stall, now - last_turn);
        last_turn = now;
    });
    const double cpu_before = thread_cpu_seconds();
    wall.start();
    heartbeat.start(5);
    double warm_mib = 0;
    {
        Pacer pacer(peer, f.pattern, rate / 10.0);
        QTest::qWait(seconds * 200);
        warm_mib = resident_mib();
        QTest::qWait(seconds * 800);
    }
    const double busy = (thread_cpu_seconds() - cpu_before) / (wall.elapsed() / 1000.0);
    heartbeat.stop();
    const qint64 received = w.window.assistant().port.ring.receive_count();

    std::printf("%-24s CPU %5.1f %%  longest stall %4lld ms  memory %5.1f -> %5.1f -> %5.1f MiB"
                "  received %lld B  box %lld chars, undo steps %d\n",
                f.name, 100 * busy, static_cast<long long>(longest_stall), before_mib, warm_mib,
                resident_mib(), static_cast<long long>(received),
                static_cast<long long>(box->document()->characterCount() - 1),
                box->document()->availableUndoSteps());
    std::fflush(stdout);
    return received > 0;
}

QByteArray without_line_breaks()
{
    QByteArray pattern;
    for (int i = 0; i < 1000; ++i)
        pattern += QByteArray::number(i * 7919 % 100000) + ',';
    return pattern;
}

QByteArray lines()
{
    QByteArray pattern;
    for (int i = 0; i < 100; ++i)
        pattern += "line " + QByteArray::number(i) + ": temperature 21.5 C, voltage 3.30 V\r\n";
    return pattern;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int seconds = args.size() > 1 ? args[1].toInt() : 60;
    const int rate = args.size() > 2 ? args[2].toInt() : 256000;
    std::printf("The assistant's receive box under %d s of a stream at %d Bd (10 bits a byte)\n",
                seconds, rate);
    const Flood floods[] = {
        {"hex display", true, without_line_breaks()},
        {"text display, lines", false, lines()},
        {"text display, no breaks", false, without_line_breaks()},
    };
    bool all = true;
    for (const Flood &f : floods)
        all = flood(f, seconds, rate) && all;
    return all ? 0 : 1;
}
