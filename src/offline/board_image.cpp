/*
 * Decides whether an offline-board run may start, then builds the board's 64 KB image from the
 * run's inputs. board_image_refusal returns the first refusal it finds: the quantity limit, then
 * the alternate identification, then the serial-number field. build_board_image repeats those
 * checks and also checks the serial-number range against the limit. It then writes into a zeroed
 * image, in order, the limit bits, the serial-number parameters, the parameter block, the block
 * CRCs and the program windows. Notices gather in message_boxes in the order the caller shows
 * them.
 */
#include "offline/board_image.h"
#include "catalogue/mcu_catalogue.h"
#include "offline/board_image_layout.h"
#include "offline/board_limit.h"
#include "offline/image_bytes.h"
#include "platform/trim_blanks.h"
#include "serial/checksums.h"

namespace {

using namespace board_image_layout;

QString alternate_ID(const MCU_info &model)
{
    return trim_blanks(model.alt_ID);
}

QString capacity_notice(qint32 capacity)
{
    // Whole kilobytes, rounded down: a capacity of 61440 reads "60K".
    return QStringLiteral("此脱机下载板版本或该型号的 MCU 最多下载") + QString::number(capacity / 1024)
            + QStringLiteral("K 程序和数据, 超出部分将不下载。\r\n\r\n"
                             "                      按确定继续");
}

} // namespace

QString board_image_refusal(const BoardImageInput &input, const McuCatalogue &catalogue)
{
    const BoardLimit limit = board_download_max(input.download_max_text);
    if (!limit.refusal.isEmpty())
        return limit.refusal;
    const QString alternate = alternate_ID(input.selected_MCU);
    // An empty alternate code means the model has none and passes; a non-empty one must be found
    // in the catalogue.
    if (!alternate.isEmpty() && !catalogue.MCU_info_by_ID(alternate))
        return McuCatalogue::MCU_not_found_message(input.model_box_text);
    return serial_number_field_refusal(input.serial_numbers, input.selected_MCU);
}

BoardImage build_board_image(const BoardImageInput &input, const McuCatalogue &catalogue)
{
    BoardImage built;
    if (const QString refusal = board_image_refusal(input, catalogue); !refusal.isEmpty()) {
        built.message_boxes.append(refusal);
        return built;
    }
    const qint32 limit = board_download_max(input.download_max_text).limit;
    if (const QString refusal = serial_number_range_refusal(input.serial_numbers, limit);
        !refusal.isEmpty()) {
        built.outcome = BoardImageOutcome::serial_range;
        built.message_boxes.append(refusal);
        return built;
    }

    // Zeroed because write_board_limit only sets one-bits, and write_board_parameters expects a
    // zero block apart from the serial-number parameters written just before it.
    built.image = QByteArray(image_size, '\0');
    write_board_limit(built.image, limit);
    write_serial_number_parameters(built.image, input.serial_numbers);
    built.program = input.program;
    clear_serial_number_field(built.program, input.serial_numbers);

    const MCU_info &model = input.selected_MCU;
    built.capacity = lowered_capacity(input.capacity, model.family);
    built.last_program_address = input.program_end;
    // Example: family 3 reports 0x2000, which is lowered to 0x1400; a program ending at 0x1500 is
    // cut to 0x13FF and the notice is added.
    if (input.program_end >= built.capacity) {
        built.last_program_address = built.capacity - 1;
        built.message_boxes.append(capacity_notice(built.capacity));
    }
    BoardParameters parameters;
    parameters.model = model;
    const QString alternate = alternate_ID(model);
    if (!alternate.isEmpty())
        parameters.alternate = catalogue.MCU_info_by_ID(alternate);
    parameters.last_program_address = built.last_program_address;
    parameters.program_end = input.program_end;
    parameters.option_bytes = input.option_bytes;
    write_board_parameters(built.image, parameters);

    built.pane_lines = {QStringLiteral("we are  processing data, please wait..."),
                        QStringLiteral("正在处理数据，请稍候...")};
    // The CRCs cover the copy with its serial field cleared, the same bytes place_program then
    // puts in the image.
    write_block_CRCs(built.image, built.program);
    place_program(built.image, built.program);
    built.outcome = BoardImageOutcome::built;
    return built;
}

void write_block_CRCs(QByteArray &image, const QByteArray &program)
{
    // 512 blocks of 128 bytes cover program 0-FFFF; two bytes per block fill 0xF000-0xF3FF, ending
    // where the serial area starts.
    for (qint32 k = 0; k < crc_block_count; ++k) {
        const auto crc = CRC16_table(program, k * crc_block_size, crc_block_size);
        put_number(image, block_crc_table + 2 * k, crc[0], 1);
        put_number(image, block_crc_table + 2 * k + 1, crc[1], 1);
    }
}

void place_program(QByteArray &image, const QByteArray &program)
{
    const auto copy = [&](qint32 image_at, qint32 program_at, qint32 size) {
        // Stops at the program buffer's end, so a short program leaves the rest of the window
        // zero.
        for (qint32 i = 0; i < size && program_at + i < program.size(); ++i)
            image[image_at + i] = program[program_at + i];
    };
    // 0x4000 plus 0xAC00 ends at 0xEBFF, just below the parameter block.
    copy(lower_window, 0, lower_window_size);
    copy(upper_window, upper_window_program, upper_window_size);
}
