/*
 * Turns the serial-number page's boxes into the parameters the offline board uses, checks them
 * against the board's limits, and writes them into the board image. The small helpers parse the
 * boxes: the field's last address, its length, the increment and the next value.
 * split_serial_number_field cuts the field into at most two pieces at a CRC block boundary, and
 * both writers use that split. The two refusal functions return message-box text or an empty
 * string. The writers do no checks of their own, and field_address reads the address box
 * differently from the field refusal.
 */
#include "offline/board_serial_numbers.h"
#include "buffers/serial_number_field.h"
#include "offline/board_image_layout.h"
#include "offline/image_bytes.h"
#include "platform/hex_text.h"
#include "platform/trim_blanks.h"
#include "platform/vb_number.h"

namespace {

constexpr qint32 serial_parameters = 0xEC80;
constexpr qint32 next_value_at = 0xEC90;
constexpr qint32 highest_address = 0xFFFF;
// Compared as a double so that next value plus increment times limit cannot wrap round in integer
// arithmetic.
constexpr double largest_serial_number = 2147483648.0;

// The field's last byte: the last four hexadecimal digits of the box.
qint32 field_address(const BoardSerialNumbers &s)
{
    // Left-padding with zeros before taking four digits gives " 1F" → "001F" → 31 and "12345" →
    // "2345".
    const QString digits = (QStringLiteral("0000") + trim_blanks(s.address_text)).right(4);
    return qint32(round_half_even(val(QStringLiteral("&H") + digits)));
}

qint32 field_bytes(const BoardSerialNumbers &s)
{
    qint16 bytes = 0; // a value beyond a whole number of the box's type leaves it 0
    assign_rounded(val(s.bytes_text), bytes);
    return bytes;
}

qint64 increment(const BoardSerialNumbers &s)
{
    return round_half_even(val(s.increment_text));
}

qint64 next_value(const BoardSerialNumbers &s)
{
    return round_half_even(val(s.next_value));
}

// The spans are four hexadecimal digits each, for example "0100-0103". The English text uses '-'
// and the Chinese text uses '~'. The program area runs from AP_start to
// program_serial_number_limit.
QString outside_the_chip(qint32 first, qint32 last, const MCU_info &model)
{
    const auto span = [](qint32 from, qint32 to, const char *dash) {
        return hex_text(from, 4) + QLatin1String(dash) + hex_text(to, 4);
    };
    const qint32 limit = program_serial_number_limit(model);
    return QStringLiteral("The serial number field %1 lies outside the program area %2 of %3: "
                          "change its address or its length on the page \"自动增量\".\r\n"
                          "自动增量字段 %4 超出 %3 的程序区 %5, 请修改存放地址或字节数。")
            .arg(span(first, last, "-"), span(model.AP_start, limit, "-"), model.name,
                 span(first, last, "~"), span(model.AP_start, limit, "~"));
}

} // namespace

// With 128-byte blocks, last 131 and bytes 8 give first 124 and boundary 128. That makes count2 =
// 131 - 128 + 1 = 4, count1 = 4 and continuation 128.
SerialNumberSplit split_serial_number_field(qint32 last, qint32 bytes)
{
    SerialNumberSplit split;
    split.first = last - bytes + 1;
    // This is the first boundary above first, even when first lies on one: first 128 gives
    // boundary 256.
    const qint32 boundary = (split.first / board_image_layout::crc_block_size + 1)
            * board_image_layout::crc_block_size;
    // The whole field fits in first's block, so continuation and count2 keep their default 0.
    if (last < boundary) {
        split.count1 = bytes;
        return split;
    }
    // Only one crossing is described, so callers keep the field within two blocks, which
    // serial_number_field_refusal checks.
    split.count2 = last - boundary + 1;
    split.count1 = bytes - split.count2;
    split.continuation = boundary;
    return split;
}

