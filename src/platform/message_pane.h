#pragma once
#include <QString>

// The message pane every operation reports to. A line is appended as CR LF followed by the
// text; the pane is the log of the tool.
class MessagePane {
public:
    virtual ~MessagePane() = default;
    virtual void append_line(const QString &line) = 0;
    // Appends text to the end of the last line, with no line break.
    virtual void append_text(const QString &text) = 0;
    virtual void clear() = 0;
    // Replaces the whole text; line breaks in text are CR LF.
    virtual void set_text(const QString &text) = 0;
    virtual QString text() const = 0;
    // Moves the caret to the end so the newest line is in view.
    virtual void scroll_to_end() = 0;
};
