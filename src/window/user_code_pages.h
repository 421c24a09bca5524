#pragma once

class QWidget;

// The page "自定义下载" (Frame8): the user-code bytes, their port settings, the button that
// sends them and downloads, the watcher's box that does so by itself, and the contract with
// the user's application.
void build_user_code_page(QWidget *Frame8);

// The page "ISP DEMO" (Frame11) around its user-code box: whether to send the user-code bytes,
// their port settings and those of the ISP-DEMO exchange, and the buttons of the run.
void build_DEMO_page(QWidget *Frame11);
