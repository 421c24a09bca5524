/*
 * Reads the main window's stored position and size; each of the four keys falls back on its own
 * WindowPlacement default when its value is unusable.
 */
#include "settings/window_placement.h"
#include "platform/settings_store.h"

#include <cmath>

namespace {

// A million twips is some 44 metres: anything beyond is no place on a screen.
constexpr double farthest = 1e6;

double stored_number(const SettingsStore &store, const char *key, double fallback)
{
    // Trimming lets a value with surrounding blanks still parse.
    const QString text =
        store.GetSetting(QStringLiteral("Settings"), QString::fromLatin1(key)).trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The value must parse fully, be finite and lie within a million twips of zero, so "abc" or
    // "2e6" give the fallback.
    return ok && std::isfinite(value) && std::abs(value) <= farthest ? value : fallback;
}

} // namespace

WindowPlacement load_window_placement(const SettingsStore &store)
{
    const WindowPlacement defaults;
    return {stored_number(store, "MainLeft", defaults.left),
            stored_number(store, "MainTop", defaults.top),
            stored_number(store, "MainWidth", defaults.width),
            stored_number(store, "MainHeight", defaults.height)};
}
