#pragma once

class QWidget;

// The result labels LabLock_0 to _13, _15 and _16 of the chip-test page: 0, 15 and 16 carry
// fixed notes and are shown, 1 to 13 are hidden until a chip reports itself.
void build_LabLock(QWidget *Frame4);
