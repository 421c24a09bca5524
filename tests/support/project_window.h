#pragma once
#include "options/option_byte_engine.h"
#include "options/option_keys.h"
#include "options/option_layout.h"
#include "settings/project_files.h"
#include "settings/project_option_table.h"
#include "support/download_window.h"
#include "window/options_area.h"

#include <QTabBar>

// The shown main window with its project page: project folder in the test's folder, saving
// and opening through the page's buttons as a user does.
struct ProjectWindow : DownloadWindow {
    ProjectWindow() { window.project_files().program_folder = services.folder.path(); }

    // The model from the tree, or by name as a project file applies it (family 6).
    bool use_model(const QString &model)
    {
        if (choose_model(window, model))
            return true;
        window.controls().set("txtDevice", -1, "Text", model);
        return window.files().selection.apply_MCU_selection() == model;
    }
    void click_on_project_page(const char *button)
    {
        window.TabStrip2()->setCurrentIndex(2);
        click(button);
    }
    void save_project(const QString &path)
    {
        services.dialogs.answers << path;
        click_on_project_page("comSaveBatchFile");
    }
    void open_project(const QString &path)
    {
        services.dialogs.answers << path;
        click_on_project_page("comOpenBatchFile");
    }

    // Every option button of the family that is not chosen is chosen, and the prescaler takes
    // another position: each group then holds a choice other than its first.
    void choose_other_options()
    {
        const OptionTable &table = window.options().option_table;
        const OptionLayout layout = option_layout(window.files().selection.selected_MCU.family);
        for (const char *key : option_keys) {
            const int row = table.find_row(layout.plane, key, 0, layout.row_count - 1);
            if (row < 0)
                continue;
            const OptionControl c = table.row_control(row, layout.plane);
            if (c.name == QLatin1String("comWDT_Prescalar"))
                window.controls().set(c.name, -1, "ListIndex", 3);
            else if (!window.controls().get(c.name, c.index, "Value").toBool())
                window.controls().set(c.name, c.index, "Value", 1);
        }
    }

    // What a project file of the window would hold in its item and option lines.
    QVector<ProjectEntry> item_lines()
    {
        return project_item_entries(window.options().option_table);
    }
    QVector<ProjectEntry> option_lines()
    {
        window.options().option_bytes.read_option_controls();
        return project_option_entries(window.options().option_table);
    }
};
