#pragma once

class QWidget;

// The page "硬件帮助" (fraAboutHardWare): fixed help on wiring the chip's serial line to a
// USB-serial adapter on Linux and on starting a download, in Chinese and English, as one
// read-only text (txtAboutHardWare) that fills the page, wraps at its width and scrolls.
void build_hardware_help_page(QWidget *fraAboutHardWare);
