#pragma once

class QPlainTextEdit;
class QWidget;
class PortStateIcon;

// The controls of the left column that the window keeps at hand; the others are found by name.
struct StepFrames {
    QPlainTextEdit *textMsg;
    PortStateIcon *imgOpen_sys;
};

// Builds the five step frames down the left of the window (Frame1, Frame5, Frame3, Frame2,
// Frame6) with their fixed contents, and the success-counter row below them.
StepFrames build_step_frames(QWidget *window);
