#pragma once
#include <QString>

// The folder that the project dialogs start in: "QVX_Project" beside the executable when the
// executable's folder can be written (a copy unpacked in the user's own folder), otherwise in
// the user's data folder (an installed tool whose folder belongs to the system).
QString project_folder(const QString &program_folder);

// The name of that folder.
inline const QString project_folder_name = QStringLiteral("QVX_Project");
