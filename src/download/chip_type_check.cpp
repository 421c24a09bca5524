/*
 * Decides whether the connected chip is the model selected in the window, using the chip's
 * revision letter to choose which identification to compare. check_MCU_type runs that test. On a
 * mismatch it beeps three times, writes the pane line, marks the file as not loaded and shows a
 * prompt. Letters other than A to G are accepted without any comparison.
 */
#include "download/chip_type_check.h"
#include "buffers/file_buffers.h"
#include "catalogue/mcu_catalogue.h"
#include "download/download_choices.h"
#include "platform/message_pane.h"
#include "platform/prompter.h"
#include "records/mcu_family.h"
#include "serial/serial_link.h"

#include <QStringList>

namespace {

// The models of the series row that a chip of revision "F" may be.
const QStringList series_models = {
    QStringLiteral("QVX49K8145"),  QStringLiteral("QVX49K8145HT"),
    QStringLiteral("QVX49K8197"),  QStringLiteral("QVX49K8197HT"),
    QStringLiteral("QVX49K8191"),  QStringLiteral("QVX49K8191HT"),
    QStringLiteral("QVX49K8193"),  QStringLiteral("QVX49K8193HT"),
    QStringLiteral("QVX49WN8145"), QStringLiteral("QVX49WN8145HT"),
    QStringLiteral("QVX49WN8197"), QStringLiteral("QVX49WN8197HT"),
    QStringLiteral("QVX49WN8191"), QStringLiteral("QVX49WN8191HT"),
    QStringLiteral("QVX49WN8193"), QStringLiteral("QVX49WN8193HT"),
};

// Two names of one chip that the boot loader cannot tell apart count as the same.
QString same_chip_name(const QString &name)
{
    // Both sides pass through this mapping before comparing, so either selection accepts a chip
    // that reports either name.
    return name == QLatin1String("QVX32WN845Q9") ? QStringLiteral("QVX32WN845HT") : name;
}

} // namespace

ChipTypeCheck::ChipTypeCheck(const MCU_status &chip_status, const MCU_info &selected_MCU,
                             const McuCatalogue &catalogue, const DownloadState &state,
                             FileBuffers &buffers, SerialLink &link, MessagePane &textMsg,
                             const DownloadChoices &choices, Prompter &prompter)
    : chip_status_(chip_status), selected_MCU_(selected_MCU), catalogue_(catalogue),
      state_(state), buffers_(buffers), link_(link), textMsg_(textMsg), choices_(choices),
      prompter_(prompter)
{
}

bool ChipTypeCheck::chip_matches() const
{
    const QString &letter = chip_status_.revision;
    // High part first, then low part: "F1" and "10" give "F110".
    const QString chip_ID = chip_status_.ID_hi + chip_status_.ID_lo;
    // A chip that gave no identification is no model: not even one whose code (or alternate
    // code, as the series row's) is empty.
    const bool identified = !chip_ID.isEmpty();
    const bool family_matches = family_of_revision(letter) == selected_MCU_.family;
    // Revision A checks neither family nor name; the catalogue's page size only has to equal the
    // download state's packet size.
    if (letter == QLatin1String("A"))
        return catalogue_.page_size() == state_.packet_size;
    if (letter == QLatin1String("B")) {
        const QString device = choices_.model_text();
        // A chip that reports no model name passes on family alone.
        return family_matches
                && (chip_status_.model_name.isEmpty()
                    || same_chip_name(chip_status_.model_name) == same_chip_name(device));
    }
    if (letter == QLatin1String("C") || letter == QLatin1String("D") || letter == QLatin1String("G"))
        return family_matches && identified && selected_MCU_.ID == chip_ID;
    // Revision E compares the chip's code against the selected row's alternate code instead of its
    // own code.
    if (letter == QLatin1String("E"))
        return family_matches && identified && selected_MCU_.alt_ID == chip_ID;
    // The family is not checked here. The selection must be the series row, and the reported name
    // must be one of the sixteen listed above.
    if (letter == QLatin1String("F"))
        return selected_MCU_.name == QLatin1String("49K/WN81xx Series")
                && series_models.contains(chip_status_.model_name);
    return true;
}

bool ChipTypeCheck::check_MCU_type()
{
    if (chip_matches())
        return true;
    report_wrong_type();
    return false;
}

void ChipTypeCheck::report_wrong_type()
{
    link_.beep_times(3);
    textMsg_.append_line(QStringLiteral("MCU Type is wrong. / MCU 型号错, 请重选"));
    textMsg_.scroll_to_end();
    // The file is marked as not loaded, which matches the prompt asking the user to open it again.
    buffers_.file_loaded = false;
    prompter_.inform(
            QStringLiteral("MCU Type is wrong, please select another MCU and open the file again.")
            + QStringLiteral("\r\n")
            + QStringLiteral("         Chinese:MCU 型号错。请重选 MCU、重新打开文件。"));
}
