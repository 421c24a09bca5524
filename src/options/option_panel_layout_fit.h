#pragma once

class QWidget;

// Fits the option panel to the texts of the tool's font, once the panel is arranged: the
// option table places captions and buttons for another font's widths. In each option group
// (Picture2_k) of the container, and in the row of the beep and the Re-Download pause
// (Frame16 with picBeep), every caption and button becomes as wide as its text needs, one that
// would run into the one before it in its row moves right past it, and the group grows to
// hold what it shows. Positions the table gives stay wherever the texts leave room for them.
void fit_option_texts(QWidget *container);
