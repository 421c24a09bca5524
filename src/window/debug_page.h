#pragma once
#include <array>

class PortComboBox;
class PortStateIcon;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The controls of the serial debugging assistant's page (fraDebug), by their names. The
// strips hold their controls in rows that fit the texts; debug_page_layout.h places the
// frames and strips on the page.
struct DebugPage {
    QWidget *fraDebug;
    // The receive area.
    QGroupBox *frmReceive;
    QPlainTextEdit *texReceive;
    QWidget *picReceive;
    std::array<QRadioButton *, 2> optReceiveHex; // 0 text display, 1 hex display
    QPushButton *comDebugClear_0;
    QCheckBox *che_disable_Debug_SFR_232;
    // The splitter: the grip, and the bar shown while it is dragged.
    QLabel *ImgSplitter;
    QFrame *picSplitter;
    // The stored strings.
    QGroupBox *Frame24;
    QWidget *Picture6;
    QLabel *Label18, *Label13, *Label10; // the column headings
    QFrame *Frame19;
    std::array<QPushButton *, 25> comSpreadSendCom;
    std::array<QLineEdit *, 25> texSpreadSend;
    std::array<QCheckBox *, 25> cheSpreadHex;
    QWidget *Picture8;
    QPushButton *comSpreadAutoSend;
    QLineEdit *texSpreadSendCycle;
    // The single string.
    QGroupBox *frmSend;
    QPlainTextEdit *texSend;
    QWidget *picSend;
    std::array<QRadioButton *, 2> optHexSend; // 0 text, 1 hex
    QPushButton *comClearSend, *comDebugSend, *comAutoSend;
    QLineEdit *texSendCycle;
    // Opening and closing the port, the counters.
    QGroupBox *frmOpenCloseCOM;
    QWidget *picOpenCloseCOM;
    QCheckBox *che_AutoOpenPort;
    QPushButton *comOpenCOM_0;
    PortStateIcon *imgOpen_0; // the port's state: imgOpen and imgNotOpen in one icon
    QLabel *labReceiveCount, *labSendCount;
    QPushButton *comClearCount;
    // The port settings.
    QFrame *frmCOM_Setings;
    QWidget *Picture10;
    PortComboBox *com_Debug_COM;
    QComboBox *com_Debug_Baud, *com_Debug_DataBits, *com_Debug_ParityCheck, *com_Debug_StopBits;
    // The window buttons: shrink and the usage notes.
    QWidget *picSpreadWindow;
    QPushButton *comDebugHelp_0;
};

// Builds the page's controls into fraDebug, which already holds picSpreadWindow with
// comMastWindow, in their start-up states.
DebugPage build_debug_page(QWidget *fraDebug);
