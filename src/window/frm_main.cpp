/*
 * Builds the main window and runs its top-level handlers. The constructor creates the step frames
 * and tab pages, wires each subsystem in turn, and creates the interface-state unit from the
 * option panel and the model selection. It then measures the layout, sets the minimum size, runs
 * Form_Load and lays the window out once. Resizes and changes of the upper tab both rebuild the
 * whole arrangement through layout_buffer_tabs, which does nothing until the layout has been
 * measured. Tab captions and selection are reached by strip name and tab key.
 */
#include "window/frm_main.h"
#include "offline/debug_monitor_download.h"
#include "platform/app_info.h"
#include "platform/twips_geometry.h"
#include "settings/debug_settings.h"
#include "settings/project_files.h"
#include "settings/window_placement.h"
#include "window/auxiliary_area.h"
#include "window/download_area.h"
#include "window/files_area.h"
#include "window/interface_state.h"
#include "window/offline_board_area.h"
#include "window/options_area.h"
#include "window/serial_assistant.h"
#include "window/serial_numbers_area.h"
#include "window/tab_order.h"
#include "window/text_starts.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QTabBar>

#include <algorithm>

frmMain::frmMain(SettingsStore &settings, Prompter &prompter, FileDialogs &dialogs,
                 QWidget *parent)
    : QWidget(parent),
      settings_(settings),
      prompter_(prompter),
      dialogs_(dialogs),
      steps_(build_step_frames(this)),
      tabs_(build_tab_pages(this)),
      pane_(steps_.textMsg),
      layout_(this)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(app_name));
    QFont design_font = font();
    design_font.setPixelSize(12); // the 9-point font the twips positions were made for
    setFont(design_font);

    connect(tabs_.TabStrip1, &QTabBar::currentChanged, this, &frmMain::TabStrip1_Click);
    connect(tabs_.TabStrip2, &QTabBar::currentChanged, this, &frmMain::TabStrip2_Click);
    // Each strip shows its selected page at once; the layout is not measured yet, so neither
    // Frame16 is placed nor the arrangement applied.
    TabStrip1_Click();
    TabStrip2_Click();
    wire_files();
    wire_option_panel();
    wire_serial_numbers();
    // This dereferences options_ and files_, so the wiring calls above must already have filled
    // both.
    interface_state_ = std::make_unique<InterfaceState>(UI_state, registry_,
                                                        options_->option_panel,
                                                        files_->selection);
    wire_download();
    wire_assistant();
    wire_debug_monitor();
    wire_offline_board();
    wire_auxiliary_downloads();
    wire_project_files();
    connect(&TimerUnload, &FormTimer::tick, this, &frmMain::TimerUnload_Timer);
    connect(findChild<QPushButton *>(QStringLiteral("comMastWindow")), &QPushButton::clicked, this,
            &frmMain::comMastWindow_Click);
    // Measuring must come first: the minimum size reads layout_.sizes(), and from here on the tab
    // clicks in Form_Load place Frame16 and lay the window out.
    layout_.measure();
    apply_minimum_size();
    Form_Load();
    order_tab_chain(this);
    keep_text_starts_in_view(this);
    // One full layout for the size that Form_Load restored.
    Form_Resize();
}

frmMain::~frmMain() = default;

