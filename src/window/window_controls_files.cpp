/*
 * Implements the buffer, reload and store-page parts of WindowControls. Each call picks the
 * program side's or the data side's control through side_control and passes on to the text, tick,
 * caption or enable helpers.
 */
#include "window/window_controls.h"
#include "platform/control_access.h"

QString WindowControls::load_address_text(BufferSide side) const
{
    return text(side_control(side, "txtAP_FileStart", "txtDataFileStart"));
}

bool WindowControls::clear_before_load(BufferSide side) const
{
    return ticked(side_control(side, "cheClearAP_Buffer", "cheClearDataBuffer"));
}

void WindowControls::show_checksum(BufferSide side, const QString &checksum)
{
    set_text(side_control(side, "txtFileCheckSum", "txtDataFileCheckSum"), -1, checksum);
}

void WindowControls::show_buffer_caption(BufferSide side, const QString &caption)
{
    // The buffer caption is the frame's own Caption, set through the registry directly, since no
    // helper writes it.
    controls_.set(side_control(side, "Frame7", "frmDataFlash"), -1, control_property::Caption,
                  caption);
}

QString WindowControls::shown_AP_end() const
{
    // Index 1 of txtISP_reange is the box where show_ISP_range writes the last address.
    return text(QStringLiteral("txtISP_reange"), 1);
}

bool WindowControls::reload_and_download() const
{
    return ticked(QStringLiteral("cekReloadFileWhileFileChange"));
}

// cekReloadFileWhileFileChange1 stands on the user-code page, which issue 16 builds; until
// then it is never ticked, as at start.
bool WindowControls::reload_and_send_user_code() const
{
    return false;
}

QString WindowControls::store_start_text() const
{
    return text(QStringLiteral("txt_Start_Address"));
}

QString WindowControls::store_length_text() const
{
    return text(QStringLiteral("txt_length"));
}

void WindowControls::show_store_length(const QString &length)
{
    // The same txt_length box that store_length_text reads.
    set_text(QStringLiteral("txt_length"), -1, length);
}

void WindowControls::enable_store(bool enabled)
{
    enable(QStringLiteral("comStoreFile"), -1, enabled);
}
