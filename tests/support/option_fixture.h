#pragma once
#include "options/option_byte_engine.h"
#include "options/option_layout.h"
#include "options/option_table.h"
#include "records/mcu_info.h"
#include "records/mcu_status.h"
#include "support/fake_controls.h"
#include "window/window_controls.h"

// A filled option table, the option-byte engine over it and a FakeControls window whose
// option panel a test sets up as a user would.
struct OptionFixture {
    MCU_info selected_MCU;
    MCU_status chip_status;
    FakeControls controls;
    WindowControls named{controls}; // the controls as the window reaches them by name
    OptionTable table{selected_MCU, controls};
    OptionByteEngine engine{table, selected_MCU, chip_status};

    OptionFixture() { table.init_option_tables(); }

    OptionLayout layout() const { return option_layout(selected_MCU.family); }

    // The panel as arranging it for the family leaves it: every row's initial value applied.
    void show_default_panel(int family)
    {
        selected_MCU.family = qint16(family);
        const OptionLayout l = layout();
        for (int row = 0; row < l.row_count; ++row) {
            switch (l.plane) {
            case 0: table.apply_option_row_plane0(row); break;
            case 2: table.apply_option_row_plane2(row); break;
            case 4: table.apply_option_row_plane4(row); break;
            case 5: table.apply_option_row_plane5(row); break;
            default: break;
            }
        }
    }

    // Selects the option button of key's value row and clears the others of its group.
    void choose(const QString &key)
    {
        const OptionLayout l = layout();
        const int row = table.find_row(l.plane, key, 0, l.row_count - 1);
        Q_ASSERT(row >= 0);
        const OptionControl control = table.row_control(row, l.plane);
        for (int index = 0; index <= 2; ++index)
            if (controls.has(control.name, index))
                controls.set(control.name, index, QStringLiteral("Value"), false);
        controls.set(control.name, control.index, QStringLiteral("Value"), true);
    }

    void set_prescaler(const QString &text)
    {
        controls.set(QStringLiteral("comWDT_Prescalar"), -1, QStringLiteral("Text"), text);
    }
};
