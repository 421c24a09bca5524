#pragma once
#include "platform/beeper.h"
#include "platform/form_timer.h"
#include "platform/tab_strips.h"
#include "records/form_flags.h"
#include "records/mcu_status.h"
#include "records/ui_state.h"
#include "window/control_registry.h"
#include "window/step_frames.h"
#include "window/tab_pages.h"
#include "window/text_msg_pane.h"
#include "window/window_controls.h"
#include "window/window_layout.h"

#include <QWidget>

#include <memory>

class DebugSettings;
class DebugMonitorDownload;
class FileDialogs;
class InterfaceState;
class PortStateIcon;
class ProjectFiles;
class Prompter;
class QCloseEvent;
class QResizeEvent;
class SerialAssistant;
class SettingsStore;
struct AuxiliaryArea;
struct DownloadArea;
struct FilesArea;
struct OfflineBoardArea;
struct OptionsArea;
struct SerialNumbersArea;

// The main window: the step frames down the left, the success-counter row, and the two tab
// strips with their pages on the right. Subsystems reach its controls through the registry
// and its message pane; panels of later subsystems add their controls into the page frames.
// The settings store, the message boxes and the file dialogs come from outside (tests pass
// their doubles); they must outlive the window.
class frmMain : public QWidget, public TabStrips {
    Q_OBJECT
public:
    frmMain(SettingsStore &settings, Prompter &prompter, FileDialogs &dialogs,
            QWidget *parent = nullptr);
    ~frmMain() override;

    ControlRegistry &controls() { return registry_; }
    MessagePane &message_pane() { return pane_; }
    PortStateIcon *port_state_icon() const { return steps_.imgOpen_sys; }

    // A page frame of either tab strip by name (Frame7, frmDataFlash, fraDebug,
    // fra_Batch_quantity, Frame12, Frame8, ... Frame10), or nullptr.
    QWidget *page(const QString &name) const { return tabs_.page(name); }

    QTabBar *TabStrip1() const { return tabs_.TabStrip1; }
    QTabBar *TabStrip2() const { return tabs_.TabStrip2; }

    // A tab chosen on either strip shows its page and hides the strip's other pages; a tab
    // captioned "_no_" opens none.
    void TabStrip1_Click() override;
    void TabStrip2_Click() override;
    void set_tab_caption(const QString &strip, const QString &key,
                         const QString &caption) override;
    void select_tab(const QString &strip, const QString &key) override;

    OperationGuard &operation_guard() { return form_flags_.operation; }
    // The model selection and the code buffers with their files.
    FilesArea &files() { return *files_; }
    // The option table, the option panel and the chip-option report.
    OptionsArea &options() { return *options_; }
    // The serial numbers and the hex views of both buffers.
    SerialNumbersArea &serial_numbers() { return *serial_numbers_; }
    // The serial link and the stages of the ISP download.
    DownloadArea &download() { return *download_; }
    // The serial debugging assistant.
    SerialAssistant &assistant() { return *assistant_; }
    // The debug-monitor image download of the page "仿真芯片".
    DebugMonitorDownload &debug_monitor() { return *debug_monitor_; }
    // The offline board's page and run.
    OfflineBoardArea &offline_board() { return *offline_board_; }
    // The project page's files.
    ProjectFiles &project_files() { return *project_files_; }
    // The project opened: the options lock again at the end of every operation.
    bool project_opened() const { return form_flags_.project_opened; }

    UiState UI_state = UiState::idle; // the interface state
    MCU_status chip_status; // what the connected chip reported

    // Stores the interface state and enables the window's commands for it.
    void set_ui_state(UiState state);

    // The option lock of batch production (option_lock.cpp): locking enters the locked state;
    // unlocking makes the model, the program file, the data file (for a model with a
    // data-flash area) and the serial-number settings editable again, even while the serial
    // numbers stay ticked, and returns to the idle state.
    void comLockOptions_Click();
    void comUnlockOptions_Click();

