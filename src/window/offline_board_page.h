#pragma once
#include "offline/board_choices.h"

class ControlAccess;
class QPushButton;
class QWidget;

// The page "脱机下载" (Frame18): the quantity limit txt_download_max with its label, the run's
// button comTJXZ, the help button com_TJXZ_help and the eleven lines of labTJXZ that tell how
// the board is loaded.
struct OfflineBoardPage {
    QPushButton *comTJXZ;
    QPushButton *com_TJXZ_help;
};
OfflineBoardPage build_offline_board_page(QWidget *Frame18);

// The run's choices as the window's controls hold them.
class BoardPageChoices : public BoardChoices {
public:
    // controls must outlive the choices.
    explicit BoardPageChoices(ControlAccess &controls) : controls_(controls) {}

    QString download_max_text() const override;
    QString model_box_text() const override;
    // The program side of the page "自动增量".
    BoardSerialNumbers serial_numbers() const override;

private:
    QString text(const char *name, int index = -1) const;
    ControlAccess &controls_;
};
