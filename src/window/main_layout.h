#pragma once
#include "platform/twips.h"

// The arrangement of the main window, computed without widgets: the five step frames down the
// left with the message pane stretching to the counter row at the bottom, and the two tab
// strips on the right, the lower one a fixed height at the bottom and the upper one taking the
// height above it; in the shrunk mode the upper strip fills the whole window. Everything is in
// twips. W and H are the window's outer size, frame and title bar included (the window adds
// its design frame to the client size, main_window_frame below).

// Sizes the layout reads and never sets: the design sizes, each as large as the texts drawn in
// the tool's font need it (the window measures them). The defaults are the design's own.
struct LayoutSizes {
    double Frame1_Width = 5595; // the left column: every step frame takes this width
    double Frame1_Height = 810;
    double Frame5_Height = 1080;
    double Frame3_Height = 825;
    double Frame2_Height = 2050;
    double textMsg_Top = 1410;
    double textMsg_min_height = 600; // the message pane no lower than this at the minimum size
    double labWrite_OK_Count_Width = 765;
    double labWrite_OK_Count_Height = 210;
    double txtWrite_OK_Count_Width = 825;
    double txtWrite_OK_Count_Height = 270;
    double comClear_OK_Count_Width = 600;
    double comClear_OK_Count_Height = 285;
    double LabUpdataVersion_Width = 3420;
    double LabUpdataVersion_Height = 210;
    // The row of tabs of each strip; its pages begin below it.
    double TabStrip2_tabs_height = 300;
    double TabStrip1_tabs_height = 320;
    double lower_page_height = 3390; // every page of the lower strip (Frame8 and its like)
    double upper_page_min_height = 1500;
    // The narrowest each strip may be: its tabs side by side and its pages' contents.
    double upper_strip_min_width = 5910;
    double lower_strip_min_width = 5910;
    double txtBufferAddress_0_Width = 615;
    double txtBufferAddress_0_Height = 180;
    double txtBufferAddress_1_Height = 195;
    double txtBufferAddress_1_max_Width = 4455; // as wide as its column headings, no wider
    double vscFile_Width = 255;
    double picSpreadWindow_Width = 5640; // the strip at the foot of the assistant page
    double picSpreadWindow_Height = 330;
};

enum class UpperPage { file_buffer = 0, assistant = 1, project = 2 };

struct LayoutInput {
    double W;
    double H;
    bool window_shrunk;
    UpperPage upper_page;
};

// Every rectangle relative to its container: the window's client area, except where noted.
struct MainLayout {
    TwipsRect Frame1, Frame5, Frame3, Frame2, Frame6;
    TwipsRect textMsg; // in Frame6
    TwipsRect labWrite_OK_Count, txtWrite_OK_Count, comClear_OK_Count, LabUpdataVersion;
    // The whole strip, its tabs and the room of its pages below them.
    TwipsRect TabStrip2;
    // The upper pages: Frame7, frmDataFlash and fra_Batch_quantity share this rectangle.
    TwipsRect Frame7;
    TwipsRect txtBuffer;          // in Frame7: both hex views of either buffer
    TwipsRect txtBufferAddress_0; // in Frame7: the address heading, and its data-file twin
    TwipsRect txtBufferAddress_1; // in Frame7: the column headings, and their data-file twin
    TwipsRect vscFile;            // in Frame7: the hex view's scroll bar, both buffers
    TwipsRect fraDebug;           // the assistant page
    TwipsRect picSpreadWindow;    // in fraDebug
    TwipsRect TabStrip1;
    TwipsRect Picture1;   // over the room of the lower strip's pages
    TwipsRect lower_page; // in Picture1: every page of the lower strip
    // The upper strip lies over the lower strip (shrunk, or the assistant page chosen), and
    // over the step frames and the counter row too (shrunk).
    bool lower_strip_covered = false;
    bool left_column_covered = false;
};

MainLayout main_layout(const LayoutSizes &sizes, const LayoutInput &in);

struct TwipsSize {
    double width;
    double height;
};

// The smallest outer size at which every band holds what it must show: the normal mode needs
// the left column and both strips, the shrunk mode only the upper strip.
TwipsSize minimum_window_size(const LayoutSizes &sizes, bool window_shrunk);

// The shrunk mode narrows the window by this much and moves it right by as much.
double shrink_delta(const LayoutSizes &sizes);

// The frame and title bar that the outer sizes count, beside the client area: the rules give
// the client area a margin of 80 twips at the right and of 35 below the counter row.
inline constexpr TwipsSize main_window_frame{120, 510};
