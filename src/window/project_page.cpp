/*
 * Fills the project page with two lines of text, the file-name box and five buttons in a grid
 * layout, so they follow the page's size rather than twip rectangles. The window finds each
 * control later by its object name.
 */
#include "window/project_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Creates the control as a child of the page and gives it the name the window looks it up by. The
// text is set only when one is given, so the line edit starts empty.
template <class Control>
Control *named(QWidget *page, const char *name, const QString &text = QString())
{
    auto *control = new Control(page);
    control->setObjectName(QString::fromLatin1(name));
    if (!text.isEmpty())
        control->setText(text);
    return control;
}

} // namespace

void build_project_page(QWidget *fra_Batch_quantity)
{
    QWidget *page = fra_Batch_quantity;
    auto *grid = new QGridLayout(page);
    auto *Label17 =
        named<QLabel>(page, "Label17", QStringLiteral("此项功能便于多品种批量生产管理"));
    auto *Label16 =
        named<QLabel>(page, "Label16",
                      QStringLiteral("工程文件保存了下载应用程序时需要的参数、选项和应用程序代码"));
    Label16->setWordWrap(true);
    auto *labBatchFileName = named<QLabel>(page, "labBatchFileName", QStringLiteral("工程文件名:"));
    auto *texBatchFileName = named<QLineEdit>(page, "texBatchFileName");
    // The two text lines span all three columns, and the name box spans the two beside its label.
    grid->addWidget(Label17, 0, 0, 1, 3);
    grid->addWidget(Label16, 1, 0, 1, 3);
    grid->addWidget(labBatchFileName, 2, 0);
    grid->addWidget(texBatchFileName, 2, 1, 1, 2);
    grid->addWidget(named<QPushButton>(page, "comSaveBatchFile", QStringLiteral("保存工程文件")), 3,
                    0);
    grid->addWidget(named<QPushButton>(page, "comOpenBatchFile", QStringLiteral("打开工程文件")), 3,
                    1);
    grid->addWidget(named<QPushButton>(page, "Command1", QStringLiteral("使用说明")), 3, 2);
    grid->addWidget(named<QPushButton>(page, "comLockOptions", QStringLiteral("锁定参数和选项")), 4,
                    0);
    grid->addWidget(
        named<QPushButton>(page, "comUnlockOptions", QStringLiteral("允许修改参数和选项")), 4, 1, 1,
        2);
    // The empty row 5 takes any extra height, which keeps rows 0 to 4 packed at the top.
    grid->setRowStretch(5, 1);
}
