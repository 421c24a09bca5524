#pragma once
#include "settings/project_file_text.h"

// The entry list that opening a project applies: position n of the result is position n of
// the list, position 0 an empty pair. A current file lists its header lines from position 1
// ("VER" at 1, "MCU_Type" normally at 2); an older file its 26 converted rows for the family
// of its model (old_project_model chooses that model). Positions 0 to 2 are never applied as
// items: the model is applied on its own.
QVector<ProjectEntry> project_entry_list(const ProjectFileRecord &record, int family);

// The value of the first "MCU_Type" entry of the list; none when no entry has the key.
std::optional<QString> project_model(const QVector<ProjectEntry> &entry_list);

// The first position whose entry is applied to the controls.
inline constexpr int first_applied_position = 3;
