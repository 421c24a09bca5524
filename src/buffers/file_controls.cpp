/*
 * Builds the store page and the hidden data-file controls as child widgets. Each is placed by
 * design coordinates in twips, converted to pixels, and gets an object name by which it can be
 * found.
 */
#include "buffers/file_controls.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A control at its design place, given in twips inside its frame.
template <class Control>
Control *add(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    // The parent widget takes ownership of the new control through Qt's parent-child tree, so
    // nothing here deletes it.
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(twips_to_px(left), twips_to_px(top), twips_to_px(width),
                         twips_to_px(height));
    return control;
}

} // namespace

// Each box starts 30 twips above its label and is 30 twips taller, so the label and its box share
// one row.
void build_store_page(QWidget *Frame9)
{
    add<QLabel>(Frame9, "labStart_Address", 360, 480, 2160, 255)
        ->setText(QStringLiteral("Start Address/起始地址"));
    add<QLineEdit>(Frame9, "txt_Start_Address", 2640, 450, 1200, 285)->setText(QStringLiteral("0"));
    add<QLabel>(Frame9, "lab_length", 360, 960, 2160, 255)->setText(QStringLiteral("length/长度(HEX)"));
    add<QLineEdit>(Frame9, "txt_length", 2640, 930, 1200, 285);
    add<QPushButton>(Frame9, "comStoreFile", 2640, 1500, 1800, 375)
        ->setText(QStringLiteral("Save File/存文件"));
}

void build_data_file_controls(QWidget *Frame5)
{
    // On the places of their program-file twins; nobody sees them.
    add<QLineEdit>(Frame5, "txtDataFileStart", 420, 660, 735, 225)->hide();
    add<QLineEdit>(Frame5, "txtDataFileCheckSum", 1740, 660, 990, 225)->hide();
    auto *clear = add<QCheckBox>(Frame5, "cheClearDataBuffer", 3240, 360, 1875, 180);
    clear->setText(QStringLiteral("打开文件前清0缓冲"));
    clear->hide();
    auto *open = add<QPushButton>(Frame5, "comLoadDataFile", 3120, 660, 2100, 270);
    open->setText(QStringLiteral("打开数据文件"));
    open->hide();
}
