/*
 * Applies the model named in the model box. It looks the model up in the catalogue into
 * selected_MCU, then sets the tab captions, data-file controls, debug-monitor button and
 * application range for that model's family. Window access goes through ModelSelectionControls and
 * TabStrips, and calls into other subsystems go through hooks that call() skips when they are
 * empty. show_ISP_range also stores AP_limit in selected_MCU, so code that reads the limit depends
 * on a selection having run first.
 */
#include "catalogue/model_selection.h"
#include "catalogue/mcu_catalogue.h"
#include "catalogue/model_selection_controls.h"
#include "platform/hex_text.h"
#include "platform/tab_strips.h"
#include "platform/trim_blanks.h"
#include "records/mcu_family.h"

#include <QStringList>

namespace {

const QString no_tab = QStringLiteral("_no_");

// Models whose application range ends 2 KB below the data area's end instead of 1 KB.
bool has_2K_boundary(const QString &device)
{
    static const QStringList models = {"QVX32K88JT+", "QVX32WN88JT+", "QVX32K54JT+",
                                       "QVX32WN54JT+"};
    return models.contains(device);
}

// Lets every optional hook be called in one step, whether or not the window has wired it.
void call(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

} // namespace

ModelSelection::ModelSelection(McuCatalogue &catalogue, ModelSelectionControls &controls,
                               TabStrips &tabs)
    : catalogue_(catalogue), controls_(controls), tabs_(tabs)
{
}

QString ModelSelection::apply_MCU_selection()
{
    // The lookup fills a copy, so that a name the catalogue lacks leaves the selected model
    // (its range flag and page size included) as it was.
    MCU_info found = selected_MCU;
    const QString name = trim_blanks(controls_.model_box_text());
    if (catalogue_.get_MCU_info_by_name(name, found).isEmpty())
        return QString();
    selected_MCU = found;

    controls_.enable_debug_monitor_download(catalogue_.has_ROM_file());
    // The controls start disabled; only the data-flash branch below enables them again.
    enable_data_file_controls(false);
    set_tab_captions_for_family();
    controls_.untick_data_serial_numbers();
    // A family that may have data flash but a model without its own area switches the lower tab
    // strip instead of enabling the controls.
    if (may_have_data_flash(selected_MCU.family)) {
        if (has_data_flash_area()) {
            call(hooks.init_debug_SFR_list);
            enable_data_file_controls(true);
        } else {
            tabs_.TabStrip1_Click();
        }
    }
    call(hooks.clear_LabLock);
    // The range is shown at once, so that a file loaded right away is checked against this
    // model; the deferred save computes it again.
    show_ISP_range();
    call(hooks.arm_deferred_save);
    call(hooks.arrange_option_panel);
    return name;
}

void ModelSelection::set_tab_captions_for_family()
{
    const QString lower = QStringLiteral("TabStrip1");
    if (has_DEMO_and_offline_pages(selected_MCU.family)) {
        tabs_.set_tab_caption(lower, QStringLiteral("ISP DEMO"), QStringLiteral("ISP DEMO"));
        tabs_.set_tab_caption(lower, QStringLiteral("TJXZ"), QStringLiteral("脱机下载"));
        tabs_.set_tab_caption(QStringLiteral("TabStrip2"), QStringLiteral("Debug_COM"),
                              QStringLiteral("串口调试助手"));
        call(hooks.init_debug_SFR_list);
    } else {
        tabs_.set_tab_caption(lower, QStringLiteral("ISP DEMO"), no_tab);
        tabs_.set_tab_caption(lower, QStringLiteral("TJXZ"), no_tab);
        tabs_.TabStrip1_Click();
    }
}

bool ModelSelection::has_data_flash_area() const
{
    return ::has_data_flash_area(selected_MCU);
}

void ModelSelection::enable_data_file_controls(bool flag)
{
    controls_.enable_data_file_controls(flag && !controls_.data_serial_numbers_ticked());
}

void ModelSelection::show_ISP_range()
{
    const QString device = controls_.model_box_text();
    // The device name is read from the box here, not taken from the lookup, and matched exactly
    // against the four names.
    const qint32 boundary = has_2K_boundary(device) ? 2048 : 1024;
    qint32 end_shown = selected_MCU.AP_end;
    qint32 limit = 0;
    switch (selected_MCU.family) {
    case 0: limit = selected_MCU.data_start; break;
    case 1:
    case 2:
        // With data end 64511, the 1 KB boundary gives limit 63488 and, when range_flag is set, a
        // last address of 63487; a 2 KB-boundary model gets 62464 and 62463.
        limit = selected_MCU.data_end - boundary + 1;
        if (selected_MCU.range_flag)
            end_shown = limit - 1;
        break;
    // Families 3 and 4 use fixed limits (5120 and 12288), and families outside 0 to 4 get limit 0;
    // for all of these the shown end stays AP_end.
    case 3: limit = 0x1400; break;
    case 4: limit = 0x3000; break;
    default: break;
    }
    selected_MCU.AP_limit = limit;
    controls_.show_ISP_range(hex_text(selected_MCU.AP_start, 4), hex_text(end_shown, 4));
}
