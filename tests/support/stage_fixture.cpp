/*
 * Sets up the stage fixture's selected model and chip report, and provides helpers for the stage
 * tests. The constructor names the model in the device text box and in selected_MCU. It then
 * copies it into chip_status as a handshake would, with a 128-byte packet size. The free load
 * helpers fill a buffer and set its range and loaded flags the way a file load does. data_frames
 * and lines_without_times turn recorded traffic and pane output into strings that tests can
 * compare.
 */
#include "support/stage_fixture.h"

#include <QRegularExpression>

StageFixture::StageFixture(int family, const QString &model) : LinkFixture(family)
{
    catalogue.setMCU_AP_ISP_range_all();
    controls.set(QStringLiteral("txtDevice"), -1, QStringLiteral("Text"), model);
    catalogue.get_MCU_info_by_name(model, selected_MCU);
    Q_ASSERT(selected_MCU.family == family);
    chip_status.model_name = model;
    catalogue.get_MCU_info_by_name(model, chip_status.MCU);
    // The default report is revision C, firmware 0x36 and the default 1024-byte boot size, so
    // status_ext starts set.
    chip_reports(QStringLiteral("C"), 0x36);
    state.packet_size = 128;
}

void StageFixture::chip_reports(const QString &revision, quint8 version, qint16 ISP_size)
{
    chip_status.revision = revision;
    chip_status.format_firmware_version(version);
    chip_status.status_ext = ISP_size > 0;
    chip_status.ISP_size = ISP_size;
}

void StageFixture::load_program(qint32 first, const QByteArray &bytes)
{
    ::load_program(files, first, bytes);
}

void StageFixture::load_data(const QByteArray &bytes)
{
    ::load_data(files, bytes);
}

void load_program(FileBuffers &files, qint32 first, const QByteArray &bytes)
{
    file_buffer &AP = files.AP_file;
    AP.buffer.replace(first, bytes.size(), bytes);
    AP.buffer_start = first;
    // buffer_end is inclusive: 256 bytes from 512 give start 512 and end 767.
    AP.buffer_end = first + qint32(bytes.size()) - 1;
    AP.loaded = true;
    AP.holds_file_data = true;
    files.file_loaded = true;
}

void load_data(FileBuffers &files, const QByteArray &bytes)
{
    file_buffer &data = files.data_file;
    data.buffer.replace(0, bytes.size(), bytes);
    data.buffer_start = 0;
    data.buffer_end = qint32(bytes.size()) - 1;
    data.loaded = true;
    data.holds_file_data = true;
    files.file_loaded = true;
}

QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) % 255);
    return bytes;
}

QStringList data_frames(const BootLoaderEmulator &chip)
{
    QStringList frames;
    for (const RequestFrame &frame : chip.request_frames()) {
        // Only commands 0x00 and 0x30 with the six header bytes count: a big-endian 32-bit
        // address, then a big-endian 16-bit count.
        if ((frame.cmd != 0x00 && frame.cmd != 0x30) || frame.body.size() < 6)
            continue;
        const auto at = [&frame](int i) { return quint32(quint8(frame.body[i])); };
        const quint32 address = at(0) << 24 | at(1) << 16 | at(2) << 8 | at(3);
        frames.append(QStringLiteral("%1@%2+%3")
                              .arg(frame.cmd, 2, 16, QLatin1Char('0'))
                              .arg(address)
                              .arg(at(4) * 256 + at(5)));
    }
    return frames;
}

BootLoaderProfile chip_profile(int family, char revision, quint8 version)
{
    BootLoaderProfile profile;
    profile.family = family;
    profile.revision = revision;
    profile.firmware_version = version;
    return profile;
}

QStringList lines_without_times(const RecordingMessagePane &pane)
{
    static const QRegularExpression time(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    QStringList lines = pane.lines();
    for (QString &line : lines)
        line.replace(time, QStringLiteral("hh:mm:ss"));
    return lines;
}
