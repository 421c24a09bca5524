#pragma once
#include <QPlainTextEdit>

class QScrollBar;

// A box of a hex view: a locked multi-line text box whose text and positions are those of the
// dump, each line end counted as CR LF (two characters). Only the program sets its text; keys
// move the caret and are reported, never typed. The events the view handles are signals.
class HexViewBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit HexViewBox(QWidget *parent);

    void set_text(const QString &text);
    QString text() const { return text_; }
    int sel_start() const;
    int sel_length() const;
    // Selects length characters from start; both are kept within the text.
    void select(int start, int length);
    // Puts character in place of the one selected; the caret stands after it.
    void replace_selection(QChar character);

signals:
    // KeyCode 33 Page Up, 34 Page Down, 38 Up, 40 Down; 0 any other key.
    void key_down(int KeyCode);
    void key_press(QChar key);
    // After the box has put the caret at the pressed position.
    void mouse_down();
    void got_focus();
    // The box took a new size.
    void resized();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int document_position(int position) const;
    int text_position(int document_position) const;

    QString text_;
};

// The controls of one hex view in its frame (Frame7 for the program view, Index 0;
// frmDataFlash for the data view, Index 1): the hidden drawing box, the view box, the two
// header boxes over the view's top and the scroll bar over its right part.
struct HexViewControls {
    HexViewBox *drawing;
    HexViewBox *view;
    QScrollBar *bar;
};
HexViewControls build_hex_view(QWidget *frame, qint16 Index);
