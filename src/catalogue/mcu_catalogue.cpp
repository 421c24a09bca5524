/*
 * Holds the model table as cell texts indexed by column, row and page, filled page by page from
 * mcu_catalogue_page, and answers lookups by model name or identification code. find_row scans
 * pages in ascending order and rows from the top, taking the first exact match, and read_row turns
 * that row's cells into an MCU_info. fill_MCU_info also keeps the ROM file and flash page size as
 * state for later readers, which MCU_info_by_ID leaves alone. setMCU_AP_ISP_range_all must run
 * before any lookup, because an unfilled table holds only empty cells.
 */
#include "catalogue/mcu_catalogue.h"
#include "platform/prompter.h"
#include "platform/quoted_text.h"
#include "platform/trim_blanks.h"
#include "records/mcu_family.h"

namespace {

// Page 4 lists the family-4 models once more under their alias codes; a name always means
// the chip's own row on page 5.
constexpr int alias_page = 4;
// Pages after this one are never filled or searched.
constexpr int last_filled_page = 6;

} // namespace

McuCatalogue::McuCatalogue(Prompter *prompter, std::function<QString()> model_box_text)
    : prompter_(prompter), model_box_text_(std::move(model_box_text))
{
}

void McuCatalogue::setMCU_AP_ISP_range_all()
{
    for (int page = 0; page <= last_filled_page; ++page)
        setMCU_AP_ISP_range(page);
}

void McuCatalogue::setMCU_AP_ISP_range(int page)
{
    // Cells past the rows a page supplies stay empty.
    const QVector<McuRowTexts> rows = mcu_catalogue_page(page);
    for (int column = 0; column < mcu_column_count; ++column)
        for (int row = 0; row < rows.size(); ++row)
            MCU_AP_ISP_range[column][row][page] = rows[row][column];
}

QString McuCatalogue::cell(int column, int row, int page) const
{
    // Any index outside the table gives an empty text instead of an out-of-range read.
    if (column < 0 || column >= mcu_column_count || row < 0 || row >= mcu_row_count || page < 0
        || page >= mcu_page_count)
        return QString();
    return MCU_AP_ISP_range[column][row][page];
}

qint32 McuCatalogue::value(int column, int row, int page) const
{
    // Text that is not a decimal integer also reads as 0.
    return MCU_AP_ISP_range[column][row][page].toInt(); // an empty cell is 0
}

QString McuCatalogue::find_MCU_by_ID(const QString &ID) const
{
    const QString key = trim_blanks(ID);
    if (key.isEmpty())
        return QString();
    // "A1" is searched on page 1 only; "ABCD" on pages 2 to 6 in that order.
    const QVector<int> pages = key.size() == 2 ? QVector<int>{1} : QVector<int>{2, 3, 4, 5, 6};
    for (int page : pages)
        for (int row = 0; row < mcu_row_count; ++row)
            if (MCU_AP_ISP_range[column_ID][row][page] == key)
                return MCU_AP_ISP_range[column_name][row][page];
    return QString();
}

QString McuCatalogue::get_MCU_info_by_name(const QString &name, MCU_info &info)
{
    return get_MCU_info(column_name, name, info, true);
}

QString McuCatalogue::get_MCU_info_by_ID(const QString &ID, MCU_info &info)
{
    return get_MCU_info(column_ID, ID, info, false);
}

QString McuCatalogue::get_MCU_info(int key_column, const QString &key, MCU_info &info,
                                   bool skip_alias_page)
{
    // first is the row, second the page.
    if (const auto found = find_row(key_column, key, skip_alias_page)) {
        fill_MCU_info(found->first, found->second, info);
        return key;
    }
    // The model box text is fetched only on a miss, so the notice quotes the box as it is at that
    // moment.
    prompter_->inform(MCU_not_found_message(model_box_text_()));
    return QString();
}

std::optional<MCU_info> McuCatalogue::MCU_info_by_ID(const QString &ID) const
{
    const auto found = find_row(column_ID, ID, false);
    if (!found)
        return std::nullopt;
    MCU_info info;
    // read_row rather than fill_MCU_info, so page_size, ROM_file and has_ROM_file keep the last
    // fill's values.
    read_row(found->first, found->second, info);
    return info;
}

QString McuCatalogue::MCU_not_found_message(const QString &model_box_text)
{
    return QStringLiteral("找不到 MCU: ") + quoted_text(model_box_text);
}

std::optional<std::pair<int, int>> McuCatalogue::find_row(int key_column, const QString &key,
                                                          bool skip_alias_page) const
{
    // An empty key would equal the first unfilled row of a page and zero the caller's record;
    // no model has an empty name or code, so it is simply not found.
    if (key.isEmpty())
        return std::nullopt;
    for (int page = 0; page <= last_filled_page; ++page) {
        // Name lookups skip page 4, so a name finds the chip's own row rather than its alias
        // entry.
        if (skip_alias_page && page == alias_page)
            continue;
        for (int row = 0; row < mcu_row_count; ++row)
            if (MCU_AP_ISP_range[key_column][row][page] == key)
                return std::make_pair(row, page);
    }
    return std::nullopt;
}

void McuCatalogue::read_row(int row, int page, MCU_info &info) const
{
    info.family = qint16(value(column_family, row, page));
    info.ID = MCU_AP_ISP_range[column_ID][row][page];
    info.AP_start = value(column_AP_start, row, page);
    info.AP_end = value(column_AP_end, row, page);
    info.AP_end_alt = value(column_AP_end_alt, row, page);
    info.ISP_start = value(column_ISP_start, row, page);
    info.ISP_end = value(column_ISP_end, row, page);
    info.data_start = value(column_data_start, row, page);
    info.data_end = value(column_data_end, row, page);
    info.name = MCU_AP_ISP_range[column_name][row][page];
    // Any nonzero value sets the flag.
    info.range_flag = value(column_range_flag, row, page) != 0;
    info.alt_ID = MCU_AP_ISP_range[column_alt_ID][row][page];
    info.ROM_file = MCU_AP_ISP_range[column_ROM_file][row][page];
    // AP_limit belongs to the model selection and is left as it is.
}

void McuCatalogue::fill_MCU_info(int row, int page, MCU_info &info)
{
    read_row(row, page, info);
    // has_ROM_file follows the trimmed name, so a name of blanks only counts as no file.
    ROM_file_ = trim_blanks(info.ROM_file);
    has_ROM_file_ = !ROM_file_.isEmpty();
    // The page size follows the family just read.
    page_size_ = flash_page_size(info.family);
}
