#pragma once
#include "offline/board_run.h"
#include "window/offline_board_page.h"

class MessagePane;
class Prompter;
struct DownloadArea;
struct FilesArea;
struct FormFlags;
struct OptionsArea;

// The offline board as the main window composes it: the page's choices and the run, on the
// download's serial link, stop routine and progress bar. Everything passed must outlive the
// area.
struct OfflineBoardArea {
    OfflineBoardArea(FilesArea &files, OptionsArea &options, DownloadArea &download,
                     ControlAccess &controls, MessagePane &textMsg, Prompter &prompter,
                     FormFlags &flags);

    BoardPageChoices choices;
    BoardRun run;
};
