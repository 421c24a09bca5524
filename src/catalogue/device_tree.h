#pragma once
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class McuCatalogue;
class ModelSelection;
class OperationGuard;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

// The window's controls the tree works with.
struct DeviceTreeControls {
    QLineEdit *txtDevice;   // the model box, inside Frame1
    QPushButton *Command3;  // the drop-down button beside it
    QWidget *Frame1;
    QList<QWidget *> step_frames; // Frame1, Frame5, Frame3, Frame2
};

// The model picker: the tree view TreeViewDevice of series and models, which drops down over
// the model box txtDevice when the box or the button Command3 is clicked. A click on a model
// takes it into txtDevice, empties both buffers and applies it; Esc, the focus leaving the
// tree or the pointer over the step frames Frame1, Frame5, Frame3, Frame2 closes it.
class DeviceTree : public QObject {
    Q_OBJECT
public:
    // Calls into subsystems wired later; an empty hook is skipped.
    struct Hooks {
        std::function<void()> arrange_option_panel; // arranges the option panel once more
        std::function<void()> empty_file_buffers;   // empties the program and data buffers
    };

    // The tree is created on window, which holds the controls. The other arguments must
    // outlive the tree.
    DeviceTree(QWidget *window, const DeviceTreeControls &controls, McuCatalogue &catalogue,
               ModelSelection &selection, const OperationGuard &guard);

    Hooks hooks;
    QTreeWidget *TreeViewDevice() const { return tree_; }

    // Builds the nodes from the catalogue; start-up calls it once, after the catalogue fill.
    void init_device_tree();
    void show_device_tree();
    void hide_device_tree();
    void Command3_Click() { show_device_tree(); }
    void txtDevice_Click() { show_device_tree(); }
    // Takes over the tree's selected node when it is a model; also called by the settings
    // restore after it has selected the saved model's node.
    void TreeViewDevice_Click();

    // The key of the selected node; "" when none is selected.
    QString selected_key() const;
    // Selects the node with the key; a key that no node has leaves the selection alone.
    void select_node(const QString &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    McuCatalogue &catalogue_;
    ModelSelection &selection_;
    const OperationGuard &guard_;
    QTreeWidget *tree_;
    QLineEdit *txtDevice_;
    QWidget *Frame1_;
};
