#pragma once

class QWidget;

// The foot strip of the serial debugging assistant's page (picSpreadWindow in fraDebug) with
// the button comMastWindow that shrinks the main window to its upper tab strip and restores
// it. The assistant's own controls join the page later.
void build_picSpreadWindow(QWidget *fraDebug);
