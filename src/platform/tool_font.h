#pragma once

class QApplication;

// The family every text of the tool is drawn in: the window's texts are bilingual, and one
// CJK font chosen by name (Debian's fonts-wqy-microhei, which the build, test and start
// scripts install) gives users and the layout tests the same glyphs and widths, instead of
// whatever font fontconfig would pick on each machine.
inline constexpr char tool_font_family[] = "WenQuanYi Micro Hei";

// Makes the tool's font family the application's default, keeping its size. False, and the
// default font unchanged, when the family is not installed.
bool apply_tool_font(QApplication &app);
