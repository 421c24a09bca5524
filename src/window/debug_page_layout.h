#pragma once
#include "platform/twips.h"

#include <array>

// The arrangement of the serial debugging assistant's page (fraDebug), computed without
// widgets, in twips: fixed-height bands stacked up from the bottom edge (the window buttons,
// the port settings, the open/close area, the single-string area), and above them the receive
// area and the stored strings side by side, divided by the splitter grip. Frame24_Width, the
// distance from the grip's left edge to the page's right edge, places the grip.

// Sizes the arrangement reads and never sets: the design's own by default, each as large as
// the texts drawn in the tool's font need it (the page measures them).
struct DebugPageSizes {
    double frame_title_height = 220; // a frame's contents begin this far below its top
    double picSpreadWindow_Height = 330;
    double frmCOM_Setings_Height = 555;
    double frmOpenCloseCOM_Height = 780;
    double frmSend_Height = 1365;
    // The strips of the bands: Picture10 holds the port lists; picSend, picOpenCloseCOM and
    // picSpreadWindow take its width.
    double Picture10_Width = 5640;
    double Picture10_Height = 375;
    double picSend_Height = 615;
    double picOpenCloseCOM_Height = 555;
    double picReceive_Height = 500;
    double Picture6_Height = 195;
    double Picture8_Height = 285;
    double ImgSplitter_Width = 75;
    double comSpreadSendCom_Width = 375;
    double cheSpreadHex_Width = 240;
    double spread_row_top = 135;   // row 0 in Frame19
    double spread_row_pitch = 255; // each row below the one before
    double spread_row_height = 255;
    // The narrowest receive area and stored-string area whose texts are whole; 0 lets the
    // grip go as far as the design's own limits.
    double receive_min_width = 0;
    double Frame24_min_width = 0;
    // The lowest receive area (and stored-string area) whose texts are whole.
    double receive_area_min_height = 0;
};

constexpr int spread_row_count = 25;

struct SpreadRowPlaces {
    TwipsRect comSpreadSendCom;
    TwipsRect texSpreadSend;
    TwipsRect cheSpreadHex;
    bool shown; // the row lies whole inside Frame19
};

// Every rectangle relative to its container.
struct DebugPageLayout {
    double ImgSplitter_left; // S, the grip's left edge in the page
    TwipsRect ImgSplitter, frmReceive, texReceive, picReceive; // the last two in frmReceive
    TwipsRect Frame24, Picture6, Frame19, Picture8;            // the last three in Frame24
    double Label18_left, Label13_left, Label10_left;           // in Picture6
    std::array<SpreadRowPlaces, spread_row_count> rows;        // in Frame19
    TwipsRect frmSend, texSend, picSend;                       // the last two in frmSend
    TwipsRect frmOpenCloseCOM, picOpenCloseCOM;
    TwipsRect frmCOM_Setings, Picture10;
    TwipsRect picSpreadWindow;
};

// size_debug_controls for a page W wide and H high.
DebugPageLayout debug_page_layout(const DebugPageSizes &sizes, double W, double H,
                                  double Frame24_Width);

// The grip's left edge for Frame24_Width: W less it, at least 50; then, where the texts need
// it, no narrower receive area or stored-string area than their least widths.
double splitter_left(const DebugPageSizes &sizes, double W, double Frame24_Width);

// Frame24_Width at start-up from the stored value: at least 300, at most W less 100.
int start_Frame24_Width(double stored, double W);

// The drag bar's left edge for a pointer at x in the page: 20 at least; past W less 50 it
// stands at W less 20.
double splitter_bar_left(double x, double W);
// Frame24_Width after a move of the drag bar: W less the bar's left, whole (halves to the even
// one), at least 100.
int Frame24_Width_after_drag(double bar_left, double W);

// The least page whose texts are all whole.
double debug_page_min_width(const DebugPageSizes &sizes);
double debug_page_min_height(const DebugPageSizes &sizes);
