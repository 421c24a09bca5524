#pragma once

class MessagePane;

// Replaces the message pane's text with the explanation of the P1.0/P1.1 download condition
// that the option layouts of families 2, 3, 4 and 6 offer: 37 lines joined by CR LF, the last
// without a line break after it. The caret is left where it is.
void show_P10_P11_help(MessagePane &textMsg);