    // True while the window is shrunk to its upper tab strip (shrunk_mode.cpp).
    bool window_shrunk = false;
    // Shrinks the window to its upper tab strip, or restores it; the caption of comMastWindow
    // names the next action and is the mode.
    void comMastWindow_Click();

    // Unloads the window half a second after the first close request, once no operation
    // runs any more (window_close.cpp).
    FormTimer TimerUnload{500};

protected:
    // The close request: every request stops what runs and closes the port; the first one
    // is refused and leaves the window inert until TimerUnload unloads it. While an
    // operation runs every request is refused: the window goes only after the operation has
    // returned, never from inside its wait.
    void closeEvent(QCloseEvent *event) override;
    // Every change of the window's size lays it out again (Form_Resize).
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    // Lays the window out for its size, the shrunk mode and the chosen upper page, then shows
    // the chosen upper page again.
    void Form_Resize();
    // Applies the arrangement of the whole window for the current state; cheap, so the upper
    // strip's tab changes run it as a resize does.
    void layout_buffer_tabs();
    // The least size that shows every text whole, for the current mode.
    void apply_minimum_size();
    // Places the window where the settings say, or at 0, 0 with the start-up size.
    void restore_window_placement();
    void wire_files();        // wire_files.cpp
    void wire_option_panel(); // wire_option_panel.cpp
    // Arranges the option panel for the selected family and fits it to its texts.
    void arrange_option_panel();
    void wire_serial_numbers(); // wire_serial_numbers.cpp
    void wire_download();     // wire_download.cpp
    void wire_assistant();    // wire_assistant.cpp
    void wire_debug_monitor(); // wire_debug_monitor.cpp
    void wire_offline_board(); // wire_offline_board.cpp
    void wire_auxiliary_downloads(); // wire_auxiliary.cpp
    void wire_project_files(); // wire_project_files.cpp
    // Start-up: Download, the user's command and Stop disabled until start-up enables them.
    void disable_download_buttons(); // wire_download.cpp
    void Form_QueryUnload(bool &Cancel); // window_close.cpp
    void TimerUnload_Timer();
    void Form_Unload();
    QTabBar *strip_named(const QString &strip) const;

    SettingsStore &settings_;
    Prompter &prompter_;
    FileDialogs &dialogs_;
    FormFlags form_flags_; // the stop requests, the open project and the running operation
    SystemBeeper beeper_;
    ControlRegistry registry_{this};
    WindowControls named_controls_{registry_};
    StepFrames steps_;
    TabPages tabs_;
    TextMsgPane pane_;
    WindowLayout layout_;
    int shrink_delta_ = 0; // twips, kept from the last shrink for the next restore
    std::unique_ptr<FilesArea> files_;
    std::unique_ptr<OptionsArea> options_;
    // Context of the option panel's signal connections and owner of the save armings of the
    // port and the Re-Download pause; declared after the files and the options, so that it
    // drops them before the panel, its handlers and the deferred save go.
    QObject option_panel_connections_;
    // Goes before the files and options: its views' and page's connections end before
    // anything they call.
    std::unique_ptr<SerialNumbersArea> serial_numbers_;
    std::unique_ptr<ProjectFiles> project_files_;
    std::unique_ptr<InterfaceState> interface_state_;
    // Goes before the areas declared above it, which its link and stages report to.
    std::unique_ptr<DownloadArea> download_;
    // Go before the download they call into.
    std::unique_ptr<DebugSettings> debug_settings_;
    std::unique_ptr<SerialAssistant> assistant_;
    // Goes before the download it drives.
    std::unique_ptr<DebugMonitorDownload> debug_monitor_;
    // Goes before the download: its run uses the download's link and stop routine.
    std::unique_ptr<OfflineBoardArea> offline_board_;
    // Goes before the download, whose link and stages it drives.
    std::unique_ptr<AuxiliaryArea> auxiliary_;
};
