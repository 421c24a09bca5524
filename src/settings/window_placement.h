#pragma once

class SettingsStore;

// Where the main window starts, in twips: its left and top edge on the screen and its outer
// width and height, read from the keys "MainLeft", "MainTop", "MainWidth" and "MainHeight" of
// the section "Settings". Nothing writes these keys; a value placed there by other means is
// applied. A value that is no number (or one no screen could show) gives the key's default:
// 0, 0, 12000 and 9045.
struct WindowPlacement {
    double left = 0;
    double top = 0;
    double width = 12000;
    double height = 9045;
};

WindowPlacement load_window_placement(const SettingsStore &store);
