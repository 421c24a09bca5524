#pragma once
#include "catalogue/model_selection_controls.h"

#include <QVariant>

class ControlAccess;

// The window's side of the control interfaces of the subsystems: each call reaches the
// controls the window names, through the registry (tests give it a FakeControls). Controls of
// pages that later issues build are not there yet; their calls give what the control shows at
// start and change nothing.
class WindowControls : public ModelSelectionControls {
public:
    explicit WindowControls(ControlAccess &controls); // controls must outlive the adapter

    // ModelSelectionControls (window_controls_model.cpp)
    QString model_box_text() const override;
    void show_ISP_range(const QString &first, const QString &last) override;
    void enable_debug_monitor_download(bool enabled) override;
    bool data_serial_numbers_ticked() const override;
    void untick_data_serial_numbers() override;
    void enable_data_file_controls(bool enabled) override;

private:
    QString text(const QString &name, int index = -1) const;
    void set_text(const QString &name, int index, const QString &text);
    bool ticked(const QString &name, int index = -1) const;
    void set_value(const QString &name, int index, const QVariant &value);
    void enable(const QString &name, int index, bool enabled);

    ControlAccess &controls_;
};
