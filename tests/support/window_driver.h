#pragma once
#include "window/files_area.h"
#include "window/frm_main.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// Driving the shown main window as a user would.

// The node of the device tree whose text is text (a model's text is its name).
inline QTreeWidgetItem *tree_node(frmMain &window, const QString &text)
{
    const QList<QTreeWidgetItem *> found = window.files().tree.TreeViewDevice()->findItems(
        text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.first() : nullptr;
}

// Opens the tree with its drop-down button.
inline void open_device_tree(frmMain &window)
{
    QTest::mouseClick(window.controls().control(QStringLiteral("Command3")), Qt::LeftButton);
}

// Clicks the node's text in the open tree, scrolling it into view first.
inline void click_tree_node(frmMain &window, QTreeWidgetItem *node)
{
    QTreeWidget *tree = window.files().tree.TreeViewDevice();
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

// Picks the model from the drop-down tree; false when the tree has no such model.
inline bool choose_model(frmMain &window, const QString &model)
{
    QTreeWidgetItem *node = tree_node(window, model);
    if (!node)
        return false;
    open_device_tree(window);
    click_tree_node(window, node);
    return true;
}

inline QString control_text(frmMain &window, const char *name, int index = -1)
{
    return window.controls().get(QString::fromLatin1(name), index, QStringLiteral("Text")).toString();
}
