#pragma once

class QWidget;

// The project page of the upper strip: the two lines on what project files are for, the
// project file's name, and the buttons that save and open project files, lock and unlock the
// options and show the instructions. The contents follow the page's size.
void build_project_page(QWidget *fra_Batch_quantity);
