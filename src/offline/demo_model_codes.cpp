/*
 * Turns a model code into a model name and catalogue ID halves by a linear scan of a fixed table;
 * the match test is built on that lookup.
 */
#include "offline/demo_model_codes.h"

namespace {

struct Row {
    const char *code;
    const char *model_name;
    const char *ID_hi;
    const char *ID_lo;
};

// The codes are compared as exact, case-sensitive strings. Rows with the same size suffix share
// their ID halves, e.g. "0001", "4001" and "0051" all give F0 01.
constexpr Row rows[] = {
        {"0001", "QVX32WN84JK", "F0", "01"},     {"0002", "QVX32WN89JK", "F0", "02"},
        {"0003", "QVX32WN86JK", "F0", "04"},     {"0004", "QVX32WN81JT+", "F1", "04"},
        {"0005", "QVX32WN83JT+", "F1", "08"},    {"0006", "QVX32WN845JT+", "F1", "10"},
        {"4001", "QVX32K84JK", "F0", "01"},      {"4002", "QVX32K89JK", "F0", "02"},
        {"4003", "QVX32K86JK", "F0", "04"},      {"4004", "QVX32K81JT+", "F1", "04"},
        {"4005", "QVX32K83JT+", "F1", "08"},     {"4006", "QVX32K845JT+", "F1", "10"},
        {"0051", "QVX32K/WN84JK", "F0", "01"},   {"0052", "QVX32K/WN89JK", "F0", "02"},
        {"0053", "QVX32K/WN86JK", "F0", "04"},   {"0054", "QVX32K/WN81JT+", "F1", "04"},
        {"0058", "QVX32K/WN83JT+", "F1", "08"},  {"0516", "QVX32K/WN845JT+", "F1", "10"},
};

} // namespace

DemoModel DEMO_model_code(const QString &code)
{
    // Each code appears once in the table, so the first hit is the only one.
    for (const Row &row : rows)
        if (code == QLatin1String(row.code))
            return {QString::fromLatin1(row.model_name), QString::fromLatin1(row.ID_hi),
                    QString::fromLatin1(row.ID_lo)};
    return {};
}

bool demo_model_matches(const QString &code, const QString &selected_ID)
{
    const DemoModel model = DEMO_model_code(code);
    // The empty-name test stops an unknown code from matching an empty selected_ID: "9999" gives
    // "" + "", which would equal "".
    return !model.model_name.isEmpty() && model.ID_hi + model.ID_lo == selected_ID;
}
