#pragma once

class QWidget;

// Puts the window's focus chain in the order of the steps: Step 1 to Step 5, the counter row,
// the upper strip and its pages, then the lower strip and its pages. Within each band the
// controls keep the order they were created in. Controls that stand inside another control
// (a combo box's edit field) follow their control. Run it once every control exists.
void order_tab_chain(QWidget *window);
