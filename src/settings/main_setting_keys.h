#pragma once
#include <QList>
#include <QPair>
#include <QString>

#include <array>

// The keys of the section "Settings" that the window saves and restores as a whole, each with
// the controls that hold its value and the way the value is stored.
enum class SettingKind {
    model,         // the key of the device tree's selected node; no control
    security_lock, // the first buttons of Option0, Option1 and Option2 packed as 4, 2 and 1
    fill_byte,     // always "00"; no control
    port,          // the box's text, blanks trimmed; an empty stored text leaves the box alone
    beep,          // "True" while the control is chosen, else "False"; restores it or second
    list_position, // the list's position; a stored text that is no position leaves it alone
    text,          // the box's text, blanks trimmed when saved
    choice,        // option buttons 0 and 1 of the control: whether 0 is chosen
    empty_list,    // no key: a list that shows no text takes its position 0 on restoring
};

struct MainSettingKey {
    const char *key; // nullptr for the step that is no key
    SettingKind kind;
    const char *control = nullptr;
    const char *second = nullptr;   // the beep's other button
    const char *fallback = nullptr; // restored for a missing key; nullptr: never restored
};

// In the order of saving and of restoring: the keys before the application range is computed,
// then the others.
extern const std::array<MainSettingKey, 4> keys_before_range;
extern const std::array<MainSettingKey, 10> keys_after_range;

// The controls a key reads and sets: object name and array index (-1 for a single control).
QList<QPair<QString, int>> setting_controls(const MainSettingKey &key);
