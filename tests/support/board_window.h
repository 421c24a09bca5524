#pragma once
#include "emulators/offline_board_emulator.h"
#include "support/download_window.h"
#include "window/offline_board_area.h"

#include <QTabBar>
#include <QTimer>

#include <functional>

// An emulated offline board on its line; it outlives the window attached to it.
struct BoardLine {
    OfflineBoardEmulator board;
    explicit BoardLine(const OfflineBoardProfile &profile) : board(profile) {}
};

// The shown main window with a board on its download port, as a user prepares a board run:
// the model chosen, the board's line typed into the port box, the page "脱机下载" open. The
// waits on a silent board are shortened; a board that answers is never waited for.
struct BoardWindow : BoardLine, DownloadWindow {
    explicit BoardWindow(const OfflineBoardProfile &profile = {}) : BoardLine(profile) {}

    bool attach(const QString &model = QStringLiteral("QVX32K54JT+"))
    {
        if (!show() || !choose_model(window, model))
            return false;
        type("combCommPort", board.slave_path());
        window.TabStrip1()->setCurrentIndex(2);
        BoardTiming &t = run().timing;
        t.sync_limit_ms = 1000;
        t.link_reply_ms = 10;
        t.version_reply_ms = 200;
        t.query_reply_ms = 200;
        t.erase_reply_ms = 200;
        t.data_reply_ms = 200;
        return true;
    }

    BoardRun &run() { return window.offline_board().run; }

    // Runs action as soon as condition holds, checked every few milliseconds while the run
    // waits.
    void act_when(std::function<bool()> condition, std::function<void()> action)
    {
        auto *timer = new QTimer(&window);
        QObject::connect(timer, &QTimer::timeout, &window, [timer, condition, action] {
            if (!condition())
                return;
            timer->stop();
            action();
        });
        timer->start(2);
    }

    // The pane's text with its lines, empty ones too.
    QStringList pane_text_lines() { return control_text(window, "textMsg").split("\r\n"); }
};
