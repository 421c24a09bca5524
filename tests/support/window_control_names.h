#pragma once
#include <QStringList>

// The object names of the built main window's controls ("Name", or "Name_n" for an element
// of a control array), without the parts Qt gives its own widgets. FakeControls knows these
// controls and no others; test_control_names checks the list against the built window, so a
// control added to the window is added here too.
extern const QStringList window_control_names;
