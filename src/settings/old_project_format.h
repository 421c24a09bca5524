#pragma once
#include "settings/project_entry.h"

#include <QVector>

// Project files of the older format have no "VER" line and name their items by older labels
// ("MCU type", "Option0(0)", ...). Two fixed tables of 26 rows turn them into the current
// keys: one for family 2, one for every other family; rows 0 to 11 are the same in both.

// The value an older file gives a label: that of its last line with the label, since every
// line overwrites the row it names. Empty when no line has it.
QString old_project_value(const QVector<ProjectEntry> &header, const QString &label);

// The model name of an older file (its "MCU type" line), which chooses the table.
QString old_project_model(const QVector<ProjectEntry> &header);

// The opening's entry list for an older file whose model has the family: position n holds the
// current key of row n of the family's table and the value the file gives that row's older
// label (empty when it gives none). Position 0 is "VER", position 1 "MCU_Type".
QVector<ProjectEntry> convert_old_project_entries(const QVector<ProjectEntry> &header,
                                                  int family);
