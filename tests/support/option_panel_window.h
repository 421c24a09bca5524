#pragma once
#include "support/window_services.h"
#include "window/files_area.h"
#include "window/frm_main.h"
#include "window/options_area.h"

#include <QRadioButton>
#include <QWidget>

// The real main window with its option panel, its message boxes recorded and the deferred
// save counted instead of armed.
struct OptionPanelWindow {
    WindowServices services;
    frmMain window{services.settings, services.prompter, services.dialogs};
    RecordingPrompter &prompter = services.prompter;
    MCU_info &selected_MCU = window.files().selection.selected_MCU;
    OptionsArea &options = window.options();
    int saves_armed = 0;

    OptionPanelWindow()
    {
        prompter.shown.clear(); // what start-up showed is not the test's
        options.option_panel_handlers.hooks.arm_deferred_save = [this] { ++saves_armed; };
    }

    // Selects a model of the family with the given end of its application area and arranges
    // the panel for it, as choosing the model does.
    void arrange(int family, qint32 AP_end = 0x1FFF)
    {
        selected_MCU.family = qint16(family);
        selected_MCU.AP_end = AP_end;
        options.option_panel.arrange_option_panel();
    }

    QWidget *control(const QString &name, int index = -1) const
    {
        QWidget *found = const_cast<frmMain &>(window).controls().control(name, index);
        if (!found)
            qFatal("no control %s_%d", qPrintable(name), index);
        return found;
    }
    // Shown within its container, whatever the containers above it show.
    bool visible(const QString &name, int index = -1) const
    {
        QWidget *c = control(name, index);
        return c->isVisibleTo(c->parentWidget());
    }
    bool enabled(const QString &name, int index = -1) const
    {
        return !control(name, index)->testAttribute(Qt::WA_ForceDisabled);
    }
    bool chosen(const QString &name, int index = -1) const
    {
        return qobject_cast<QRadioButton *>(control(name, index))->isChecked();
    }
    // Sets a property as the program does, which raises the control's change handling.
    void set(const QString &name, int index, const QString &property, const QVariant &value)
    {
        window.controls().set(name, index, property, value);
    }
};