// Start-up, in the order the subsystems depend on each other.
void frmMain::Form_Load()
{
    FilesArea &f = *files_;
    options_->option_table.init_option_tables();
    f.catalogue.setMCU_AP_ISP_range_all();
    f.tree.init_device_tree();
    restore_window_placement();
    TabStrip1_Click();
    f.main_settings.load_settings(); // applies the saved model as a tree click would
    debug_settings_->load_debug_settings();
    assistant_->load_Frame24_Width();
    // No operation runs yet: of the download's commands only Stop stays disabled.
    disable_download_buttons();
    // Only index 0 of comDownload is enabled here; its other indices keep what
    // disable_download_buttons left.
    registry_.set(QStringLiteral("comDownload"), 0, control_property::Enabled, true);
    registry_.set(QStringLiteral("comSendUserCode"), -1, control_property::Enabled, true);
    SerialNumbers &serials = serial_numbers_->serial_numbers;
    // The flag is cleared before the stored settings load and the click handler applies them.
    serials.AP_auto_increase.active = false;
    serials.load_auto_increase_settings();
    serials.cheAuto_Increase_Click();
    // Neither the highest rate nor the prescaler is restored; the panel is arranged once more,
    // so the family's initial option values stand over what the settings chose. The port
    // settings of the user-code and ISP-DEMO pages are.
    registry_.set(QStringLiteral("cobBaudMax"), -1, control_property::ListIndex, 0);
    f.main_settings.load_UserCode_settings();
    f.main_settings.load_ISP_DEMO_settings();
    registry_.set(QStringLiteral("comWDT_Prescalar"), -1, control_property::ListIndex, 7);
    arrange_option_panel();
    f.buffers.clear_file_buffer('\0', f.buffers.AP_file);
    f.buffers.clear_file_buffer('\0', f.buffers.data_file);
    f.watcher.Timer12.set_enabled(true);
}

void frmMain::set_ui_state(UiState state)
{
    interface_state_->set_ui_state(state);
    // The assistant gets the state only once it exists; the interface-state unit is always used,
    // so no call may come before the constructor has made it.
    if (assistant_)
        assistant_->set_ui_state(state);
}

void frmMain::restore_window_placement()
{
    const WindowPlacement placement = load_window_placement(settings_);
    // The stored placement is in twips; the position is converted to pixels, and the size becomes
    // a client size through WindowLayout.
    move(twips_to_px(placement.left), twips_to_px(placement.top));
    resize(WindowLayout::client_size({placement.width, placement.height}));
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, so size() already holds the new size when the layout reads it.
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmMain::Form_Resize()
{
    layout_buffer_tabs();
    // When the strip's page is shown, TabStrip2_Click lays the window out a second time.
    TabStrip2_Click();
}

void frmMain::layout_buffer_tabs()
{
    if (!layout_.measured())
        return;
    // currentIndex is -1 for a strip with no tabs; the clamp then picks page 0.
    const auto page = static_cast<UpperPage>(std::max(0, tabs_.TabStrip2->currentIndex()));
    layout_.apply(main_layout(layout_.sizes(), WindowLayout::input_for(size(), window_shrunk, page)));
    // The assistant's own controls are sized after the arrangement has given fraDebug its size.
    if (page == UpperPage::assistant && assistant_)
        assistant_->size_debug_controls();
}

void frmMain::apply_minimum_size()
{
    setMinimumSize(
        WindowLayout::client_size(minimum_window_size(layout_.sizes(), window_shrunk)));
}

void frmMain::TabStrip1_Click()
{
    if (show_selected_page(tabs_.TabStrip1, tabs_.lower_pages) && layout_.measured())
        layout_.place_Frame16();
}

void frmMain::TabStrip2_Click()
{
    if (show_selected_page(tabs_.TabStrip2, tabs_.upper_pages))
        layout_buffer_tabs();
}

QTabBar *frmMain::strip_named(const QString &strip) const
{
    if (strip == QLatin1String("TabStrip1"))
        return tabs_.TabStrip1;
    if (strip == QLatin1String("TabStrip2"))
        return tabs_.TabStrip2;
    // For any other name the callers below find no strip and change nothing.
    return nullptr;
}

void frmMain::set_tab_caption(const QString &strip, const QString &key, const QString &caption)
{
    QTabBar *tabs = strip_named(strip);
    // A missing strip gives -1, and no negative position touches the strip.
    const int position = tabs ? tab_with_key(tabs, key) : -1;
    if (position >= 0)
        tabs->setTabText(position, caption);
}

void frmMain::select_tab(const QString &strip, const QString &key)
{
    QTabBar *tabs = strip_named(strip);
    const int position = tabs ? tab_with_key(tabs, key) : -1;
    if (position >= 0)
        tabs->setCurrentIndex(position);
}

#include "moc_frm_main.cpp" // compiled here, so linking the window pulls in no other moc code
