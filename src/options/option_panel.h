#pragma once
#include "records/mcu_info.h"
#include "records/ui_state.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class ControlAccess;
class MessagePane;
class OptionTable;

// The chip-option panel of the window: up to fourteen option groups (group k is the
// container Picture2_k with its caption LabOption_k and the option buttons Option<k>_i),
// groups 0-7 in the Step-4 frame Frame2 and 8-13 on the options page Frame12, with the
// prescaler row and the companion rows. Arranges it for the selected model's family from the
// option table and enables its controls (and the project items) for the interface state.
// Every step reaches the controls by name; a control or property that is missing is skipped.
class OptionPanel {
public:
    struct Hooks {
        // has_data_flash_area (model selection): whether the selected model has a data flash.
        std::function<bool()> has_data_flash_area;
        // enable_data_file_controls (model selection): enables or disables the data-file
        // controls; every enabling pass hands it the answer of has_data_flash_area.
        std::function<void(bool)> enable_data_file_controls;
    };
    Hooks hooks;

    // UI_state: the interface state, which the main window owns. Everything must outlive the panel.
    OptionPanel(OptionTable &table, const MCU_info &selected_MCU, const UiState &UI_state,
                ControlAccess &controls, MessagePane &textMsg);

    // Rebuilds the panel for the family and application-area end of selected_MCU: every
    // option button gets its family's initial value back, textMsg holds the download-
    // condition help (families 2, 3, 4, 6) or nothing, and the enabling pass runs last.
    void arrange_option_panel();

    // The enabling pass for UI_state (running while locked counts as locked): the project items, then the family's
    // rows, from the option table's per-state flags.
    void enable_option_controls();
    void enable_common_items(int state_index);
    void enable_option_controls_family0(int state_index);
    void enable_option_controls_family1(int state_index);
    void enable_option_controls_family2(int state_index);
    void enable_option_controls_family3(int state_index);
    void enable_option_controls_family4(int state_index);
    void enable_option_controls_family6(int state_index);

    // An Option10 button became chosen: families 4 and 6 rerun the enabling pass; the others
    // enable the prescaler row and group 11 exactly when Option10_1 is not chosen.
    void Option10_Click();

private:
    void reset_panel();
    void arrange_family0();
    void arrange_family1();
    void arrange_families_2_to_6();
    void place_left_column();
    void place_right_column();
    void place_group(int group, double top, double left, const std::optional<double> &width);
    void apply_option_rows();
    // Frame16 at top and left, as wide as Frame12 less width_less.
    void place_Frame16(double top, double left, double width_less);
    void enable_family_rows(int family, int state_index);
    void apply_watchdog_rule(int plane, int last_row);

    void set(const QString &name, int index, const QString &property, const QVariant &value);
    void set(const QString &name, const QString &property, const QVariant &value)
    {
        set(name, -1, property, value);
    }
    // The Width of Frame12 in twips, or nothing when it cannot be read.
    std::optional<double> Frame12_width() const;

    OptionTable &table_;
    const MCU_info &selected_MCU_;
    const UiState &UI_state_;
    ControlAccess &controls_;
    MessagePane &textMsg_;
};
