#pragma once
#include "records/ui_state.h"

#include <QtGlobal>

class ControlAccess;
class ModelSelection;
class OptionPanel;

// Which commands the user can reach in each interface state: idle, an operation running,
// options locked (batch production), an operation running while the options are locked.
// While the single serial line is busy only the Stop buttons stay enabled; in the locked
// state the downloads, the chip test, the project files and the unlock remain.
class InterfaceState {
public:
    // Everything must outlive the unit. UI_state is the window's field; the panel runs its
    // enabling pass for it, the selection tells and sets the data-file controls.
    InterfaceState(UiState &UI_state, ControlAccess &controls, OptionPanel &panel,
                   ModelSelection &selection);

    // Stores the state and applies its enabling; a value outside the four states is stored and
    // changes no control. Controls the window does not have (yet) are passed over.
    void set_ui_state(UiState state);

private:
    UiState &UI_state_;
    ControlAccess &controls_;
    OptionPanel &panel_;
    ModelSelection &selection_;
};
