#pragma once
#include "catalogue/mcu_catalogue_pages.h"
#include "records/mcu_info.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

class Prompter;

// The catalogue of supported models: the table MCU_AP_ISP_range (column, row, page) of cell
// texts, the lookups that turn a model name or an identification code into a model record,
// and the state that the last record fill leaves for the download: page_size, ROM_file,
// has_ROM_file.
class McuCatalogue {
public:
    // prompter shows the "model not found" notice; model_box_text gives the current text of
    // the model box txtDevice, which that notice quotes. Both must outlive the catalogue.
    McuCatalogue(Prompter *prompter, std::function<QString()> model_box_text);

    // Fills pages 0 to 6 (page 7 stays empty). Start-up calls it once, before any lookup.
    void setMCU_AP_ISP_range_all();

    // The text of one cell; empty outside the table.
    QString cell(int column, int row, int page) const;

    // The model name of the first row whose identification equals ID (surrounding blanks
    // removed): page 1 for a two-character code, pages 2 to 6 otherwise. Empty when none.
    QString find_MCU_by_ID(const QString &ID) const;

    // Fill info from the first row whose name (pages 0 to 6 without the alias page 4) or
    // identification (pages 0 to 6) equals the key exactly, and return the key. When no row
    // matches, show the "not found" notice, leave info and the state alone and return "".
    QString get_MCU_info_by_name(const QString &name, MCU_info &info);
    QString get_MCU_info_by_ID(const QString &ID, MCU_info &info);

    // The record of the first row whose identification (pages 0 to 6) equals ID exactly, as
    // get_MCU_info_by_ID finds it, but without the notice and without touching page_size or
    // ROM_file: for code that only reads another model's values. AP_limit is 0.
    std::optional<MCU_info> MCU_info_by_ID(const QString &ID) const;

    // The notice of a failed lookup: it quotes the model box's text.
    static QString MCU_not_found_message(const QString &model_box_text);

    // Flash page size of the model last filled: 128 for family 0, else 512.
    qint16 page_size() const { return page_size_; }
    // Debug-monitor image file of the model last filled, and whether it has one.
    const QString &ROM_file() const { return ROM_file_; }
    bool has_ROM_file() const { return has_ROM_file_; }

private:
    void setMCU_AP_ISP_range(int page);
    QString get_MCU_info(int key_column, const QString &key, MCU_info &info,
                         bool skip_alias_page);
    // Row and page of the first row whose key column equals key; none for an empty key.
    std::optional<std::pair<int, int>> find_row(int key_column, const QString &key,
                                                bool skip_alias_page) const;
    // Fills the catalogue values of one row into info; AP_limit stays as it was.
    void read_row(int row, int page, MCU_info &info) const;
    void fill_MCU_info(int row, int page, MCU_info &info);
    qint32 value(int column, int row, int page) const;

    Prompter *prompter_;
    std::function<QString()> model_box_text_;
    QString MCU_AP_ISP_range[mcu_column_count][mcu_row_count][mcu_page_count];
    qint16 page_size_ = 0;
    QString ROM_file_;
    bool has_ROM_file_ = false;
};
