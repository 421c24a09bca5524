#pragma once
#include <QtGlobal>

#include <optional>

// The interface state: which commands the user can reach. The numbers are the ones the project
// files keep.
enum class UiState : qint16 {
    idle = 0,           // nothing runs
    running = 1,        // an operation runs
    locked = 2,         // the options are locked (batch production)
    running_locked = 3, // an operation runs while the options are locked
};

// The state an operation runs in, from the state before it: idle becomes running, locked
// becomes running while locked; nothing when an operation runs already.
inline std::optional<UiState> state_at_run_start(UiState before)
{
    switch (before) {
    case UiState::idle: return UiState::running;
    case UiState::locked: return UiState::running_locked;
    default: return std::nullopt;
    }
}

// The state after an operation, from the state it ran in: running becomes idle, running while
// locked becomes locked; nothing when no operation runs.
inline std::optional<UiState> state_at_run_end(UiState during)
{
    switch (during) {
    case UiState::running: return UiState::idle;
    case UiState::running_locked: return UiState::locked;
    default: return std::nullopt;
    }
}
