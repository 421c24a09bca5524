#pragma once

class QWidget;

// Every text box of the window shows the start of its text whenever the user is not editing
// it: a text set by the program (a checksum with trailing blanks, a chosen device path) and a
// text the user leaves both scroll back to their first character, so a box too short for its
// whole text cuts its end, never its leading digits. Run it once every text box exists.
void keep_text_starts_in_view(QWidget *window);
