/*
 * Writes a slice of the program buffer AP_file to a raw binary file. The click handler parses the
 * start and length, refuses a slice whose last byte passes FFFF, asks for a name in the remembered
 * folder and writes through QSaveFile. The text handler enables the store button only while both
 * boxes hold text.
 */
#include "buffers/binary_store.h"
#include "buffers/buffer_controls.h"
#include "buffers/file_buffers.h"
#include "buffers/file_problem.h"
#include "buffers/hex_field.h"
#include "buffers/remembered_path.h"
#include "platform/file_dialogs.h"
#include "platform/prompter.h"
#include "platform/trim_blanks.h"

#include <QSaveFile>

BinaryStore::BinaryStore(const FileBuffers &buffers, StorePageControls &page,
                         FileDialogs &dialogs, SettingsStore &settings, Prompter &prompter)
    : buffers_(buffers), page_(page), dialogs_(dialogs), settings_(settings), prompter_(prompter)
{
}

void BinaryStore::comStoreFile_Click()
{
    // The whole text counts: a number too large for the buffer is refused, not cut to its
    // last digits.
    const std::optional<qint64> start = hex_value(trim_blanks(page_.store_start_text()));
    if (!start) {
        prompter_.inform(QStringLiteral("Start Address is small in 0.\r\n      起始地址小于 0。"));
        return;
    }
    const std::optional<qint64> length = hex_value(trim_blanks(page_.store_length_text()));
    if (!length || *length <= 0) {
        prompter_.inform(QStringLiteral("File length too small.\r\n文件长度不能小于 0。"));
        return;
    }
    // Example: start FF00 and length 100 give a last byte of FFFF, which is accepted; a length of
    // 101 reaches 10000 and is refused.
    const qint64 last = *start + *length - 1;
    if (last > 0xFFFF) {
        prompter_.inform(QStringLiteral("File length too big.\r\n文件长度太大。"));
        return;
    }

    const DialogStart dialog = dialog_start(remembered_path(settings_, QStringLiteral("FilePath")));
    const QString name = dialogs_.save_file(QStringLiteral("Save .bin file"), dialog.folder,
                                            QStringLiteral("(*.bin)|*.bin|All Files (*.*)|*.*"));
    if (name.isEmpty())
        return;
    QSaveFile file(name);
    // QSaveFile replaces the target only on commit, so a short write or a failed commit leaves any
    // existing file as it was.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(buffers_.AP_file.buffer.mid(*start, *length)) != *length || !file.commit()) {
        prompter_.inform(file_problem_text(QStringLiteral("Can not save the file./无法保存文件。"),
                                           name, file.errorString()));
    }
}

void BinaryStore::txt_Start_Address_Change()
{
    page_.enable_store(!page_.store_start_text().isEmpty()
                       && !page_.store_length_text().isEmpty());
}
