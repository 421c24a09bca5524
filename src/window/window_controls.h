#pragma once
#include "buffers/buffer_controls.h"
#include "catalogue/model_selection_controls.h"
#include "options/board_pin_controls.h"

#include <QVariant>

class ControlAccess;

// The window's side of the control interfaces of the subsystems: each call reaches the
// controls the window names, through the registry (tests give it a FakeControls). Controls of
// pages that later issues build are not there yet; their calls give what the control shows at
// start and change nothing.
class WindowControls : public ModelSelectionControls,
                       public BufferControls,
                       public ReloadBoxes,
                       public StorePageControls,
                       public SerialNumberControls,
                       public BoardPinControls {
public:
    explicit WindowControls(ControlAccess &controls); // controls must outlive the adapter

    // ModelSelectionControls (window_controls_model.cpp); the model box is also the buffers'.
    QString model_box_text() const override;
    void show_ISP_range(const QString &first, const QString &last) override;
    void enable_debug_monitor_download(bool enabled) override;
    bool data_serial_numbers_ticked() const override;
    void untick_data_serial_numbers() override;
    void enable_data_file_controls(bool enabled) override;

    // BufferControls, ReloadBoxes and StorePageControls (window_controls_files.cpp)
    QString load_address_text(BufferSide side) const override;
    bool clear_before_load(BufferSide side) const override;
    void show_checksum(BufferSide side, const QString &text) override;
    void show_buffer_caption(BufferSide side, const QString &caption) override;
    QString shown_AP_end() const override;
    bool reload_and_download() const override;
    bool reload_and_send_user_code() const override;
    QString store_start_text() const override;
    QString store_length_text() const override;
    void show_store_length(const QString &text) override;
    void enable_store(bool enabled) override;

    // SerialNumberControls (window_controls_serial_numbers.cpp); the switches are the
    // buffers' too.
    bool serial_numbers_ticked(BufferSide side) const override;
    void tick_serial_numbers(BufferSide side, bool ticked) override;
    QString serial_number_box(BufferSide side, int box) const override;
    void set_serial_number_box(BufferSide side, int box, const QString &text) override;
    bool numeral_system_chosen(BufferSide side, int system) const override;
    void choose_numeral_system(BufferSide side, int system) override;
    void enable_serial_number_inputs(BufferSide side, bool enabled) override;

    // BoardPinControls (window_controls_options.cpp)
    bool RS485_pin_used() const override;
    void enable_RS485_pin_choice(bool enabled) override;
    QString RS485_pin() const override;
    bool external_WDT_used() const override;
    void enable_external_WDT_pin(bool enabled) override;
    QString external_WDT_pin() const override;
    bool ISP_DEMO_WDT_used() const override;
    void enable_ISP_DEMO_WDT_pin(bool enabled) override;

private:
    QString text(const QString &name, int index = -1) const;
    void set_text(const QString &name, int index, const QString &text);
    bool ticked(const QString &name, int index = -1) const; // a check box
    bool chosen(const QString &name, int index) const;      // an option button
    void set_value(const QString &name, int index, const QVariant &value);
    void enable(const QString &name, int index, bool enabled);

    ControlAccess &controls_;
};

// The name of the program side's control or of the data side's.
QString side_control(BufferSide side, const char *program, const char *data);
