#include "catalogue/device_tree.h"
#include "catalogue/mcu_catalogue.h"
#include "catalogue/model_selection.h"
#include "platform/operation_guard.h"
#include "platform/twips.h"
#include "platform/vb_number.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int key_role = Qt::UserRole;

struct Series {
    const char *key;
    const char *text;
    int page;
};

// The series nodes in the order they are added, with the catalogue page of their models.
const Series series[] = {
    {"Family32K8xJK/JT+", "32K8xJK/JT+ 系列", 2}, {"Family49K9789", "49K9789 系列", 3},
    {"Family49K8147N", "49K8147 系列", 5},        {"Family32K845JT", "32K845JT 系列", 0},
    {"Family32WN845HT", "32WN845HT 系列", 1},
};

bool is_series_key(const QString &key)
{
    return key.left(6) == QLatin1String("Family");
}

// Page 1 lists every named row; the other pages only rows marked for the tree.
bool listed(const McuCatalogue &catalogue, int row, int page)
{
    if (catalogue.cell(column_name, row, page).isEmpty())
        return false;
    return page == 1 || round_half_even(val(catalogue.cell(column_in_tree, row, page))) >= 1;
}

QTreeWidgetItem *node(const QString &key, const QString &text)
{
    auto *item = new QTreeWidgetItem(QStringList(text));
    item->setData(0, key_role, key);
    return item;
}

} // namespace

DeviceTree::DeviceTree(QWidget *window, const DeviceTreeControls &controls,
                       McuCatalogue &catalogue, ModelSelection &selection,
                       const OperationGuard &guard)
    : catalogue_(catalogue),
      selection_(selection),
      guard_(guard),
      tree_(new QTreeWidget(window)),
      txtDevice_(controls.txtDevice),
      Frame1_(controls.Frame1)
{
    tree_->setObjectName(QStringLiteral("TreeViewDevice"));
    tree_->setHeaderHidden(true);
    tree_->hide();
    tree_->installEventFilter(this);
    txtDevice_->installEventFilter(this);
    for (QWidget *frame : controls.step_frames) {
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
    }
    connect(controls.Command3, &QPushButton::clicked, this, &DeviceTree::Command3_Click);
    // Only a click on a node arrives here: empty space and expand arrows apply nothing.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        tree_->setCurrentItem(item);
        TreeViewDevice_Click();
    });
}

void DeviceTree::init_device_tree()
{
    tree_->hide();
    tree_->resize(twips_to_px(3250), twips_to_px(3300));
    txtDevice_->show();
    tree_->setRootIsDecorated(true);
    for (const Series &s : series)
        tree_->addTopLevelItem(node(QString::fromLatin1(s.key), QString::fromUtf8(s.text)));
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *parent = tree_->topLevelItem(i);
        const int page = series[i].page;
        for (int row = 0; row < mcu_row_count; ++row) {
            if (!listed(catalogue_, row, page))
                continue;
            const QString name = catalogue_.cell(column_name, row, page);
            parent->addChild(node(name, name));
        }
    }
}

void DeviceTree::show_device_tree()
{
    // The keyboard starts on the model the box shows, not on a node left highlighted before.
    select_node(txtDevice_->text());
    txtDevice_->hide();
    tree_->move(txtDevice_->pos() + Frame1_->pos());
    tree_->show();
    tree_->raise();
    tree_->setFocus();
}

void DeviceTree::hide_device_tree()
{
    txtDevice_->show();
    tree_->hide();
}

void DeviceTree::TreeViewDevice_Click()
{
    const QString key = selected_key();
    if (key.isEmpty() || is_series_key(key))
        return;
    // Emptying the buffers under a running operation would pull its image away.
    if (guard_.running()) {
        hide_device_tree();
        return;
    }
    txtDevice_->setText(key);
    if (hooks.empty_file_buffers)
        hooks.empty_file_buffers();
    hide_device_tree();
    if (selection_.apply_MCU_selection().isEmpty())
        return;
    if (hooks.arrange_option_panel)
        hooks.arrange_option_panel();
    txtDevice_->setFocus();
}

QString DeviceTree::selected_key() const
{
    const QTreeWidgetItem *item = tree_->currentItem();
    return item ? item->data(0, key_role).toString() : QString();
}

void DeviceTree::select_node(const QString &key)
{
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        if ((*it)->data(0, key_role).toString() == key) {
            tree_->setCurrentItem(*it);
            return;
        }
    }
}

namespace {

int key_of(const QEvent *event)
{
    return event->type() == QEvent::KeyPress ? static_cast<const QKeyEvent *>(event)->key() : 0;
}

bool is_return(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The keyboard works the picker as the mouse does: Space or Return on the model box opens the
// tree; in the tree the arrows only move, Return takes the highlighted model as a click does
// and Esc closes it without a change, the focus back on the model box.
bool DeviceTree::eventFilter(QObject *watched, QEvent *event)
{
    const int key = key_of(event);
    if (watched == txtDevice_ && (event->type() == QEvent::MouseButtonPress
                                  || key == Qt::Key_Space || is_return(key))) {
        txtDevice_Click();
        return key != 0;
    } else if (watched == tree_) {
        if (key == Qt::Key_Escape) {
            hide_device_tree();
            txtDevice_->setFocus();
            return true;
        }
        if (is_return(key)) {
            TreeViewDevice_Click();
            return true;
        }
        if (event->type() == QEvent::FocusOut && tree_->isVisible())
            hide_device_tree();
    } else if (event->type() == QEvent::MouseMove && tree_->isVisible()) {
        hide_device_tree(); // the pointer is over one of the step frames
    }
    return QObject::eventFilter(watched, event);
}
