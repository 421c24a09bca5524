#pragma once
#include <QString>

// The models an ISP-DEMO program reports. Its identification answer carries a model code of
// two bytes, written as four upper-case hexadecimal digits ("4001"); the code names a model
// and the series and size codes that make up a catalogue identification ("F0" "01": F001).
struct DemoModel {
    QString model_name;
    QString ID_hi; // series code
    QString ID_lo; // size code
};

// The model of a code; all three texts empty for a code outside the table.
DemoModel DEMO_model_code(const QString &code);

// Whether the model of code is the selected model: its series and size codes, joined, equal
// selected_ID. A code outside the table never matches, also not a selected model without an
// identification.
bool demo_model_matches(const QString &code, const QString &selected_ID);