// The checks run in order (shape, chip area, increment), and the first one that fails gives the
// message.
QString serial_number_field_refusal(const BoardSerialNumbers &s, const MCU_info &model)
{
    if (!s.on)
        return QString();
    // Read as the serial numbers read the box (its last five digits), so that an address
    // beyond FFFF or with other characters is refused, never folded into the 64 KB.
    const qint32 last = auto_increase_address(trim_blanks(s.address_text));
    const qint32 bytes = field_bytes(s);
    const qint32 first = last - bytes + 1;
    const qint32 block = board_image_layout::crc_block_size;
    // A zero or unreadable length gives bytes 0 and is refused. first 120 and last 260 span blocks
    // 0 to 2, a difference of 2, and are refused.
    if (last < 0 || last > highest_address || bytes < 1 || first < 0
        || last / block - first / block > 1) {
        return QStringLiteral("自动增量的存放地址或字节数不适用于脱机下载板: 字段须在 0000~FFFF "
                              "之内, 字节数至少为 1, 且最多跨越一个 128 字节的边界。");
    }
    // The board writes each number where the field says, whatever the chip holds there.
    if (first < model.AP_start || last > program_serial_number_limit(model))
        return outside_the_chip(first, last, model);
    const qint64 step = increment(s);
    // The increment is stored in the single byte at 0xEC89.
    if (step < 0 || step > 0xFF)
        return QStringLiteral("自动增量的增量不适用于脱机下载板: 增量须在 0~255 之间。");
    return QString();
}

// next value 2147483000, increment 1 and limit 1000 give 2147484000, which is refused. A sum
// exactly equal to 2147483648 passes.
QString serial_number_range_refusal(const BoardSerialNumbers &s, qint32 limit)
{
    if (!s.on
        || double(next_value(s)) + double(increment(s)) * limit <= largest_serial_number)
        return QString();
    return QStringLiteral("自动增量下一值 + (增量*脱机下载板下载数限量) 太大( >2147483648 ), \r\n"
                          "请减小自动增量下一值, 或减小增量, 或减小脱机下载板下载数限量");
}

// Layout from 0xEC80: +0 on, +1 first (3 bytes), +4 count1, +5 continuation (3 bytes), +8 count2,
// +9 increment, +10 numeral option.
void write_serial_number_parameters(QByteArray &image, const BoardSerialNumbers &s)
{
    const SerialNumberSplit split = split_serial_number_field(field_address(s), field_bytes(s));
    put_number(image, serial_parameters, s.on ? 1 : 0, 1);
    put_number(image, serial_parameters + 1, split.first, 3);
    put_byte_if_fits(image, serial_parameters + 4, split.count1);
    put_number(image, serial_parameters + 5, split.continuation, 3);
    put_byte_if_fits(image, serial_parameters + 8, split.count2);
    put_byte_if_fits(image, serial_parameters + 9, increment(s));
    // FF is written first and then replaced only for option 0, 1 or 2, so no selection or any
    // other index leaves FF.
    put_number(image, serial_parameters + 10, 0xFF, 1);
    if (s.numeral_option >= 0 && s.numeral_option <= 2)
        put_number(image, serial_parameters + 10, s.numeral_option, 1);
    // With serial numbers off, the parameters above are still written from the boxes, but the next
    // value and the two areas are left as they are.
    if (!s.on)
        return;
    // The last eight hexadecimal digits: a negative value as its two's complement.
    put_number(image, next_value_at, quint32(next_value(s)), 4);
    fill_bytes(image, board_image_layout::serial_flag_area,
               board_image_layout::serial_flag_area_size, 0xFF);
    fill_bytes(image, board_image_layout::serial_area, board_image_layout::serial_area_size, 0xFF);
}

void clear_serial_number_field(QByteArray &program, const BoardSerialNumbers &s)
{
    if (!s.on)
        return;
    const SerialNumberSplit split = split_serial_number_field(field_address(s), field_bytes(s));
    // The two pieces are contiguous because count1 ends exactly at the continuation, so a single
    // run from first covers the whole field.
    fill_bytes(program, split.first, field_bytes(s), 0xFF);
}
